#pragma once

#include "common/AddressPhoneRows.h"
#include "common/ContactItemsListCtrl.h"

// The addresses of one contact, in the client and supplier editors and in the address picker.
// Activating a row opens it in the address dialog, or in the picker chooses it. The popup's
// "Delete" (9004) goes to the window holding the list; "Print label" prints each selected
// address.
class AddressesListCtrl : public ContactItemsListCtrl
{
public:
    AddressesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);
    ~AddressesListCtrl() override = default;

    void OpenRow(int row);
    void PrintLabel(int row);
    const ArrayOfAddressRows& GetRows() const { return m_rows; }

    wxString OnGetItemText(long row, long column) const override;

private:
    size_t RowCount() const override { return m_rows.GetCount(); }
    int RowId(size_t row) const override { return m_rows[row].id; }
    void LoadRows() override;
    void SortRows(ZAVSortFunc compare) override { m_rows.Sort(compare); }
    void DeleteItems(const std::vector<int>& ids) override;

    void OnActivate(wxListEvent& event);
    void OnPrintLabel(wxCommandEvent& event);

    ArrayOfAddressRows m_rows;

    wxDECLARE_EVENT_TABLE();
};
