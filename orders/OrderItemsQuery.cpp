#include "orders/OrderItemsQuery.h"

#include "common/ContactRules.h"
#include "common/ValuesBox.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/SalesTables.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/log.h>

namespace
{
// Buffers of the joined columns that follow a table's own columns in a result row.
struct Joined
{
    char title[TextBytes(255)] = {};
    Money bookPrice;
    int contactId = 0;
    char lastName[TextBytes(63)] = {};
    char firstName[TextBytes(63)] = {};
    char companyName[TextBytes(255)] = {};
    int supplierId = 0;
    char supplierCompany[TextBytes(255)] = {};
    unsigned short isSupplier = 0;
};

template <size_t N>
void BindText(mysqlTable& table, unsigned index, const char* column, char (&buffer)[N])
{
    table.SetColDefs(index, column, DB_DATA_TYPE_TEXT, buffer, MYSQL_TYPE_VAR_STRING, N, false,
                     false, false, true);
}

void BindContact(mysqlTable& table, unsigned first, Joined& joined)
{
    table.SetColDefs(first, "contacts.id", DB_DATA_TYPE_INTEGER, &joined.contactId, MYSQL_TYPE_LONG,
                     sizeof joined.contactId, false, false, false, true);
    BindText(table, first + 1, "contacts.lastName", joined.lastName);
    BindText(table, first + 2, "contacts.firstName", joined.firstName);
    BindText(table, first + 3, "contacts.companyName", joined.companyName);
}

// A line's supplier, joined after the contact of its client order.
void BindSupplier(mysqlTable& table, unsigned first, Joined& joined)
{
    table.SetColDefs(first, "supplier.id", DB_DATA_TYPE_INTEGER, &joined.supplierId, MYSQL_TYPE_LONG,
                     sizeof joined.supplierId, false, false, false, true);
    BindText(table, first + 1, "supplier.companyName", joined.supplierCompany);
    table.SetColDefs(first + 2, "supplier.isSupplier", DB_DATA_TYPE_INTEGER, &joined.isSupplier, MYSQL_TYPE_SHORT,
                     sizeof joined.isSupplier, false, false, false, true);
}

wxString SelectList(const wxString& table, bool withBookPrice)
{
    wxString stmt = wxSQL::AddField(wxSQL::NewSelect(table), "books.title");
    if (withBookPrice)
        stmt = wxSQL::AddField(stmt, "books.price");
    for (const char* column : {"contacts.id", "contacts.lastName", "contacts.firstName", "contacts.companyName"})
        stmt = wxSQL::AddField(stmt, column);
    return stmt;
}

// The lines' select list, with their supplier's name read in the same statement.
wxString LinesSelectList()
{
    wxString stmt = SelectList("orderdetails", false);
    for (const char* column : {"supplier.id", "supplier.companyName", "supplier.isSupplier"})
        stmt = wxSQL::AddField(stmt, column);
    return stmt;
}

wxString WithSupplier(const wxString& from)
{
    return wxSQL::LeftJoin(from, "contacts AS supplier", "orderdetails.contacts_id", "supplier.id");
}

wxString ClientOrderStatement(int listType, const OrderItemsQuery::Filter& filter)
{
    wxString where;
    if (filter.contactId != 0)
        where = wxSQL::WhereInt(where, "orders.contacts_id", filter.contactId);
    else if (filter.orderId != 0)
        where = wxSQL::WhereInt(where, "orderdetails.co_id", filter.orderId);
    else if (!filter.isbn.empty())
        where = wxSQL::Where(where, "orderdetails.books_ISBN", filter.isbn);
    else
        return wxString();
    // Only the open-lines list hides completed orders; an order's own list shows them all.
    if (listType == OrderListType::ClientOpenLines)
        where = wxSQL::WhereInt(where, "orders.orderStatus", 0);
    where = wxSQL::Where(where, "contacts.id", "orders.contacts_id", true);
    where = wxSQL::Where(where, "orders.id", "orderdetails.co_id", true);
    where = wxSQL::Where(where, "orderdetails.books_ISBN", "books.ISBN", true);
    if (listType == OrderListType::ClientOpenLines)
        where = wxSQL::Where(where, "orderdetails.quantity", "<>", "orderdetails.deliveredQuantity", true);

    wxString stmt = wxSQL::NewFrom(LinesSelectList(), "contacts");
    for (const char* table : {"orders", "orderdetails", "books"})
        stmt = wxSQL::AddFrom(stmt, table);
    return wxSQL::NewWhere(WithSupplier(stmt), where);
}

wxString PurchaseOrderStatement(const OrderItemsQuery::Filter& filter)
{
    wxString where;
    if (!filter.isbn.empty())
        where = wxSQL::Where(where, "orderdetails.books_ISBN", filter.isbn);
    else if (filter.orderId != 0)
        where = wxSQL::WhereInt(where, "orderdetails.po_id", filter.orderId);
    else
        return wxString();
    // No status term: a completed purchase order, opened from its delivery, shows its lines.
    where = wxSQL::Where(where, "orderdetails.books_ISBN", "books.ISBN", true);
    where = wxSQL::Where(where, "orderdetails.po_id", "orders.id", true);

    wxString stmt = wxSQL::NewFrom(LinesSelectList(), "orderdetails");
    stmt = wxSQL::AddFrom(wxSQL::AddFrom(stmt, "books"), "orders");
    stmt = wxSQL::LeftJoin(stmt, "orders AS o1", "orderdetails.co_id", "o1.id");
    stmt = wxSQL::LeftJoin(stmt, "contacts", "o1.contacts_id", "contacts.id");
    return wxSQL::NewWhere(WithSupplier(stmt), where);
}

wxString PendingStatement(const OrderItemsQuery::Filter& filter)
{
    wxString where;
    if (!filter.isbn.empty())
        where = wxSQL::Where(where, "orderdetails.books_ISBN", filter.isbn);
    else if (filter.contactId != 0)
        where = wxSQL::WhereInt(where, "orderdetails.contacts_id", filter.contactId);
    else
        return wxString();
    where = wxSQL::WhereInt(where, "orderdetails.po_id", 0);
    where = wxSQL::Where(where, "orderdetails.books_ISBN", "books.ISBN", true);

    wxString stmt = wxSQL::AddFrom(wxSQL::NewFrom(LinesSelectList(), "orderdetails"), "books");
    stmt = wxSQL::LeftJoin(stmt, "orders", "orderdetails.co_id", "orders.id");
    stmt = wxSQL::LeftJoin(stmt, "contacts", "orders.contacts_id", "contacts.id");
    return wxSQL::NewWhere(WithSupplier(stmt), where);
}

wxString FormatDate(const wxDateTime& date)
{
    return date.IsValid() ? date.Format("%d-%m-%Y") : wxString();
}

wxString ContactOf(const Joined& joined, const char* none)
{
    if (joined.contactId == 0)
        return none;
    return OrderItemsQuery::ContactText(joined.contactId, GetText(joined.lastName),
                                        GetText(joined.firstName), GetText(joined.companyName));
}
} // namespace

namespace OrderItemsQuery
{
wxString Statement(int listType, const Filter& filter)
{
    switch (listType)
    {
    case OrderListType::ClientOrder:
    case OrderListType::ClientOpenLines:
        return ClientOrderStatement(listType, filter);
    case OrderListType::PurchaseOrder:
        return PurchaseOrderStatement(filter);
    case OrderListType::SupplierPending:
    case OrderListType::BookPending:
        return PendingStatement(filter);
    default:
        return wxString();
    }
}

wxString ReservesStatement(const Filter& filter)
{
    wxString where;
    if (!filter.isbn.empty())
        where = wxSQL::Where(where, "reserves.books_ISBN", filter.isbn);
    else if (filter.contactId != 0)
        where = wxSQL::WhereInt(where, "reserves.contacts_id", filter.contactId);
    else
        return wxString();
    wxString stmt = wxSQL::NewFrom(SelectList("reserves", true), "reserves");
    stmt = wxSQL::LeftJoin(stmt, "books", "reserves.books_ISBN", "books.ISBN");
    stmt = wxSQL::LeftJoin(stmt, "contacts", "reserves.contacts_id", "contacts.id");
    return wxSQL::NewWhere(stmt, where);
}

bool LoadLines(int listType, const Filter& filter, ArrayOfOrderItemRows* rows)
{
    ZAVTables tables;
    return LoadLines(tables, listType, filter, rows);
}

bool LoadLines(ZAVTables& tables, int listType, const Filter& filter, ArrayOfOrderItemRows* rows)
{
    rows->Clear();
    if (!tables.GetDb())
        return false;
    OrderDetailsTable lines(tables.GetDb(), 8);
    Joined joined;
    BindText(lines, 9, "books.title", joined.title);
    BindContact(lines, 10, joined);
    BindSupplier(lines, 14, joined);

    const wxString stmt = Statement(listType, filter);
    lines.ClearMemberVars(false);
    if (stmt.empty() || !lines.QueryBySqlStmt(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return false;
    }
    while (lines.GetNext())
    {
        OrderItemRow line;
        line.id = lines.id;
        line.supplierId = lines.contacts_id;
        line.coId = lines.co_id;
        line.poId = lines.po_id;
        line.isbn = GetText(lines.books_ISBN);
        line.title = GetText(joined.title);
        line.date = GetDate(lines.date);
        line.dateText = FormatDate(line.date);
        line.quantity = lines.quantity;
        line.deliveredQuantity = lines.deliveredQuantity;
        line.statusImage = StatusImage(line);
        // The open-lines list shows what is still to deliver, but the whole line's price.
        if (listType == OrderListType::ClientOpenLines)
            line.quantity -= lines.deliveredQuantity;
        line.price = lines.price;
        line.total = lines.price.Times(lines.quantity);
        // Named as the suppliers' value list names it; a contact that is no supplier is none.
        line.supplierName = joined.supplierId != 0 && joined.isSupplier == 1
                                ? ValueLabels::Supplier(GetText(joined.supplierCompany), joined.supplierId)
                                : wxString("[none]");
        line.clientId = joined.contactId;
        line.clientName = ContactOf(joined, "[stock]");
        rows->Add(line);
    }
    // A row that could not be fetched ends the rows early: what came before is not the list.
    if (lines.RowRefused())
    {
        rows->Clear();
        return false;
    }
    return true;
}

bool LoadReserves(const Filter& filter, ArrayOfOrderItemRows* rows)
{
    ZAVTables tables;
    return LoadReserves(tables, filter, rows);
}

bool LoadReserves(ZAVTables& tables, const Filter& filter, ArrayOfOrderItemRows* rows)
{
    rows->Clear();
    if (!tables.GetDb())
        return false;
    ReservesTable reserves(tables.GetDb(), 6);
    Joined joined;
    BindText(reserves, 10, "books.title", joined.title);
    reserves.SetColDefs(11, "books.price", &joined.bookPrice, false, false, false, true);
    BindContact(reserves, 12, joined);

    const wxString stmt = ReservesStatement(filter);
    reserves.ClearMemberVars(false);
    if (stmt.empty() || !reserves.QueryBySqlStmt(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return false;
    }
    while (reserves.GetNext())
    {
        OrderItemRow line;
        line.id = reserves.id;
        line.coId = reserves.orders_id;
        line.isbn = GetText(reserves.books_ISBN);
        line.title = GetText(joined.title);
        line.date = GetDate(reserves.date);
        line.dateText = FormatDate(line.date);
        line.quantity = reserves.quantity;
        // A held book without a price of its own sells at the catalogue price.
        line.price = !reserves.price.IsZero() ? reserves.price : joined.bookPrice;
        line.total = line.price.Times(line.quantity);
        line.clientName = ContactOf(joined, "[none]");
        rows->Add(line);
    }
    if (reserves.RowRefused())
    {
        rows->Clear();
        return false;
    }
    return true;
}

int StatusImage(const OrderItemRow& line)
{
    if (line.poId == 0)
        return 1;
    return line.deliveredQuantity == line.quantity ? 6 : 4;
}

wxString ContactText(int contactId, const wxString& lastName, const wxString& firstName,
                     const wxString& companyName)
{
    return ContactRules::LabelName(firstName, lastName, companyName) +
           wxString::Format(L" (n\u00b0 %04d)", contactId);
}
} // namespace OrderItemsQuery
