#include "till/TillClient.h"

#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/ZAVTables.h"
#include "deliveries/CheckInRow.h"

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
    CheckInRow row;
    row.clientId = clientId;
    const ReadOutcome read = row.LoadAddrData(addressId, defaultOnly);
    if (!read.IsRead())
        return read;
    TillAddress address;
    address.id = row.addressRead;
    address.street1 = row.street1;
    address.street2 = row.street2;
    address.street3 = row.street3;
    address.postcode = row.postcode;
    address.place = row.place;
    address.country = row.country;
    return address;
}
} // namespace TillClientStore
