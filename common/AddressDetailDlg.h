#pragma once

#include "common/AddressPhoneStore.h"
#include "common/ContactItemDlg.h"

class ValuesComboBox;
class wxCheckBox;
class wxSizer;
class wxTextCtrl;

wxSizer* AddressDetailDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Edits one address of a contact.
class AddressDetailDlg : public ContactItemDlg
{
public:
    AddressDetailDlg(wxWindow* parent, wxWindowID id, const wxString& title, int contactId,
                     bool client, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    bool LoadValues(int addressId) override;
    bool SaveValues() override;
    wxString RecordName() const override;

    wxTextCtrl* GetTcStreet1() const;
    wxTextCtrl* GetTcStreet2() const;
    wxTextCtrl* GetTcStreet3() const;
    ValuesComboBox* GetCbPlaces() const;
    ValuesComboBox* GetCbAddrtype() const;
    wxTextCtrl* GetTcNote() const;
    wxCheckBox* GetChDefault() const;

private:
    wxString ItemKind() const override { return "address"; }
    // Shows the address's fields as `address` holds them.
    void ShowAddress(const AddressPhoneStore::Address& address);
    void OnAddPlaces(wxCommandEvent& event);
    void OnAddAddrTypes(wxCommandEvent& event);

    // The address as the dialog shows it from the server: as read, saved or read again.
    AddressPhoneStore::Address m_shown;

    wxDECLARE_EVENT_TABLE();
};
