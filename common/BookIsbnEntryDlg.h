#pragma once

#include <wx/dialog.h>

class wxSizer;
class wxTextCtrl;

wxSizer* BookIsbnEntryFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Asks for one ISBN, typed or scanned. OK and Enter (as a bar-code scanner sends it) take an
// ISBN-10 or an EAN-13 whose check digit is right: a 978 EAN becomes its ISBN-10, a 979 one
// keeps its 13 digits. The caller reads GetIsbn() after the dialog ended with OK.
class BookIsbnEntryDlg : public wxDialog
{
public:
    BookIsbnEntryDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE);

    const wxString& GetIsbn() const { return m_isbn; }
    wxTextCtrl* GetTcIsbn() const;

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnEnter(wxCommandEvent& event);

    wxString m_isbn;

    wxDECLARE_EVENT_TABLE();
};
