#pragma once

#include "common/AddressPhoneRows.h"
#include "common/ContactItemsListCtrl.h"

// The addresses of one contact, in the client and supplier editors and in the address picker.
// Activating a row opens it in the address dialog, or in the picker chooses it. The popup's
// "Delete" (9004) goes to the window holding the list; "Print label" prints each selected
// address.
class AddressesListCtrl : public ContactItemsListOf<ArrayOfAddressRows>
{
public:
    AddressesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);
    ~AddressesListCtrl() override = default;

    void OpenRow(int row);
    void PrintLabel(int row);

    wxString OnGetItemText(long row, long column) const override;

private:
    bool LoadRows() override;
    void DeleteItems(const std::vector<int>& ids) override;

    void OnActivate(wxListEvent& event);
    void OnPrintLabel(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
