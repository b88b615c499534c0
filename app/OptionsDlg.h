#ifndef ZAV_APP_OPTIONSDLG_H
#define ZAV_APP_OPTIONSDLG_H

#include <wx/dialog.h>

class MailTemplatesListBox;
class wxActivateEvent;
class wxCheckBox;
class wxRadioBox;
class wxTextCtrl;

// Edits the e-mail, cover image and cryptography settings of GB in place. Nothing is stored
// unless every field is valid, so a refused OK followed by Cancel changes no setting. The
// e-mail templates are managed here too; their files change at once, whatever the result.
class OptionsDlg : public wxDialog
{
public:
    OptionsDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    wxTextCtrl* GetTcSmtpOpe() const;
    wxTextCtrl* GetTcPortOpe() const;
    wxTextCtrl* GetTcSenderOpe() const;
    wxTextCtrl* GetTcBccOpe() const;
    wxTextCtrl* GetTcSplitOpe() const;
    wxCheckBox* GetCbNoPubOpe() const;
    wxTextCtrl* GetTcSignOpe() const;
    MailTemplatesListBox* GetLbClientOpe() const;
    MailTemplatesListBox* GetLbSupplierOpe() const;
    wxCheckBox* GetCbEnableOpi() const;
    wxTextCtrl* GetTcServerOpi() const;
    wxRadioBox* GetRbTypeOpi() const;
    wxTextCtrl* GetTcKey1Opc() const;
    wxTextCtrl* GetTcKey2Opc() const;
    wxTextCtrl* GetTcFdirOpc() const;
    wxTextCtrl* GetTcVdirOpc() const;

private:
    void OnOk(wxCommandEvent& event);
    void OnBrowseFilesDir(wxCommandEvent& event);
    void OnBrowseVecDir(wxCommandEvent& event);
    void OnEmailAddCTemplate(wxCommandEvent& event);
    void OnEmailDelCTemplate(wxCommandEvent& event);
    void OnEmailAddSTemplate(wxCommandEvent& event);
    void OnEmailDelSTemplate(wxCommandEvent& event);
    // Templates may have been saved meanwhile in a composer of their own.
    void OnSetFocus(wxActivateEvent& event);
    // The chooser starts at the stored folder; its choice goes into the field only.
    void BrowseInto(const wxString& storedFolder, wxTextCtrl* field);

    wxDECLARE_EVENT_TABLE();
};

#endif
