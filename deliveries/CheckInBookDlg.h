#pragma once

#include <wx/dialog.h>

class BookDetailsPanel;

// The book editor as the check-in opens it: modal, because a frame opened while the
// check-in wizard runs modally would get no input on this toolkit.
class CheckInBookDlg : public wxDialog
{
public:
    // A new book of that ISBN, or the stored one.
    CheckInBookDlg(wxWindow* parent, const wxString& title, const wxString& isbn, bool newBook);

    BookDetailsPanel* GetPanel() const { return m_panel; }

private:
    void OnSave(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCancel(wxCommandEvent& event);
    // Saves after asking when something was edited; false when the editor must stay open.
    bool ReadyToClose();

    BookDetailsPanel* m_panel;

    wxDECLARE_EVENT_TABLE();
};

// Opens the check-in's book editor (window id 20003) and returns once it is closed.
void ShowCheckInBookEditor(wxWindow* parent, const wxString& isbn, bool newBook);
