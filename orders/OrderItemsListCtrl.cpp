#include "orders/OrderItemsListCtrl.h"

#include "app/GB.h"
#include "app/ZAVApp.h"
#include "common/FormLayout.h"
#include "orders/OrderItemsQuery.h"

#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <vector>

namespace
{
constexpr wxWindowID ID_TOTAL_PRICE = 9013;

// What a column shows of its line.
enum Field
{
    FIELD_STATUS,
    FIELD_ISBN,
    FIELD_TITLE,
    FIELD_CO,
    FIELD_DATE,
    FIELD_CLIENT,
    FIELD_SUPPLIER,
    FIELD_QTY,
    FIELD_DELIVERED,
    FIELD_TOTAL
};

struct ColumnUse
{
    Field field;
    int width;
};

const OrderItemRow& Line(ZAVRow** row)
{
    return *static_cast<const OrderItemRow*>(*row);
}
} // namespace

wxBEGIN_EVENT_TABLE(OrderItemsListCtrl, ZAVListCtrl)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, OrderItemsListCtrl::OnActivated)
    EVT_LIST_COL_CLICK(wxID_ANY, OrderItemsListCtrl::OnColClick)
    EVT_MENU(ID_TOTAL_PRICE, OrderItemsListCtrl::OnTotalPrice)
wxEND_EVENT_TABLE()

OrderItemsListCtrl::OrderItemsListCtrl(wxWindow* parent, wxWindowID id, const wxString& part, const wxPoint& pos,
                                       const wxSize& size, long style)
    : ZAVListCtrl(parent, id, part, pos, size, style)
{
    SetConfigPath("OrderItems/");
    AllocColumns(11);
    GetPopupMenu()->AppendSeparator();
    GetPopupMenu()->Append(ID_TOTAL_PRICE, "Total price", "Compute the total price");
    SetItemCount(0);
}

void OrderItemsListCtrl::SetType(int type, ArrayOfOrderItemRows* draftLines, ArrayOfValueRows* selectionResult)
{
    listType = type;
    if (OrderListType::IsDraft(type))
    {
        rows = draftLines;
        SetItemCount(rows ? static_cast<long>(rows->GetCount()) : 0);
    }
    else
    {
        rows = &ownRows;
        selection = selectionResult;
    }
    if ((type == OrderListType::ClientOrder || type == OrderListType::PurchaseOrder) && GB::s_listsImageList)
        SetImageList(GB::s_listsImageList.get(), wxIMAGE_LIST_SMALL);
    AddTypeColumns();
    AddTypePopupEntries();
    LoadConfig();
    ResizeColumns();
}

namespace
{
// The columns each type of list shows, with their widths.
std::vector<ColumnUse> ColumnsOf(int listType)
{
    switch (listType)
    {
    case OrderListType::ClientOrder:
        return {{FIELD_STATUS, -45}, {FIELD_ISBN, 18}, {FIELD_TITLE, 20}, {FIELD_DATE, 17},
                {FIELD_SUPPLIER, 15}, {FIELD_QTY, 10}, {FIELD_DELIVERED, 10}, {FIELD_TOTAL, 10}};
    case OrderListType::ClientOpenLines:
        return {{FIELD_ISBN, 20}, {FIELD_TITLE, 25}, {FIELD_CO, 15}, {FIELD_SUPPLIER, 20},
                {FIELD_QTY, 10}, {FIELD_TOTAL, 10}};
    case OrderListType::PurchaseOrder:
        return {{FIELD_STATUS, -45}, {FIELD_ISBN, 18}, {FIELD_TITLE, 20}, {FIELD_DATE, 17},
                {FIELD_CLIENT, 15}, {FIELD_QTY, 10}, {FIELD_DELIVERED, 10}, {FIELD_TOTAL, 10}};
    case OrderListType::ClientDraft:
    case OrderListType::StockDraft:
        return {{FIELD_ISBN, 20}, {FIELD_TITLE, 30}, {FIELD_SUPPLIER, 30}, {FIELD_QTY, 10}, {FIELD_TOTAL, 10}};
    case OrderListType::SupplierPending:
        return {{FIELD_ISBN, 18}, {FIELD_TITLE, 20}, {FIELD_DATE, 20}, {FIELD_CLIENT, 20},
                {FIELD_QTY, 7}, {FIELD_TOTAL, 15}};
    case OrderListType::BookPending:
        return {{FIELD_DATE, 20}, {FIELD_CLIENT, 30}, {FIELD_SUPPLIER, 30}, {FIELD_QTY, 10}, {FIELD_TOTAL, 10}};
    case OrderListType::ClientHeld:
        return {{FIELD_ISBN, 20}, {FIELD_TITLE, 30}, {FIELD_CO, 10}, {FIELD_DATE, 15},
                {FIELD_QTY, 10}, {FIELD_TOTAL, 15}};
    case OrderListType::BookHeld:
        return {{FIELD_DATE, 20}, {FIELD_CLIENT, 50}, {FIELD_QTY, 15}, {FIELD_TOTAL, 15}};
    default:
        return {};
    }
}
} // namespace

void OrderItemsListCtrl::AddTypeColumns()
{
    // A purchase order's lines name their client order as the line's reference.
    const wxString clientLabel = listType == OrderListType::PurchaseOrder ? "Line ref." : "Client";
    for (const ColumnUse& use : ColumnsOf(listType))
    {
        switch (use.field)
        {
        case FIELD_STATUS: AddColumn(use.field, "Status", use.width, SortStatus, false); break;
        case FIELD_ISBN:
            AddColumn(use.field, "ISBN", use.width, SortIsbn, true, false, true, ColumnHolds::Isbn);
            break;
        case FIELD_TITLE:
            AddColumn(use.field, "Title", use.width, SortTitle, true, false, true, ColumnHolds::Title);
            SetColumnUsual(GetColUsed() - 1, kLongestTitle);
            break;
        case FIELD_CO:
            AddColumn(use.field, L"CO n\u00b0", use.width, SortCO, true, false, true, ColumnHolds::Number);
            SetColumnLongest(GetColUsed() - 1, "[none]");
            break;
        case FIELD_DATE:
            AddColumn(use.field, "Date", use.width, SortDate, true, false, true, ColumnHolds::Date);
            break;
        case FIELD_CLIENT:
            AddColumn(use.field, clientLabel, use.width, SortClient, true, false, true, ColumnHolds::Name);
            SetColumnUsual(GetColUsed() - 1, kLongestClient);
            break;
        case FIELD_SUPPLIER:
            AddColumn(use.field, "Supplier", use.width, SortSupplier, true, false, true, ColumnHolds::Name);
            SetColumnUsual(GetColUsed() - 1, FormLayout::kLongestSupplier);
            break;
        case FIELD_QTY:
            AddColumn(use.field, "Qty", use.width, SortQty, true, true, true, ColumnHolds::Number);
            break;
        case FIELD_DELIVERED:
            AddColumn(use.field, "Deliv.", use.width, SortDelivered, true, true, true, ColumnHolds::Number);
            break;
        case FIELD_TOTAL:
            AddColumn(use.field, "Total", use.width, SortPrice, true, true, false, ColumnHolds::Amount);
            break;
        }
    }
}

void OrderItemsListCtrl::AddTypePopupEntries()
{
    wxMenu* menu = GetPopupMenu();
    switch (listType)
    {
    case OrderListType::SupplierPending:
        menu->AppendSeparator();
        menu->Append(9011, "Delete", "Delete item");
        menu->AppendSeparator();
        menu->Append(9012, "Regroup", "Regroup item");
        break;
    case OrderListType::BookPending:
        menu->AppendSeparator();
        menu->Append(9009, "Delete", "Delete item");
        menu->AppendSeparator();
        menu->Append(9010, "Regroup", "Regroup item");
        break;
    case OrderListType::ClientHeld:
        menu->AppendSeparator();
        menu->Append(9007, "Remove", "Remove book held");
        break;
    default:
        break;
    }
}

bool OrderItemsListCtrl::GetValues()
{
    if (listType == OrderListType::ClientHeld || listType == OrderListType::BookHeld)
        return GetReserves();
    if (!rows)
        return true;
    // A draft's lines live only in memory: reloading them from the database would empty
    // the draft.
    if (OrderListType::IsDraft(listType))
    {
        Refill();
        return true;
    }
    wxBusyCursor busy;
    OrderItemsQuery::Filter filter;
    filter.contactId = contactId;
    filter.orderId = orderId;
    filter.isbn = isbn;
    const bool read = Reload(*rows, [&](ArrayOfOrderItemRows* fresh) {
        return OrderItemsQuery::LoadLines(listType, filter, fresh);
    });
    if (lastSort)
        rows->Sort(lastSort);
    Refill();
    return read;
}

bool OrderItemsListCtrl::GetReserves()
{
    if (!rows || (isbn.empty() && contactId == 0))
        return true;
    wxBusyCursor busy;
    OrderItemsQuery::Filter filter;
    filter.contactId = contactId;
    filter.isbn = isbn;
    const bool read =
        Reload(*rows, [&](ArrayOfOrderItemRows* fresh) { return OrderItemsQuery::LoadReserves(filter, fresh); });
    if (lastSort)
        rows->Sort(lastSort);
    Refill();
    return read;
}

void OrderItemsListCtrl::Refill()
{
    SetItemCount(rows ? static_cast<long>(rows->GetCount()) : 0);
    Refresh();
}

wxString OrderItemsListCtrl::OnGetItemText(long row, long column) const
{
    if (!rows || row < 0 || row >= static_cast<long>(rows->GetCount()) || column < 0 || column >= GetColUsed())
        return wxString();
    const OrderItemRow& line = rows->Item(row);
    switch (GetColumn(column).fieldId)
    {
    case FIELD_ISBN: return line.isbn;
    case FIELD_TITLE: return line.title;
    case FIELD_CO: return line.coId == 0 ? wxString("[none]") : wxString::Format("%04d", line.coId);
    case FIELD_DATE: return line.dateText;
    case FIELD_CLIENT: return line.clientName;
    case FIELD_SUPPLIER: return line.supplierName;
    case FIELD_QTY: return wxString::Format("%d", line.quantity);
    case FIELD_DELIVERED: return wxString::Format("%d", line.deliveredQuantity);
    case FIELD_TOTAL: return line.total.Format2();
    default: return wxString();
    }
}

int OrderItemsListCtrl::OnGetItemImage(long row) const
{
    if (listType != OrderListType::ClientOrder && listType != OrderListType::PurchaseOrder)
        return -1;
    if (!rows || row < 0 || row >= static_cast<long>(rows->GetCount()))
        return -1;
    return rows->Item(row).statusImage;
}

void OrderItemsListCtrl::Sort(int column)
{
    if (!rows || column < 0 || column >= GetColUsed())
        return;
    lastSort = GetColSort(column);
    if (lastSort)
        rows->Sort(lastSort);
    Refill();
}

void OrderItemsListCtrl::OnColClick(wxListEvent& event)
{
    Sort(event.GetColumn());
}

int OrderItemsListCtrl::GetId(int row) const
{
    if (!rows || row < 0 || row >= static_cast<int>(rows->GetCount()))
        return -1;
    return rows->Item(row).id;
}

void OrderItemsListCtrl::GetTotal(Money* total, int* quantity) const
{
    if (!rows || !total || !quantity)
        return;
    *total = Money();
    *quantity = 0;
    for (const auto& line : *rows)
    {
        *total += line->total;
        *quantity += line->quantity;
    }
}

void OrderItemsListCtrl::AddItemRow(OrderItemRow line)
{
    if (!rows)
        return;
    rows->Add(line);
    Refill();
}

int OrderItemsListCtrl::SortStatus(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(Line(a).statusImage, Line(b).statusImage);
}

int OrderItemsListCtrl::SortIsbn(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortString(Line(a).isbn, Line(b).isbn);
}

int OrderItemsListCtrl::SortTitle(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortString(Line(a).title, Line(b).title);
}

int OrderItemsListCtrl::SortCO(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(Line(a).coId, Line(b).coId);
}

int OrderItemsListCtrl::SortDate(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortDate(Line(a).date, Line(b).date);
}

int OrderItemsListCtrl::SortClient(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortString(Line(a).clientName, Line(b).clientName);
}

int OrderItemsListCtrl::SortSupplier(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortString(Line(a).supplierName, Line(b).supplierName);
}

int OrderItemsListCtrl::SortQty(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(Line(a).quantity, Line(b).quantity);
}

int OrderItemsListCtrl::SortDelivered(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(Line(a).deliveredQuantity, Line(b).deliveredQuantity);
}

int OrderItemsListCtrl::SortPrice(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortMoney(Line(a).total, Line(b).total);
}
