#pragma once

#include "common/BookAuthorLink.h"
#include "common/EditorDialogs.h"
#include "common/ReadStatus.h"

#include <wx/dialog.h>

class ValuesComboBox;
class wxCheckBox;
class wxSizer;

wxSizer* BookAuthorDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Edits one author link of a book (author, author type, whether the book is listed under this
// author) and writes it itself on OK, keyed. It ends only when the link was stored; otherwise
// it stays open with the choices made (held while the server cannot tell whether a try was
// stored). IsModified() tells the caller to reload its list.
class BookAuthorDlg : public SavingDlg
{
public:
    BookAuthorDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& isbn,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    // The caller's copy of the book's list author, updated once a "List under" save committed.
    void SetListAuthorsIdPtr(int* listAuthorsId) { m_listAuthorsId = listAuthorsId; }
    // False when the link could not be read (logged): the dialog then holds nothing of it, and
    // SaveValues refuses until a later load reads it.
    bool LoadValues(int authorId, int* listAuthorsId);
    bool SaveValues() override;
    wxString TriedText() const override;
    bool IsModified() const { return m_modified; }

    ValuesComboBox* GetCbAuthors() const;
    ValuesComboBox* GetCbAuthorTypes() const;
    wxCheckBox* GetChListUnder() const;

private:
    // The link as the user reads it named ("Author n° 0009 of book 2070360024").
    wxString LinkName() const;
    // Shows the link's fields as `link` holds them.
    void ShowLink(const BookAuthorLink::Link& link);
    void OnModify(wxCommandEvent& event);
    void OnAddAuthorTypes(wxCommandEvent& event);
    void OnAddAuthors(wxCommandEvent& event);
    void OnSeeNote(wxCommandEvent& event);

    wxString m_isbn;
    int m_authorId = 0; // 0 for a new link
    bool m_modified = false;
    // The link and the two pickers the saved link is taken from.
    ReadStatus m_readStatus{this};
    int* m_listAuthorsId = nullptr;
    // The link as the dialog shows it from the server: none for a new link, then as read, saved
    // or read again.
    BookAuthorLink::Link m_shown;

    wxDECLARE_EVENT_TABLE();
};
