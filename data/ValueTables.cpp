#include "data/ValueTables.h"

#include "data/TableColumns.h"

namespace
{
// The shape most value tables share: id, name, isDefault.
template <class Table>
void DefineNamedValue(Table& table)
{
    TableColumns columns(table);
    columns.Short("id", table.id, true);
    columns.Text("name", table.name);
    columns.Short("isDefault", table.isDefault);
}
} // namespace

CategoriesTable::CategoriesTable(mysqlDb* db) : mysqlTable(db, "categories", 3)
{
    DefineNamedValue(*this);
}

DisplayCategoriesTable::DisplayCategoriesTable(mysqlDb* db)
    : mysqlTable(db, "displaycategories", 3)
{
    DefineNamedValue(*this);
}

BindingsTable::BindingsTable(mysqlDb* db) : mysqlTable(db, "bindings", 3)
{
    DefineNamedValue(*this);
}

PublishersTable::PublishersTable(mysqlDb* db) : mysqlTable(db, "publishers", 3)
{
    DefineNamedValue(*this);
}

AuthorTypesTable::AuthorTypesTable(mysqlDb* db) : mysqlTable(db, "authortypes", 3)
{
    DefineNamedValue(*this);
}

OrdertreatmentsTable::OrdertreatmentsTable(mysqlDb* db) : mysqlTable(db, "ordertreatments", 3)
{
    DefineNamedValue(*this);
}

PaymentmethodsTable::PaymentmethodsTable(mysqlDb* db) : mysqlTable(db, "paymentmethods", 3)
{
    DefineNamedValue(*this);
}

CountriesTable::CountriesTable(mysqlDb* db) : mysqlTable(db, "countries", 3)
{
    DefineNamedValue(*this);
}

AddressTypesTable::AddressTypesTable(mysqlDb* db) : mysqlTable(db, "addresstypes", 4)
{
    TableColumns columns(*this);
    columns.Short("id", id, true);
    columns.Text("name", name);
    columns.Short("supplierAddressType", supplierAddressType);
    columns.Short("isDefault", isDefault);
}

PhoneTypesTable::PhoneTypesTable(mysqlDb* db) : mysqlTable(db, "phonetypes", 4)
{
    TableColumns columns(*this);
    columns.Short("id", id, true);
    columns.Text("name", name);
    columns.Short("supplierPhoneType", supplierPhoneType);
    columns.Short("isDefault", isDefault);
}

VatratesTable::VatratesTable(mysqlDb* db) : mysqlTable(db, "vatrates", 3)
{
    TableColumns columns(*this);
    columns.Short("id", id, true);
    columns.Decimal("rate", rate);
    columns.Short("isDefault", isDefault);
}
