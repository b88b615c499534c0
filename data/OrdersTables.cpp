#include "data/OrdersTables.h"

#include "data/TableColumns.h"

OrdersTable::OrdersTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "orders", WithExtraColumns(9, extraColumns))
{
    TableColumns columns(*this);
    columns.Long("id", id, true);
    columns.Long("contacts_id", contacts_id);
    columns.Short("ordertreatments_id", ordertreatments_id);
    columns.Long("ship_addresses_id", ship_addresses_id);
    columns.Long("bill_addresses_id", bill_addresses_id);
    columns.Date("date", date);
    columns.Text("clientOrderRef", clientOrderRef);
    columns.Short("orderStatus", orderStatus);
    columns.Text("note", note);
}

OrderDetailsTable::OrderDetailsTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "orderdetails", WithExtraColumns(9, extraColumns))
{
    TableColumns columns(*this);
    columns.Long("id", id, true);
    columns.Long("contacts_id", contacts_id);
    columns.Long("co_id", co_id);
    columns.Long("po_id", po_id);
    columns.Text("books_ISBN", books_ISBN);
    columns.Date("date", date);
    columns.Short("quantity", quantity);
    columns.Short("deliveredQuantity", deliveredQuantity);
    columns.Decimal("price", price);
}

ResearchesTable::ResearchesTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "researches", WithExtraColumns(5, extraColumns))
{
    note[0] = '\0';
    TableColumns columns(*this);
    columns.Long("id", id, true);
    columns.Long("contacts_id", contacts_id);
    columns.DateTime("date", date);
    columns.Text("note", note);
    columns.Text("nickname", nickname);
}

DeliveriesTable::DeliveriesTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "deliveries", WithExtraColumns(8, extraColumns))
{
    TableColumns columns(*this);
    columns.Long("id", id, true);
    columns.Long("contacts_id", contacts_id);
    columns.Date("date", date);
    columns.Short("deliveryTime", deliveryTime);
    columns.Text("invoiceNumber", invoiceNumber);
    columns.Short("quantity", quantity);
    columns.Short("invoicedLines", invoicedLines);
    columns.Short("deliveryStatus", deliveryStatus);
}

DeliveryHasBookTable::DeliveryHasBookTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "delivery_has_book", WithExtraColumns(4, extraColumns))
{
    TableColumns columns(*this);
    columns.Long("deliveries_id", deliveries_id, true);
    columns.Text("books_ISBN", books_ISBN, true);
    columns.Short("quantity", quantity);
    columns.Short("notInvoicedQty", notInvoicedQty);
}

DeliveryHasOrderTable::DeliveryHasOrderTable(mysqlDb* db) : mysqlTable(db, "delivery_has_order", 2)
{
    TableColumns columns(*this);
    columns.Long("deliveries_id", deliveries_id, true);
    columns.Long("orders_id", orders_id, true);
}

ClaimsTable::ClaimsTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "claims", WithExtraColumns(6, extraColumns))
{
    TableColumns columns(*this);
    columns.Long("id", id, true);
    columns.Long("deliveries_id", deliveries_id);
    columns.Text("ISBN", ISBN);
    columns.Text("title", title);
    columns.Short("quantity", quantity);
    columns.Text("claim", claim);
}
