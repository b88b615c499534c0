#pragma once

#include "common/AddressPhoneRows.h"
#include "common/ContactItemsListCtrl.h"

// The phones of one contact, in the client and supplier editors. Activating a row opens it in
// the phone dialog; the popup's "Delete" (9005) goes to the window holding the list.
class PhonesListCtrl : public ContactItemsListOf<ArrayOfPhoneRows>
{
public:
    PhonesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);
    ~PhonesListCtrl() override = default;

    wxString OnGetItemText(long row, long column) const override;

private:
    bool LoadRows() override;
    void DeleteItems(const std::vector<int>& ids) override;

    void OnActivate(wxListEvent& event);

    wxDECLARE_EVENT_TABLE();
};
