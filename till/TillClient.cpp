#include "till/TillClient.h"

#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/ZAVTables.h"
#include "data/wxSQL.h"

namespace
{
// What GetNext's false says: no row, or a row that could not be read.
ReadOutcome NoRow(const mysqlTable& table, const mysqlDb* db)
{
    return table.RowRefused() ? ReadOutcome::UnreadOn(db) : ReadOutcome::NotFound();
}
} // namespace

namespace TillClientStore
{
ReadValue<TillClient> ReadClient(int clientId)
{
    ZAVTables tables;
    ContactsTable* contacts = tables.m_contacts.get();
    if (!contacts)
        return ReadOutcome::UnreadOn(tables.GetDb());
    contacts->ClearMemberVars();
    contacts->id = clientId;
    if (!contacts->QueryOnKeyFields())
        return ReadOutcome::UnreadOn(tables.GetDb());
    if (!contacts->GetNext())
        return NoRow(*contacts, tables.GetDb());
    TillClient client;
    client.title = GetText(contacts->title);
    client.name = GetText(contacts->firstName);
    if (!client.name.empty())
        client.name += " ";
    client.name += GetText(contacts->lastName);
    client.name += GetText(contacts->companyName);
    client.discount = contacts->usualDiscount;
    client.deposit = contacts->deposit;
    return client;
}

ReadValue<TillAddress> ReadAddress(int clientId, int addressId, bool defaultOnly)
{
    ZAVTables tables;
    if (!tables.m_addresses)
        return ReadOutcome::UnreadOn(tables.GetDb());
    AddressesTable addresses(tables.m_addresses->GetDb(), 3);
    char postcode[TextBytes(63)] = {};
    char place[TextBytes(255)] = {};
    char country[TextBytes(63)] = {};
    const unsigned base = addresses.GetNumCols() - 3;
    addresses.SetColDefs(base, "places.postcode", DB_DATA_TYPE_TEXT, postcode, MYSQL_TYPE_VAR_STRING,
                         sizeof postcode, false, false, false, true);
    addresses.SetColDefs(base + 1, "places.place", DB_DATA_TYPE_TEXT, place, MYSQL_TYPE_VAR_STRING, sizeof place,
                         false, false, false, true);
    addresses.SetColDefs(base + 2, "countries.name", DB_DATA_TYPE_TEXT, country, MYSQL_TYPE_VAR_STRING,
                         sizeof country, false, false, false, true);

    wxString where;
    if (addressId != 0)
    {
        where = wxSQL::WhereInt(where, "addresses.id", addressId);
    }
    else
    {
        where = wxSQL::WhereInt(where, "addresses.contacts_id", clientId);
        if (defaultOnly)
            where = wxSQL::WhereInt(where, "addresses.isDefault", 1);
    }
    wxString stmt = wxSQL::NewSelect("addresses");
    stmt = wxSQL::AddField(stmt, "places.postcode");
    stmt = wxSQL::AddField(stmt, "places.place");
    stmt = wxSQL::AddField(stmt, "countries.name");
    wxString from = wxSQL::LeftJoin("addresses", "places", "places.id", "addresses.places_id");
    from = wxSQL::LeftJoin(from, "countries", "countries.id", "places.countries_id");
    stmt = wxSQL::NewWhere(wxSQL::NewFrom(stmt, from), where);

    addresses.ClearMemberVars();
    if (!addresses.QueryBySqlStmt(stmt))
        return ReadOutcome::UnreadOn(tables.GetDb());
    if (!addresses.GetNext())
        return NoRow(addresses, tables.GetDb());
    TillAddress address;
    address.id = addresses.id;
    address.street1 = GetText(addresses.street1);
    address.street2 = GetText(addresses.street2);
    address.street3 = GetText(addresses.street3);
    address.postcode = GetText(postcode);
    address.place = GetText(place);
    address.country = GetText(country);
    return address;
}
} // namespace TillClientStore
