#include "data/ContactsTables.h"

#include "data/TableColumns.h"

ContactsTable::ContactsTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "contacts", WithExtraColumns(28, extraColumns))
{
    TableColumns columns(*this);
    columns.Long("id", id, true);
    columns.Short("paymentmethods_id", paymentmethods_id);
    columns.Short("contactType", contactType);
    columns.Short("isSupplier", isSupplier);
    columns.Short("isClient", isClient);
    columns.Text("accountNumber", accountNumber);
    columns.Short("orderMethod", orderMethod);
    columns.Text("companyName", companyName);
    columns.Text("contactName", contactName);
    columns.Text("email", email);
    columns.Text("website", website);
    columns.Short("usualDiscount", usualDiscount);
    columns.Text("title", title);
    columns.Text("lastName", lastName);
    columns.Text("firstName", firstName);
    columns.Text("preferredLanguage", preferredLanguage);
    columns.Decimal("deposit", deposit);
    columns.Text("cc", cc);
    columns.Date("ccExpiration", ccExpiration);
    columns.Text("ax", ax);
    columns.Date("axExpiration", axExpiration);
    columns.Short("noPublicity", noPublicity);
    columns.Short("hasOrderPending", hasOrderPending);
    columns.Text("note", note);
    columns.Text("cc_iv", cc_iv);
    columns.Text("ax_iv", ax_iv);
    columns.Long("default_addresses_id", default_addresses_id);
    columns.Long("default_phones_id", default_phones_id);
}

AddressesTable::AddressesTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "addresses", WithExtraColumns(9, extraColumns))
{
    TableColumns columns(*this);
    columns.Long("id", id, true);
    columns.Long("places_id", places_id);
    columns.Short("addresstypes_id", addresstypes_id);
    columns.Long("contacts_id", contacts_id);
    columns.Text("street1", street1);
    columns.Text("street2", street2);
    columns.Text("street3", street3);
    columns.Short("isDefault", isDefault);
    columns.Text("note", note);
}

PlacesTable::PlacesTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "places", WithExtraColumns(4, extraColumns))
{
    TableColumns columns(*this);
    columns.Long("id", id, true);
    columns.Short("countries_id", countries_id);
    columns.Text("place", place);
    columns.Text("postcode", postcode);
}

PhonesTable::PhonesTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "phones", WithExtraColumns(6, extraColumns))
{
    TableColumns columns(*this);
    columns.Long("id", id, true);
    columns.Short("phonetypes_id", phonetypes_id);
    columns.Long("contacts_id", contacts_id);
    columns.Text("phoneNumber", phoneNumber);
    columns.Short("isDefault", isDefault);
    columns.Text("note", note);
}
