#include "common/ContactItemsListCtrl.h"

#include "common/ContactItemDlg.h"
#include "common/ListSelection.h"
#include "common/Questions.h"

#include <wx/menu.h>

wxBEGIN_EVENT_TABLE(ContactItemsListCtrl, ZAVListCtrl)
    EVT_LIST_COL_CLICK(wxID_ANY, ContactItemsListCtrl::OnColClick)
wxEND_EVENT_TABLE()

ContactItemsListCtrl::ContactItemsListCtrl(wxWindow* parent, wxWindowID id, const wxString& part, const wxPoint& pos,
                                           const wxSize& size, long style, wxWindowID deleteId,
                                           const wxString& deleteHelp)
    : ZAVListCtrl(parent, id, part, pos, size, style)
{
    wxMenu* popup = GetPopupMenu();
    popup->AppendSeparator();
    popup->Append(deleteId, _("Delete"), deleteHelp);
}

bool ContactItemsListCtrl::GetValues()
{
    const bool read = LoadRows();
    SetItemCount(static_cast<long>(RowCount()));
    Refresh();
    return read;
}

int ContactItemsListCtrl::GetId(int row) const
{
    if (!IsRow(row))
        return -1;
    return RowId(static_cast<size_t>(row));
}

int ContactItemsListCtrl::OnGetItemImage(long) const
{
    return 0;
}

void ContactItemsListCtrl::Sort(int column)
{
    if (column < 0 || column > GetColUsed())
        return;
    SortRows(GetColSort(column));
    SetItemCount(static_cast<long>(RowCount()));
    Refresh();
}

void ContactItemsListCtrl::OnColClick(wxListEvent& event)
{
    Sort(event.GetColumn());
}

void ContactItemsListCtrl::DeleteSelected()
{
    const std::vector<long> selected = SelectedRows(*this);
    if (selected.empty() || !AskDelete(this, selected.size() > 1))
        return;
    std::vector<int> ids;
    for (long row : selected)
        ids.push_back(GetId(static_cast<int>(row)));
    DeleteItems(ids);
    GetValues();
}

void ContactItemsListCtrl::ShowDetail(ContactItemDlg& dialog, int id)
{
    if (!dialog.LoadValues(id))
    {
        TellUnread(dialog.RecordName());
        return;
    }
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
    if (dialog.IsModified())
        GetValues();
}
