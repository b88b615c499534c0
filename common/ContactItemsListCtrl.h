#pragma once

#include "common/ZAVListCtrl.h"

#include <cstddef>
#include <vector>

class ContactItemDlg;
class wxListEvent;

// Base of the lists of one contact's addresses and of its phones: loading, sorting and
// deleting the rows, and opening one in its dialog. The popup's "Delete" goes to the window
// holding the list. The derived list owns the rows and gives the columns.
class ContactItemsListCtrl : public ZAVListCtrl
{
public:
    // Reloads the rows of the contact m_contactId.
    // False when the rows could not be read: those read before stay.
    bool GetValues();
    // The window's own id stays reachable beside the row id.
    using ZAVListCtrl::GetId;
    // The item id of a row, -1 outside the rows.
    int GetId(int row) const;
    void SetIsClient(bool client) { m_client = client; }

    int OnGetItemImage(long row) const override;
    void Sort(int column) override;

    // Set by the owner before the first load.
    int m_contactId = 0;

protected:
    ContactItemsListCtrl(wxWindow* parent, wxWindowID id, const wxString& part, const wxPoint& pos, const wxSize& size,
                         long style, wxWindowID deleteId, const wxString& deleteHelp);

    bool IsRow(long row) const { return row >= 0 && row < static_cast<long>(RowCount()); }
    // Shows the item `id` in its dialog and reloads the rows when it changed anything.
    void ShowDetail(ContactItemDlg& dialog, int id);

    bool m_client = false;

private:
    void DeleteSelected() override;
    virtual size_t RowCount() const = 0;
    virtual int RowId(size_t row) const = 0;
    virtual bool LoadRows() = 0;
    virtual void SortRows(ZAVSortFunc compare) = 0;
    virtual void DeleteItems(const std::vector<int>& ids) = 0;

    void OnColClick(wxListEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// The list owning its rows of one kind, each with its item id.
template <class Rows>
class ContactItemsListOf : public ContactItemsListCtrl
{
public:
    const Rows& GetRows() const { return m_rows; }

protected:
    using ContactItemsListCtrl::ContactItemsListCtrl;

    size_t RowCount() const override { return m_rows.GetCount(); }
    int RowId(size_t row) const override { return m_rows[row].id; }
    void SortRows(ZAVSortFunc compare) override { m_rows.Sort(compare); }

    Rows m_rows;
};
