#pragma once

#include "common/EditorDialogs.h"
#include "common/ReadStatus.h"

class ValuesListBox;
class wxSizer;
class wxTextCtrl;

wxSizer* AuthorsDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* AuthorsValueDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Lists every author; Add, Edit and Delete commit at once. An author still linked to a book
// is not deleted.
class AuthorsDlg : public ValueListDlg
{
public:
    AuthorsDlg(wxWindow* parent, wxWindowID id, const wxString& title,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE);

    ValuesListBox* GetLbAuthors() const { return GetList(); }

private:
    void ShowEditor(int id) override;
    ValueEdits::DeleteResult DeleteValue(int id) override;

    wxDECLARE_EVENT_TABLE();
};

// Edits one author. OK saves and closes only when the save succeeded.
class AuthorsValueDlg : public SavingDlg
{
public:
    AuthorsValueDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // False when the author could not be read (logged): the dialog then holds nothing of it,
    // and SaveValues refuses until a later load reads it.
    bool LoadValues(int authorId);
    bool SaveValues() override;
    // The author as the user reads it named ("Author n° 0012").
    wxString RecordName() const;
    wxString TriedText() const override;

    wxTextCtrl* GetTcLastname() const;
    wxTextCtrl* GetTcFirstname() const;
    wxTextCtrl* GetTcNote() const;

private:
    // Shows the author's fields as `author` holds them.
    void ShowAuthor(const ValueEdits::Author& author);

    int m_authorId = 0;
    ReadStatus m_readStatus{this};
};
