#include "orders/HistoriesQuery.h"

#include "common/ContactRules.h"
#include "data/DbValue.h"
#include "data/LocalDate.h"
#include "data/OrdersTables.h"
#include "data/SalesTables.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/log.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(HistoryRow, ZAVRow);

namespace
{
// Buffers of the joined columns that follow a table's own columns in a result row.
struct Joined
{
    char title[TextBytes(255)] = {};
    char lastName[TextBytes(63)] = {};
    char firstName[TextBytes(63)] = {};
    char companyName[TextBytes(255)] = {};
    int contactId = 0;
    MYSQL_TIME deliveryDate = {};

    void Clear() { *this = Joined(); }
};

enum class Source
{
    Sales,
    OrderLines,
    DeliveredBooks
};

Source SourceOf(HistoryKind kind)
{
    switch (kind)
    {
    case HistoryKind::ClientSales:
    case HistoryKind::BookSales:
        return Source::Sales;
    case HistoryKind::SupplierDeliveries:
    case HistoryKind::BookDeliveries:
    case HistoryKind::DeliveryBooks:
        return Source::DeliveredBooks;
    default:
        return Source::OrderLines;
    }
}

template <size_t N>
void BindText(mysqlTable& table, unsigned index, const char* column, char (&buffer)[N])
{
    table.SetColDefs(index, column, DB_DATA_TYPE_TEXT, buffer, MYSQL_TYPE_VAR_STRING, N, false, false,
                     false, true);
}

// Binds the joined columns in the order the statement selects them; returns their number.
int BindJoined(mysqlTable& table, unsigned first, bool bookKind, bool withContactId, bool withDeliveryDate,
               Joined& joined)
{
    unsigned index = first;
    if (!bookKind)
        BindText(table, index++, "books.title", joined.title);
    else
    {
        BindText(table, index++, "contacts.lastName", joined.lastName);
        BindText(table, index++, "contacts.firstName", joined.firstName);
        BindText(table, index++, "contacts.companyName", joined.companyName);
        if (withContactId)
            table.SetColDefs(index++, "contacts.id", DB_DATA_TYPE_INTEGER, &joined.contactId, MYSQL_TYPE_LONG,
                             sizeof joined.contactId, false, false, false, true);
    }
    if (withDeliveryDate)
        table.SetColDefs(index++, "deliveries.date", DB_DATA_TYPE_DATE, &joined.deliveryDate, MYSQL_TYPE_DATE,
                         sizeof joined.deliveryDate, false, false, false, true);
    return static_cast<int>(index - first);
}

int JoinedCount(HistoryKind kind)
{
    const bool book = HistoriesQuery::IsBookKind(kind);
    switch (SourceOf(kind))
    {
    case Source::Sales:
        return book ? 3 : 1;
    case Source::OrderLines:
        return book ? 4 : 1;
    case Source::DeliveredBooks:
        return book ? 5 : (kind == HistoryKind::DeliveryBooks ? 1 : 2);
    }
    return 0;
}

void SetDay(HistoryRow& row, const MYSQL_TIME& value)
{
    const wxDateTime date = GetDate(value);
    row.date = LocalDate::DayOf(date);
    row.dateText = date.IsValid() ? date.Format("%d-%m-%Y") : wxString();
}

wxString SelectFrom(const wxString& table, const wxString& fields, const wxString& fromTables)
{
    wxString stmt = wxSQL::NewSelect(table);
    for (const wxString& field : wxSplit(fields, ','))
        stmt = wxSQL::AddField(stmt, field);
    return wxSQL::NewFrom(stmt, fromTables);
}

const char kContactFields[] = "contacts.lastName,contacts.firstName,contacts.companyName";
} // namespace

namespace HistoriesQuery
{
bool IsBookKind(HistoryKind kind)
{
    return kind == HistoryKind::BookSales || kind == HistoryKind::BookClientOrders ||
           kind == HistoryKind::BookPurchaseOrders || kind == HistoryKind::BookDeliveries;
}

bool HasPrice(HistoryKind kind)
{
    return SourceOf(kind) != Source::DeliveredBooks;
}

wxString Statement(HistoryKind kind, const Key& key)
{
    const bool purchase = kind == HistoryKind::SupplierOrders || kind == HistoryKind::BookPurchaseOrders;
    const wxString orderLink = purchase ? "orderdetails.po_id" : "orderdetails.co_id";
    wxString stmt;
    wxString where;
    switch (kind)
    {
    case HistoryKind::ClientSales:
        stmt = SelectFrom("sales", "books.title", "sales");
        stmt = wxSQL::LeftJoin(stmt, "books", "sales.books_ISBN", "books.ISBN");
        where = wxSQL::WhereInt(where, "sales.contacts_id", key.contactId);
        break;
    case HistoryKind::ClientOrders:
    case HistoryKind::SupplierOrders:
        stmt = SelectFrom("orderdetails", "books.title", "orderdetails,orders");
        stmt = wxSQL::LeftJoin(stmt, "books", "orderdetails.books_ISBN", "books.ISBN");
        where = wxSQL::Where(where, orderLink, "orders.id", true);
        where = wxSQL::WhereInt(where, "orders.contacts_id", key.contactId);
        where = wxSQL::WhereInt(where, "orders.orderStatus", 1);
        break;
    case HistoryKind::SupplierDeliveries:
        stmt = SelectFrom("delivery_has_book", "books.title,deliveries.date", "delivery_has_book,deliveries");
        stmt = wxSQL::LeftJoin(stmt, "books", "delivery_has_book.books_ISBN", "books.ISBN");
        where = wxSQL::Where(where, "delivery_has_book.deliveries_id", "deliveries.id", true);
        where = wxSQL::WhereInt(where, "deliveries.contacts_id", key.contactId);
        break;
    case HistoryKind::BookSales:
        stmt = SelectFrom("sales", kContactFields, "sales");
        stmt = wxSQL::LeftJoin(stmt, "contacts", "sales.contacts_id", "contacts.id");
        where = wxSQL::Where(where, "sales.books_ISBN", key.isbn);
        break;
    case HistoryKind::BookClientOrders:
    case HistoryKind::BookPurchaseOrders:
        stmt = SelectFrom("orderdetails", wxString(kContactFields) + ",contacts.id", "orderdetails,orders");
        stmt = wxSQL::LeftJoin(stmt, "contacts", "orders.contacts_id", "contacts.id");
        where = wxSQL::Where(where, orderLink, "orders.id", true);
        where = wxSQL::Where(where, "orderdetails.books_ISBN", key.isbn);
        where = wxSQL::WhereInt(where, "orders.orderStatus", 1);
        break;
    case HistoryKind::BookDeliveries:
        stmt = SelectFrom("delivery_has_book", wxString(kContactFields) + ",contacts.id,deliveries.date",
                          "delivery_has_book,deliveries");
        stmt = wxSQL::LeftJoin(stmt, "contacts", "deliveries.contacts_id", "contacts.id");
        where = wxSQL::Where(where, "delivery_has_book.deliveries_id", "deliveries.id", true);
        where = wxSQL::Where(where, "delivery_has_book.books_ISBN", key.isbn);
        break;
    case HistoryKind::DeliveryBooks:
        stmt = SelectFrom("delivery_has_book", "books.title", "delivery_has_book");
        stmt = wxSQL::LeftJoin(stmt, "books", "delivery_has_book.books_ISBN", "books.ISBN");
        where = wxSQL::WhereInt(where, "delivery_has_book.deliveries_id", key.contactId);
        break;
    }
    return wxSQL::NewWhere(stmt, where);
}

bool Load(HistoryKind kind, const Key& key, ArrayOfHistoryRows* rows, Sums* sums)
{
    // Without an ISBN the statement would lose its only filter and list every book.
    if (IsBookKind(kind) && key.isbn.empty())
    {
        rows->Clear();
        *sums = Sums();
        return false;
    }
    ZAVTables tables;
    return Load(tables, kind, key, rows, sums);
}

bool Load(ZAVTables& tables, HistoryKind kind, const Key& key, ArrayOfHistoryRows* rows, Sums* sums)
{
    rows->Clear();
    const bool book = IsBookKind(kind);
    if (book && key.isbn.empty())
    {
        *sums = Sums();
        return false;
    }
    if (!tables.GetDb())
        return false;

    const Source source = SourceOf(kind);
    std::unique_ptr<mysqlTable> table;
    SalesTable* sales = nullptr;
    OrderDetailsTable* lines = nullptr;
    DeliveryHasBookTable* delivered = nullptr;
    const int extra = JoinedCount(kind);
    switch (source)
    {
    case Source::Sales:
        table.reset(sales = new SalesTable(tables.GetDb(), extra));
        break;
    case Source::OrderLines:
        table.reset(lines = new OrderDetailsTable(tables.GetDb(), extra));
        break;
    case Source::DeliveredBooks:
        table.reset(delivered = new DeliveryHasBookTable(tables.GetDb(), extra));
        break;
    }
    Joined joined;
    const unsigned own = table->GetNumCols() - static_cast<unsigned>(extra);
    const bool oneDelivery = kind == HistoryKind::DeliveryBooks;
    BindJoined(*table, own, book, source == Source::OrderLines || source == Source::DeliveredBooks,
               source == Source::DeliveredBooks && !oneDelivery, joined);

    Sums found;
    const wxString stmt = Statement(kind, key);
    table->ClearMemberVars(false);
    joined.Clear();
    if (!table->QueryBySqlStmt(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        *sums = found;
        return false;
    }
    while (table->GetNext())
    {
        HistoryRow row;
        if (sales)
        {
            SetDay(row, sales->date);
            row.isbn = GetText(sales->books_ISBN);
            row.contactId = sales->contacts_id;
            row.quantity = sales->quantity;
            row.total = sales->totalPrice;
        }
        else if (lines)
        {
            SetDay(row, lines->date);
            row.isbn = GetText(lines->books_ISBN);
            row.orderId = kind == HistoryKind::SupplierOrders ? lines->po_id : lines->co_id;
            row.contactId = joined.contactId;
            row.quantity = lines->quantity;
            row.total = lines->price.Times(lines->quantity);
        }
        else
        {
            SetDay(row, joined.deliveryDate);
            row.isbn = GetText(delivered->books_ISBN);
            row.deliveryId = delivered->deliveries_id;
            row.contactId = joined.contactId;
            row.quantity = delivered->quantity + delivered->notInvoicedQty;
            if (oneDelivery)
            {
                // Apart, as the delivery counts them: the invoiced books and those without.
                row.quantity = delivered->quantity;
                row.notInvoiced = delivered->notInvoicedQty;
            }
        }
        if (book)
        {
            row.isbn.clear();
            row.name = ContactRules::LabelName(GetText(joined.firstName), GetText(joined.lastName),
                                               GetText(joined.companyName));
        }
        else
        {
            row.contactId = 0;
            row.title = GetText(joined.title);
        }
        if (kind == HistoryKind::BookClientOrders || kind == HistoryKind::BookPurchaseOrders)
            row.orderId = 0;
        found.quantity += row.quantity;
        found.total += row.total;
        table->ClearMemberVars(false);
        joined.Clear();
        rows->Add(row);
    }
    // A row that could not be fetched ends the rows early: their sums are not the history's.
    if (table->RowRefused())
    {
        rows->Clear();
        *sums = Sums();
        return false;
    }
    *sums = found;
    return true;
}
} // namespace HistoriesQuery
