#include "data/SalesTables.h"

#include "data/TableColumns.h"

SalesTable::SalesTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "sales", WithExtraColumns(7, extraColumns))
{
    TableColumns columns(*this);
    columns.Long("id", id, true);
    columns.Long("contacts_id", contacts_id);
    columns.Whole("invoices_id", invoices_id);
    columns.Text("books_ISBN", books_ISBN);
    columns.Date("date", date);
    columns.Short("quantity", quantity);
    columns.Decimal("totalPrice", totalPrice);
}

InvoicesTable::InvoicesTable(mysqlDb* db) : mysqlTable(db, "invoices", 4)
{
    TableColumns columns(*this);
    columns.Whole("id", id, true);
    columns.Date("date", date);
    columns.Short("isComplete", isComplete);
    columns.Text("note", note);
}

ReservesTable::ReservesTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "reserves", WithExtraColumns(10, extraColumns))
{
    TableColumns columns(*this);
    columns.Long("id", id, true);
    columns.Long("orders_id", orders_id);
    columns.Long("deliveries_id", deliveries_id);
    columns.Text("books_ISBN", books_ISBN);
    columns.Long("contacts_id", contacts_id);
    columns.Date("date", date);
    columns.Short("quantity", quantity);
    columns.Short("damagedQuantity", damagedQuantity);
    columns.Decimal("price", price);
    columns.Text("note", note);
}

DaysalesTable::DaysalesTable(mysqlDb* db) : mysqlTable(db, "daysales", 3)
{
    TableColumns columns(*this);
    columns.Date("date", date, true);
    columns.Short("paymentType", paymentType, true);
    columns.Decimal("total", total);
}

DayvatsTable::DayvatsTable(mysqlDb* db) : mysqlTable(db, "dayvats", 3)
{
    TableColumns columns(*this);
    columns.Date("date", date, true);
    columns.Decimal("vatrate", vatrate, true);
    columns.Decimal("total", total);
}
