#include "common/PhonesListCtrl.h"

#include "app/ZAVApp.h"
#include "common/AddressPhoneStore.h"
#include "common/ListSelection.h"
#include "common/PhoneDetailDlg.h"
#include "common/Questions.h"

#include <wx/menu.h>

wxIMPLEMENT_DYNAMIC_CLASS(PhoneRow, ZAVRow);

namespace
{
enum
{
    ID_DELETE = 9005,
    ID_CLIENT_EDITOR_LIST = 10036,
    ID_SUPPLIER_EDITOR_LIST = 10080,
};

const PhoneRow& Row(ZAVRow** row)
{
    return *static_cast<PhoneRow*>(*row);
}

int SortPType(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortString(Row(a).type, Row(b).type); }
int SortNumber(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortString(Row(a).number, Row(b).number); }
} // namespace

wxBEGIN_EVENT_TABLE(PhonesListCtrl, ZAVListCtrl)
    EVT_LIST_ITEM_ACTIVATED(ID_CLIENT_EDITOR_LIST, PhonesListCtrl::OnActivate)
    EVT_LIST_ITEM_ACTIVATED(ID_SUPPLIER_EDITOR_LIST, PhonesListCtrl::OnActivate)
    EVT_LIST_COL_CLICK(wxID_ANY, PhonesListCtrl::OnColClick)
wxEND_EVENT_TABLE()

PhonesListCtrl::PhonesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : ZAVListCtrl(parent, id, pos, size, style)
{
    SetConfigPath("Phones/");
    AllocColumns(3);
    wxMenu* popup = GetPopupMenu();
    popup->AppendSeparator();
    popup->Append(ID_DELETE, _("Delete"), _("Delete phone"));
    AddColumn(0, _("Type"), 35, SortPType);
    AddColumn(1, _("Phone number"), 45, SortNumber);
    AddColumn(2, _("Note"), 20, nullptr, false);
    LoadConfig();
    ResizeColumns();
    SetItemCount(0);
}

void PhonesListCtrl::GetValues()
{
    AddressPhoneStore::LoadPhones(m_contactId, &m_rows);
    SetItemCount(static_cast<long>(m_rows.GetCount()));
    Refresh();
}

int PhonesListCtrl::GetId(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.GetCount()))
        return -1;
    return m_rows[static_cast<size_t>(row)].id;
}

wxString PhonesListCtrl::OnGetItemText(long row, long column) const
{
    if (row < 0 || row >= static_cast<long>(m_rows.GetCount()) || column < 0 || column >= GetColUsed())
        return wxEmptyString;
    const PhoneRow& phone = m_rows[static_cast<size_t>(row)];
    switch (GetColumn(static_cast<int>(column)).fieldId)
    {
    case 0: return phone.type;
    case 1: return phone.number;
    case 2: return phone.hasNote ? "!" : "";
    default: return wxEmptyString;
    }
}

int PhonesListCtrl::OnGetItemImage(long) const
{
    return 0;
}

void PhonesListCtrl::Sort(int column)
{
    if (column < 0 || column > GetColUsed())
        return;
    m_currentSort = GetColSort(column);
    if (m_currentSort)
        m_rows.Sort(m_currentSort);
    SetItemCount(static_cast<long>(m_rows.GetCount()));
    Refresh();
}

void PhonesListCtrl::OnColClick(wxListEvent& event)
{
    Sort(event.GetColumn());
}

void PhonesListCtrl::DeleteRow()
{
    const std::vector<long> selected = SelectedRows(*this);
    if (selected.empty() || !AskDelete(this, selected.size() > 1))
        return;
    std::vector<int> ids;
    for (long row : selected)
        ids.push_back(GetId(static_cast<int>(row)));
    AddressPhoneStore::DeletePhones(ids);
    GetValues();
}

void PhonesListCtrl::OnActivate(wxListEvent& event)
{
    const int id = GetId(static_cast<int>(event.GetIndex()));
    if (id == -1)
        return;
    PhoneDetailDlg dialog(this, wxID_ANY, wxString::Format(L"Detail of phone n\u00b0 %04d", id),
                          m_contactId, m_client);
    dialog.LoadValues(id);
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
    if (dialog.IsModified())
        GetValues();
}
