#pragma once

#include <wx/dialog.h>

class AddressesListCtrl;
class wxSizer;

wxSizer* AddressSelectDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Picks one address of a contact: activating a row chooses it and closes the dialog. "New"
// and "Edit" add or change addresses without choosing. The caller reads GetAddressId() after
// the dialog ended, whatever it returned: 0 when nothing was chosen.
class AddressSelectDlg : public wxDialog
{
public:
    AddressSelectDlg();
    AddressSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title, int contactId,
                     bool isClient, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    int GetAddressId() const { return m_addressId; }
    void EndSelect(int addressId);
    AddressesListCtrl* GetLcAddresses() const;

private:
    void OnCancel(wxCommandEvent& event);
    void OnAddAddress(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);

    int m_addressId = 0;
    int m_contactId = 0;
    bool m_isClient = false;

    wxDECLARE_DYNAMIC_CLASS(AddressSelectDlg);
    wxDECLARE_EVENT_TABLE();
};
