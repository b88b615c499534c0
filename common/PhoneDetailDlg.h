#pragma once

#include "common/AddressPhoneStore.h"
#include "common/ContactItemDlg.h"

class ValuesComboBox;
class wxCheckBox;
class wxSizer;
class wxTextCtrl;

wxSizer* PhoneDetailDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Edits one phone of a contact.
class PhoneDetailDlg : public ContactItemDlg
{
public:
    PhoneDetailDlg(wxWindow* parent, wxWindowID id, const wxString& title, int contactId,
                   bool client, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    bool LoadValues(int phoneId) override;
    bool SaveValues() override;
    wxString RecordName() const override;

    wxTextCtrl* GetTcNumber() const;
    ValuesComboBox* GetCbPhonetype() const;
    wxTextCtrl* GetTcNote() const;
    wxCheckBox* GetChDefault() const;

private:
    wxString ItemKind() const override { return "phone"; }
    // Shows the phone's fields as `phone` holds them.
    void ShowPhone(const AddressPhoneStore::Phone& phone);
    void OnAddPhoneTypes(wxCommandEvent& event);

    // The phone as the dialog shows it from the server: as read, saved or read again.
    AddressPhoneStore::Phone m_shown;

    wxDECLARE_EVENT_TABLE();
};
