#include "common/AddressesListCtrl.h"

#include "app/ZAVApp.h"
#include "common/AddressDetailDlg.h"
#include "common/AddressLabel.h"
#include "common/AddressPhoneStore.h"
#include "common/AddressSelectDlg.h"
#include "deliveries/CheckInRow.h"

#include <wx/log.h>
#include <wx/menu.h>
#include <wx/print.h>

wxIMPLEMENT_DYNAMIC_CLASS(AddressRow, ZAVRow);

namespace
{
enum
{
    ID_PRINT_LABEL = 9003,
    ID_DELETE = 9004,
    ID_CLIENT_EDITOR_LIST = 10038,
    ID_SUPPLIER_EDITOR_LIST = 10082,
    ID_PICKER_LIST = 12029,
};

const AddressRow& Row(ZAVRow** row)
{
    return *static_cast<AddressRow*>(*row);
}

int SortAType(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortString(Row(a).type, Row(b).type); }
int SortStreet(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortString(Row(a).street1, Row(b).street1); }
int SortPostcode(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortString(Row(a).postcode, Row(b).postcode); }
int SortPlace(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortString(Row(a).place, Row(b).place); }
} // namespace

wxBEGIN_EVENT_TABLE(AddressesListCtrl, ContactItemsListCtrl)
    EVT_LIST_ITEM_ACTIVATED(ID_CLIENT_EDITOR_LIST, AddressesListCtrl::OnActivate)
    EVT_LIST_ITEM_ACTIVATED(ID_SUPPLIER_EDITOR_LIST, AddressesListCtrl::OnActivate)
    EVT_LIST_ITEM_ACTIVATED(ID_PICKER_LIST, AddressesListCtrl::OnActivate)
    EVT_MENU(ID_PRINT_LABEL, AddressesListCtrl::OnPrintLabel)
wxEND_EVENT_TABLE()

AddressesListCtrl::AddressesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style)
    : ContactItemsListOf(parent, id, _("the addresses"), pos, size, style, ID_DELETE, _("Delete address"))
{
    SetConfigPath("Addresses/");
    AllocColumns(5);
    wxMenu* popup = GetPopupMenu();
    popup->AppendSeparator();
    popup->Append(ID_PRINT_LABEL, _("Print label"), _("Print a label for each selected address"));
    AddColumn(0, _("Type"), 15, SortAType);
    AddColumn(1, _("Street"), 35, SortStreet);
    AddColumn(2, _("Postcode"), 15, SortPostcode, true, false, true, ColumnHolds::Postcode);
    AddColumn(3, _("Place"), 25, SortPlace);
    AddColumn(4, _("Note"), 10, nullptr, false);
    LoadConfig();
    ResizeColumns();
    SetItemCount(0);
}

bool AddressesListCtrl::LoadRows()
{
    return Reload(m_rows, [this](ArrayOfAddressRows* rows) { return AddressPhoneStore::LoadAddresses(m_contactId, rows); });
}

void AddressesListCtrl::DeleteItems(const std::vector<int>& ids)
{
    AddressPhoneStore::DeleteAddresses(ids);
}

wxString AddressesListCtrl::OnGetItemText(long row, long column) const
{
    if (!IsRow(row) || column < 0 || column >= GetColUsed())
        return wxEmptyString;
    const AddressRow& address = m_rows[static_cast<size_t>(row)];
    switch (GetColumn(static_cast<int>(column)).fieldId)
    {
    case 0: return address.type;
    case 1: return address.street1;
    case 2: return address.postcode;
    case 3: return address.place;
    case 4: return address.hasNote ? "!" : "";
    default: return wxEmptyString;
    }
}

void AddressesListCtrl::OnActivate(wxListEvent& event)
{
    const long row = event.GetIndex();
    if (!IsRow(row))
        return;
    // dynamic_cast, not wxDynamicCast: the macro casts down before it checks the kind of window.
    if (auto* picker = dynamic_cast<AddressSelectDlg*>(GetParent()))
        picker->EndSelect(GetId(static_cast<int>(row)));
    else
        OpenRow(static_cast<int>(row));
}

void AddressesListCtrl::OpenRow(int row)
{
    const int id = GetId(row);
    if (id == -1)
        return;
    AddressDetailDlg dialog(this, wxID_ANY, wxString::Format(L"Detail of address n\u00b0 %04d", id),
                            m_contactId, m_client);
    ShowDetail(dialog, id);
}

void AddressesListCtrl::OnPrintLabel(wxCommandEvent&)
{
    if (RefuseUnread(_("No label was printed")))
        return;
    ZAVTempFunctor<AddressesListCtrl> printLabel(this, &AddressesListCtrl::PrintLabel);
    ProcessList(&printLabel);
}

void AddressesListCtrl::PrintLabel(int row)
{
    if (!IsRow(row))
        return;
    std::unique_ptr<wxPrinter> printer = AddressLabel::NewPrinter();
    if (!printer)
        return;
    const AddressRow& address = m_rows[static_cast<size_t>(row)];
    CheckInRow record;
    record.clientId = m_contactId;
    // No label goes out without the name it could not read.
    if (record.LoadContactName().IsUnread())
    {
        ReadStatus::Refuse(_("No label was printed"), _("the client's name"));
        return;
    }
    record.street1 = address.street1;
    record.street2 = address.street2;
    record.street3 = address.street3;
    record.postcode = address.postcode;
    record.place = address.place;
    record.country = address.country;
    // Each address is its own run, with its own print dialog.
    AddressLabel::Print(this, *printer, record, true);
}
