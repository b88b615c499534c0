#include "common/PhonesListCtrl.h"

#include "app/ZAVApp.h"
#include "common/AddressPhoneStore.h"
#include "common/PhoneDetailDlg.h"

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

wxBEGIN_EVENT_TABLE(PhonesListCtrl, ContactItemsListCtrl)
    EVT_LIST_ITEM_ACTIVATED(ID_CLIENT_EDITOR_LIST, PhonesListCtrl::OnActivate)
    EVT_LIST_ITEM_ACTIVATED(ID_SUPPLIER_EDITOR_LIST, PhonesListCtrl::OnActivate)
wxEND_EVENT_TABLE()

PhonesListCtrl::PhonesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : ContactItemsListOf(parent, id, _("the phones"), pos, size, style, ID_DELETE, _("Delete phone"))
{
    SetConfigPath("Phones/");
    AllocColumns(3);
    AddColumn(0, _("Type"), 35, SortPType);
    AddColumn(1, _("Phone number"), 45, SortNumber);
    AddColumn(2, _("Note"), 20, nullptr, false);
    LoadConfig();
    ResizeColumns();
    SetItemCount(0);
}

bool PhonesListCtrl::LoadRows()
{
    return Reload(m_rows, [this](ArrayOfPhoneRows* rows) { return AddressPhoneStore::LoadPhones(m_contactId, rows); });
}

void PhonesListCtrl::DeleteItems(const std::vector<int>& ids)
{
    AddressPhoneStore::DeletePhones(ids);
}

wxString PhonesListCtrl::OnGetItemText(long row, long column) const
{
    if (!IsRow(row) || column < 0 || column >= GetColUsed())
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

void PhonesListCtrl::OnActivate(wxListEvent& event)
{
    const int id = GetId(static_cast<int>(event.GetIndex()));
    if (id == -1)
        return;
    PhoneDetailDlg dialog(this, wxID_ANY, wxString::Format(L"Detail of phone n\u00b0 %04d", id),
                          m_contactId, m_client);
    ShowDetail(dialog, id);
}
