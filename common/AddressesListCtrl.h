#pragma once

#include "common/AddressPhoneRows.h"
#include "common/ZAVListCtrl.h"

class wxListEvent;

// The addresses of one contact, in the client and supplier editors and in the address picker.
// Activating a row opens it in the address dialog, or in the picker chooses it. The popup's
// "Delete" (9004) goes to the window holding the list; "Print label" prints each selected
// address.
class AddressesListCtrl : public ZAVListCtrl
{
public:
    AddressesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);
    ~AddressesListCtrl() override = default;

    void GetValues();
    // The window's own id stays reachable beside the row id.
    using ZAVListCtrl::GetId;
    int GetId(int row) const;
    void SetIsClient(bool client) { m_client = client; }
    void OpenRow(int row);
    void PrintLabel(int row);
    const ArrayOfAddressRows& GetRows() const { return m_rows; }

    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemImage(long row) const override;
    void DeleteRow() override;
    void Sort(int column) override;

    // Set by the owner before the first load.
    int m_contactId = 0;

private:
    void OnActivate(wxListEvent& event);
    void OnColClick(wxListEvent& event);
    void OnPrintLabel(wxCommandEvent& event);

    ArrayOfAddressRows m_rows;
    bool m_client = false;
    ZAVSortFunc m_currentSort = nullptr;

    wxDECLARE_EVENT_TABLE();
};
