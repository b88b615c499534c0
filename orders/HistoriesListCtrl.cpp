#include "orders/HistoriesListCtrl.h"

#include "app/ZAVApp.h"

#include <wx/utils.h>

#include <vector>

namespace
{
// What a column shows of its row.
enum Field
{
    FIELD_DATE = 0,
    FIELD_ISBN = 1,
    FIELD_TITLE = 2,
    FIELD_CO = 3,
    FIELD_PO = 4,
    FIELD_CLIENT = 5,
    FIELD_CLIENT_NUMBER = 6,
    FIELD_SUPPLIER = 7,
    FIELD_SUPPLIER_NUMBER = 8,
    FIELD_DELIVERY = 9,
    FIELD_QTY = 10,
    FIELD_TOTAL = 11,
    FIELD_NOT_INVOICED = 12
};

struct Column
{
    Field field;
    const wchar_t* label;
    int width;
    ZAVSortFunc sort;
    ColumnHolds holds;
};

const HistoryRow& Row(ZAVRow** row)
{
    return *static_cast<const HistoryRow*>(*row);
}

std::vector<Column> KindColumns(HistoryKind kind)
{
    using L = HistoriesListCtrl;
    const Column date{FIELD_DATE, L"Date", 15, L::SortDate, ColumnHolds::Date};
    const Column isbn{FIELD_ISBN, L"ISBN", 15, L::SortIsbn, ColumnHolds::Isbn};
    const Column qty{FIELD_QTY, L"Qty", 10, L::SortQty, ColumnHolds::Number};
    const Column total{FIELD_TOTAL, L"Total", 15, L::SortTotal, ColumnHolds::Amount};
    const Column delivery{FIELD_DELIVERY, L"Delivery n\u00b0", 15, L::SortDeliveriesId, ColumnHolds::Number};
    const Column clientNumber{FIELD_CLIENT_NUMBER, L"Client n\u00b0", 15, L::SortContactsId, ColumnHolds::Number};
    const Column client{FIELD_CLIENT, L"Client", 45, L::SortName, ColumnHolds::Name};
    const Column supplierNumber{FIELD_SUPPLIER_NUMBER, L"Supplier n\u00b0", 15, L::SortContactsId, ColumnHolds::Number};
    const Column supplier{FIELD_SUPPLIER, L"Supplier", 45, L::SortName, ColumnHolds::Name};
    switch (kind)
    {
    case HistoryKind::ClientSales:
        return {date, isbn, {FIELD_TITLE, L"Title", 45, L::SortTitle, ColumnHolds::Title}, qty, total};
    case HistoryKind::ClientOrders:
        return {date, {FIELD_CO, L"CO n\u00b0", 15, L::SortOrderId, ColumnHolds::Number}, isbn, {FIELD_TITLE, L"Title", 30, L::SortTitle, ColumnHolds::Title},
                qty, total};
    case HistoryKind::SupplierOrders:
        return {date, {FIELD_PO, L"PO n\u00b0", 15, L::SortOrderId, ColumnHolds::Number}, isbn, {FIELD_TITLE, L"Title", 30, L::SortTitle, ColumnHolds::Title},
                qty, total};
    case HistoryKind::SupplierDeliveries:
        return {date, delivery, isbn, {FIELD_TITLE, L"Title", 45, L::SortTitle, ColumnHolds::Title}, qty};
    case HistoryKind::BookSales:
    case HistoryKind::BookClientOrders:
        return {date, clientNumber, client, qty, total};
    case HistoryKind::BookPurchaseOrders:
        return {date, supplierNumber, supplier, qty, total};
    case HistoryKind::BookDeliveries:
        return {date, delivery, supplierNumber, supplier, qty};
    case HistoryKind::DeliveryBooks:
        // Room for a 13-digit ISBN and the whole heading "Not invoiced".
        return {{FIELD_ISBN, L"ISBN", 22, L::SortIsbn, ColumnHolds::Isbn}, {FIELD_TITLE, L"Title", 46, L::SortTitle, ColumnHolds::Title},
                {FIELD_QTY, L"Invoiced", 14, L::SortQty, ColumnHolds::Number},
                {FIELD_NOT_INVOICED, L"Not invoiced", 18, L::SortNotInvoiced, ColumnHolds::Number}};
    }
    return {};
}
} // namespace

wxBEGIN_EVENT_TABLE(HistoriesListCtrl, ZAVListCtrl)
    EVT_LIST_COL_CLICK(wxID_ANY, HistoriesListCtrl::OnColClick)
wxEND_EVENT_TABLE()

HistoriesListCtrl::HistoriesListCtrl(wxWindow* parent, wxWindowID id, HistoryKind historyKind, const wxPoint& pos,
                                     const wxSize& size, long style)
    : ZAVListCtrl(parent, id, _("the history"), pos, size, style), kind(historyKind)
{
    SetConfigPath("Histories/");
    AllocColumns(12);
    SetItemCount(0);
    AddKindColumns();
    LoadConfig();
    ResizeColumns();
}

HistoriesListCtrl::~HistoriesListCtrl()
{
    rows.Clear();
}

void HistoriesListCtrl::AddKindColumns()
{
    for (const Column& column : KindColumns(kind))
    {
        const bool right =
            column.field == FIELD_QTY || column.field == FIELD_TOTAL || column.field == FIELD_NOT_INVOICED;
        AddColumn(column.field, column.label, column.width, column.sort, true, right, true, column.holds);
    }
}

bool HistoriesListCtrl::GetValues(int contactId, int* quantity, Money* total)
{
    HistoriesQuery::Key key;
    key.contactId = contactId;
    return Load(key, quantity, total);
}

bool HistoriesListCtrl::GetValues(const wxString& isbn, int* quantity, Money* total)
{
    HistoriesQuery::Key key;
    key.isbn = isbn;
    return Load(key, quantity, total);
}

bool HistoriesListCtrl::Load(const HistoriesQuery::Key& key, int* quantity, Money* total)
{
    // Sums that cannot be computed stay as the caller set them.
    HistoriesQuery::Sums sums;
    if (quantity)
        sums.quantity = *quantity;
    if (total)
        sums.total = *total;
    bool read = false;
    {
        wxBusyCursor busy;
        read = Reload(rows, [&](ArrayOfHistoryRows* fresh) {
            // A book's history without an ISBN has nothing to read: its sums are known, and 0.
            return HistoriesQuery::Load(kind, key, fresh, &sums) ||
                   (HistoriesQuery::IsBookKind(kind) && key.isbn.empty());
        });
    }
    ShowSorted(rows, read ? sortFn : nullptr);
    if (!read)
        return false;
    if (quantity)
        *quantity = sums.quantity;
    if (total && HistoriesQuery::HasPrice(kind))
        *total = sums.total;
    return true;
}

wxString HistoriesListCtrl::OnGetItemText(long row, long column) const
{
    if (row < 0 || static_cast<size_t>(row) >= rows.GetCount() || column < 0 || column >= GetColUsed())
        return wxString();
    const HistoryRow& line = rows[row];
    switch (GetColumn(column).fieldId)
    {
    case FIELD_DATE:
        return line.dateText;
    case FIELD_ISBN:
        return line.isbn;
    case FIELD_TITLE:
        return line.title;
    case FIELD_CO:
    case FIELD_PO:
        return wxString::Format("%04d", line.orderId);
    case FIELD_CLIENT:
    case FIELD_SUPPLIER:
        return line.name;
    case FIELD_CLIENT_NUMBER:
    case FIELD_SUPPLIER_NUMBER:
        return wxString::Format("%04d", line.contactId);
    case FIELD_DELIVERY:
        return wxString::Format("%04d", line.deliveryId);
    case FIELD_QTY:
        return wxString::Format("%d", line.quantity);
    case FIELD_TOTAL:
        return line.total.Format2();
    case FIELD_NOT_INVOICED:
        return wxString::Format("%d", line.notInvoiced);
    default:
        return wxString();
    }
}

int HistoriesListCtrl::OnGetItemImage(long) const
{
    return 0;
}

void HistoriesListCtrl::Sort(int column)
{
    if (column > GetColUsed())
        return;
    sortFn = GetColSort(column);
    ShowSorted(rows, sortFn);
}

void HistoriesListCtrl::OnColClick(wxListEvent& event)
{
    Sort(event.GetColumn());
}

int HistoriesListCtrl::SortDate(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortDate(Row(a).date, Row(b).date);
}

int HistoriesListCtrl::SortIsbn(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortString(Row(a).isbn, Row(b).isbn);
}

int HistoriesListCtrl::SortTitle(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortString(Row(a).title, Row(b).title);
}

int HistoriesListCtrl::SortName(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortString(Row(a).name, Row(b).name);
}

int HistoriesListCtrl::SortOrderId(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(Row(a).orderId, Row(b).orderId);
}

int HistoriesListCtrl::SortContactsId(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(Row(a).contactId, Row(b).contactId);
}

int HistoriesListCtrl::SortDeliveriesId(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(Row(a).deliveryId, Row(b).deliveryId);
}

int HistoriesListCtrl::SortQty(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(Row(a).quantity, Row(b).quantity);
}

int HistoriesListCtrl::SortNotInvoiced(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(Row(a).notInvoiced, Row(b).notInvoiced);
}

int HistoriesListCtrl::SortTotal(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortMoney(Row(a).total, Row(b).total);
}
