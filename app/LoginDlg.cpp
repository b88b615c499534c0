#include "app/LoginDlg.h"

#include "app/MainCommands.h"
#include "app/ShellForms.h"

#include <wx/textctrl.h>
#include <wx/valtext.h>

LoginDlg::LoginDlg(wxWindow* parent, wxWindowID id, const wxString& title, wxString* host, wxString* database,
                   wxString* user, wxString* passwd, bool lockMode, const wxPoint& pos, const wxSize& size,
                   long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog"), m_lockMode(lockMode)
{
    LoginDlgFunc(this, true, true);

    GetTcHost()->SetValidator(wxTextValidator(wxFILTER_NONE, host));
    GetTcDatabase()->SetValidator(wxTextValidator(wxFILTER_NONE, database));
    GetTcUser()->SetValidator(wxTextValidator(wxFILTER_NONE, user));
    GetTcPasswd()->SetValidator(wxTextValidator(wxFILTER_NONE, passwd));

    if (m_lockMode)
    {
        GetTcHost()->Disable();
        GetTcDatabase()->Disable();
        GetTcUser()->Disable();
    }
    GetTcHost()->ChangeValue(*host);
    GetTcDatabase()->ChangeValue(*database);
    GetTcUser()->ChangeValue(*user);
    // Staff type the password and press Return: the fields' own Enter answers the login at once,
    // as a click on OK does. Left to GTK, Return would show OK pressed for a quarter of a second
    // before clicking it.
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { AcceptAndClose(); });
}

int LoginDlg::ShowModal()
{
    wxTextCtrl* const fields[] = {GetTcHost(), GetTcDatabase(), GetTcUser(), GetTcPasswd()};
    fields[LoginFocusField(m_lockMode, GetTcHost()->GetValue(), GetTcDatabase()->GetValue(),
                           GetTcUser()->GetValue())]
        ->SetFocus();
    return wxDialog::ShowModal();
}

bool LoginDlg::TransferDataToWindow()
{
    const bool filled = wxDialog::TransferDataToWindow();
    GetTcPasswd()->SelectAll();
    return filled;
}

wxTextCtrl* LoginDlg::GetTcHost() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_LOGIN_HOST));
}

wxTextCtrl* LoginDlg::GetTcDatabase() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_LOGIN_DATABASE));
}

wxTextCtrl* LoginDlg::GetTcUser() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_LOGIN_USER));
}

wxTextCtrl* LoginDlg::GetTcPasswd() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_LOGIN_PASSWD));
}
