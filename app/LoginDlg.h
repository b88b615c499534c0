#ifndef ZAV_APP_LOGINDLG_H
#define ZAV_APP_LOGINDLG_H

#include <wx/dialog.h>

class wxTextCtrl;

// Edits the caller's connection strings in place: host, database, user and password. In lock
// mode only the password can be typed; the other three are shown but disabled.
class LoginDlg : public wxDialog
{
public:
    LoginDlg(wxWindow* parent, wxWindowID id, const wxString& title, wxString* host, wxString* database,
             wxString* user, wxString* passwd, bool lockMode, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // Puts the focus on the field to type first, then runs the modal loop.
    int ShowModal() override;
    // Fills the fields and selects the password, so that a password retyped after a refusal
    // replaces the one refused instead of being added to it.
    bool TransferDataToWindow() override;

    wxTextCtrl* GetTcHost() const;
    wxTextCtrl* GetTcDatabase() const;
    wxTextCtrl* GetTcUser() const;
    wxTextCtrl* GetTcPasswd() const;

private:
    bool m_lockMode;
};

#endif
