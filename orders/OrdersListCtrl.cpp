#include "orders/OrdersListCtrl.h"

#include "app/ZAVApp.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrdersDlg.h"

#include <wx/utils.h>

namespace
{
enum Field
{
    FIELD_ORDER,
    FIELD_CLIENT,
    FIELD_SUPPLIER,
    FIELD_NAME,
    FIELD_DATE,
    FIELD_LINES,
    FIELD_QTY
};

// The pending-lines lists of the editors that hold an orders list: a purchase order opened
// from there may have sent lines back to pending.
const wxWindowID kBookPendingList = 13049;
const wxWindowID kSupplierPendingList = 10084;

const OrderRow& RowOf(ZAVRow** row)
{
    return *static_cast<const OrderRow*>(*row);
}
} // namespace

wxBEGIN_EVENT_TABLE(OrdersListCtrl, ZAVListCtrl)
    EVT_LIST_ITEM_ACTIVATED(10054, OrdersListCtrl::OnActivate)
    EVT_LIST_ITEM_ACTIVATED(13050, OrdersListCtrl::OnActivate)
    EVT_LIST_ITEM_ACTIVATED(10085, OrdersListCtrl::OnActivate)
    EVT_LIST_ITEM_ACTIVATED(10235, OrdersListCtrl::OnActivate)
    EVT_LIST_COL_CLICK(wxID_ANY, OrdersListCtrl::OnColClick)
wxEND_EVENT_TABLE()

OrdersListCtrl::OrdersListCtrl(wxWindow* parent, wxWindowID id, const wxString& part, const wxPoint& pos,
                               const wxSize& size, long style)
    : ZAVListCtrl(parent, id, part, pos, size, style)
{
    SetConfigPath("Orders/");
    AllocColumns(7);
    SetItemCount(0);
}

void OrdersListCtrl::SetOrdersType(int type)
{
    ordersType = type;
    switch (type)
    {
    case OrdersListType::ClientOrders:
    case OrdersListType::PurchaseOrders:
    case OrdersListType::BookPurchaseOrders:
        AddColumn(FIELD_ORDER, L"Order n\u00b0", 15, SortOrderno, true, false, true, ColumnHolds::Number);
        if (type == OrdersListType::ClientOrders)
            AddColumn(FIELD_CLIENT, L"Client n\u00b0", 15, SortOContactsid, true, false, true, ColumnHolds::Number);
        else
            AddColumn(FIELD_SUPPLIER, L"Supplier n\u00b0", 15, SortOContactsid, true, false, true, ColumnHolds::Number);
        AddColumn(FIELD_NAME, "Name", 25, SortOName, true, false, true, ColumnHolds::Name);
        AddColumn(FIELD_DATE, "Date", 25, SortODate, true, false, true, ColumnHolds::Date);
        AddColumn(FIELD_LINES, "Lines", 10, SortOLines, true, true, true, ColumnHolds::Number);
        AddColumn(FIELD_QTY, "Qty", type == OrdersListType::BookPurchaseOrders ? 10 : 8, SortOQty, true, true, true,
                  ColumnHolds::Number);
        break;
    case OrdersListType::SupplierPurchaseOrders:
    case OrdersListType::DeliveryPurchaseOrders:
        AddColumn(FIELD_ORDER, L"Order n\u00b0", 30, SortOrderno, true, false, true, ColumnHolds::Number);
        AddColumn(FIELD_DATE, "Date", 30, SortODate, true, false, true, ColumnHolds::Date);
        AddColumn(FIELD_LINES, "Lines", 20, SortOLines, true, true, true, ColumnHolds::Number);
        AddColumn(FIELD_QTY, "Qty", 20, SortOQty, true, true, true, ColumnHolds::Number);
        break;
    default:
        break;
    }
    LoadConfig();
    ResizeColumns();
}

bool OrdersListCtrl::GetValues()
{
    return LoadValues(OrdersQuery::Statement(ordersType, contactId, isbn));
}

bool OrdersListCtrl::GetValuesDelivery(int deliveryId)
{
    return LoadValues(OrdersQuery::DeliveryStatement(deliveryId));
}

bool OrdersListCtrl::LoadValues(const wxString& stmt)
{
    bool read = false;
    {
        wxBusyCursor wait;
        read = Reload(rows, [&](ArrayOfOrderRows* fresh) { return OrdersQuery::Load(stmt, fresh); });
        if (lastSort)
            rows.Sort(lastSort);
    }
    SetItemCount(static_cast<long>(rows.GetCount()));
    Refresh();
    ShowCountOnPage();
    return read;
}

wxString OrdersListCtrl::OnGetItemText(long item, long column) const
{
    if (item < 0 || item >= static_cast<long>(rows.GetCount()) || column < 0 || column >= GetColUsed())
        return wxString();
    const OrderRow& row = rows.Item(item);
    switch (GetColumn(column).fieldId)
    {
    case FIELD_ORDER:
        return wxString::Format("%04d", row.orderId);
    case FIELD_CLIENT:
    case FIELD_SUPPLIER:
        return wxString::Format("%04d", row.contactId);
    case FIELD_NAME:
        return row.name;
    case FIELD_DATE:
        return row.dateText;
    case FIELD_LINES:
        return wxString::Format("%d", row.lines);
    case FIELD_QTY:
        return wxString::Format("%d", row.quantity);
    default:
        return wxString();
    }
}

int OrdersListCtrl::OnGetItemImage(long) const
{
    return 0;
}

bool OrdersListCtrl::CanDelete()
{
    return false;
}

void OrdersListCtrl::DeleteSelected()
{
}

void OrdersListCtrl::Sort(int column)
{
    if (column > GetColUsed())
        return;
    lastSort = GetColSort(column);
    ShowSorted(rows, lastSort);
}

int OrdersListCtrl::GetId(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows.GetCount()))
        return -1;
    return rows.Item(row).orderId;
}

void OrdersListCtrl::OpenOrder(int row)
{
    if (row < 0 || row >= static_cast<int>(rows.GetCount()))
        return;
    const OrderRow order = rows.Item(row);
    if (ordersType == OrdersListType::ClientOrders)
    {
        OrdersDlg dialog(this, wxID_ANY, wxString::Format("Client order %04d", order.orderId), nullptr,
                         order.orderId, OrdersDlg::StoredClientOrder, false);
        dialog.Centre(wxBOTH);
        dialog.ShowModal();
        GetValues();
        return;
    }
    if (!OrdersListType::IsPurchase(ordersType))
        return;
    OrdersDlg dialog(this, wxID_ANY,
                     wxString::Format("Purchase order %04d - %s - %s", order.orderId, order.name, order.dateText),
                     nullptr, order.orderId, OrdersDlg::StoredPurchaseOrder, false);
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
    if (ordersType != OrdersListType::DeliveryPurchaseOrders)
        GetValues();
    ReloadOwnerLists();
}

void OrdersListCtrl::ReloadOwnerLists()
{
    wxWindow* owner = GetParent();
    if (!owner)
        return;
    for (wxWindowID id : {kBookPendingList, kSupplierPendingList})
    {
        // Only a sibling list: the book and supplier editors hold theirs beside this one.
        for (wxWindow* child : owner->GetChildren())
        {
            OrderItemsListCtrl* pending = dynamic_cast<OrderItemsListCtrl*>(child);
            if (pending && child->GetId() == id)
                pending->GetValues();
        }
    }
}

void OrdersListCtrl::OnActivate(wxListEvent& event)
{
    OpenOrder(static_cast<int>(event.GetIndex()));
}

void OrdersListCtrl::OnColClick(wxListEvent& event)
{
    Sort(event.GetColumn());
}

int OrdersListCtrl::SortOrderno(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(RowOf(a).orderId, RowOf(b).orderId);
}

int OrdersListCtrl::SortOContactsid(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(RowOf(a).contactId, RowOf(b).contactId);
}

int OrdersListCtrl::SortOName(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortString(RowOf(a).name, RowOf(b).name);
}

int OrdersListCtrl::SortODate(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortDate(RowOf(a).date, RowOf(b).date);
}

int OrdersListCtrl::SortOLines(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(RowOf(a).lines, RowOf(b).lines);
}

int OrdersListCtrl::SortOQty(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(RowOf(a).quantity, RowOf(b).quantity);
}
