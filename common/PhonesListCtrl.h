#pragma once

#include "common/AddressPhoneRows.h"
#include "common/ContactItemsListCtrl.h"

// The phones of one contact, in the client and supplier editors. Activating a row opens it in
// the phone dialog; the popup's "Delete" (9005) goes to the window holding the list.
class PhonesListCtrl : public ContactItemsListCtrl
{
public:
    PhonesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);
    ~PhonesListCtrl() override = default;

    const ArrayOfPhoneRows& GetRows() const { return m_rows; }

    wxString OnGetItemText(long row, long column) const override;

private:
    size_t RowCount() const override { return m_rows.GetCount(); }
    int RowId(size_t row) const override { return m_rows[row].id; }
    void LoadRows() override;
    void SortRows(ZAVSortFunc compare) override { m_rows.Sort(compare); }
    void DeleteItems(const std::vector<int>& ids) override;

    void OnActivate(wxListEvent& event);

    ArrayOfPhoneRows m_rows;

    wxDECLARE_EVENT_TABLE();
};
