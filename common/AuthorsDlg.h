#pragma once

#include <wx/dialog.h>

class ValuesListBox;
class wxSizer;
class wxTextCtrl;

wxSizer* AuthorsDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* AuthorsValueDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Lists every author; Add, Edit and Delete commit at once. An author still linked to a book
// is not deleted.
class AuthorsDlg : public wxDialog
{
public:
    AuthorsDlg(wxWindow* parent, wxWindowID id, const wxString& title,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE);

    ValuesListBox* GetLbAuthors() const;

private:
    void OnOk(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// Edits one author. OK saves and closes only when the save succeeded.
class AuthorsValueDlg : public wxDialog
{
public:
    AuthorsValueDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    void LoadValues(int authorId);
    bool SaveValues();

    wxTextCtrl* GetTcLastname() const;
    wxTextCtrl* GetTcFirstname() const;
    wxTextCtrl* GetTcNote() const;

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    int m_authorId = 0;

    wxDECLARE_EVENT_TABLE();
};
