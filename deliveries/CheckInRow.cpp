#include "deliveries/CheckInRow.h"

#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/ValueTables.h"
#include "data/ZAVTables.h"
#include "data/wxSQL.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <memory>

CheckInRow::CheckInRow() : date(wxDateTime::Today())
{
}

ReadOutcome CheckInRow::LoadContactName(ZAVTables* tables)
{
    if (clientId == 0)
        return ReadOutcome::NotFound();
    if (tables)
        return ReadContactName(*tables);
    ZAVTables own;
    return ReadContactName(own);
}

ReadOutcome CheckInRow::ReadContactName(ZAVTables& tables)
{
    ContactsTable* contacts = tables.m_contacts.get();
    if (!contacts)
        return ReadOutcome::UnreadOn(tables.GetDb());
    contacts->ClearMemberVars();
    contacts->id = clientId;
    // A read that failed found nothing: the record is not "not found".
    if (!contacts->QueryOnKeyFields())
        return ReadOutcome::UnreadOn(contacts->GetDb());
    if (!contacts->GetNext())
    {
        // A row that was there but could not be read was told as such.
        if (contacts->RowRefused())
            return ReadOutcome::Unread(_("a value of it could not be read"));
        wxLogWarning("Record not found in the database");
        return ReadOutcome::NotFound();
    }

    const wxString firstName = GetText(contacts->firstName);
    wxString name;
    if (!firstName.empty())
        name << firstName << " ";
    name << GetText(contacts->lastName) << GetText(contacts->companyName);
    clientName = name;

    const wxString title = GetText(contacts->title);
    if (!title.empty())
        clientTitle = title;
    return ReadOutcome::Read();
}

ReadOutcome CheckInRow::LoadAddrData(int addressId, bool defaultOnly, ZAVTables* tables)
{
    if (clientId == 0)
        return ReadOutcome::NotFound();
    if (tables)
        return ReadAddress(addressId, defaultOnly, *tables);
    ZAVTables own;
    return ReadAddress(addressId, defaultOnly, own);
}

ReadOutcome CheckInRow::ReadAddress(int addressId, bool defaultOnly, ZAVTables& tables)
{
    PlacesTable* places = tables.m_places.get();
    CountriesTable* countries = tables.m_countries.get();
    if (!places || !countries || !tables.GetDb())
        return ReadOutcome::UnreadOn(tables.GetDb());

    // The joined place and country land in the unit of work's own row buffers.
    auto addresses = std::make_unique<AddressesTable>(tables.GetDb(), 3);
    const unsigned base = addresses->GetNumCols() - 3;
    addresses->SetColDefs(base, "places.postcode", DB_DATA_TYPE_TEXT, places->postcode,
                          MYSQL_TYPE_VAR_STRING, sizeof(places->postcode), false, false, false, true);
    addresses->SetColDefs(base + 1, "places.place", DB_DATA_TYPE_TEXT, places->place,
                          MYSQL_TYPE_VAR_STRING, sizeof(places->place), false, false, false, true);
    addresses->SetColDefs(base + 2, "countries.name", DB_DATA_TYPE_TEXT, countries->name,
                          MYSQL_TYPE_VAR_STRING, sizeof(countries->name), false, false, false, true);

    wxString where;
    if (addressId != 0)
        where = wxSQL::WhereInt(where, "addresses.id", addressId);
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
    const wxString joins = wxSQL::LeftJoin(
        wxSQL::LeftJoin("addresses", "places", "addresses.places_id", "places.id"), "countries",
        "places.countries_id", "countries.id");
    stmt = wxSQL::NewWhere(wxSQL::NewFrom(stmt, joins), where);

    places->ClearMemberVars();
    countries->ClearMemberVars();
    if (!addresses->QueryBySqlStmt(stmt))
        return ReadOutcome::UnreadOn(tables.GetDb());
    if (addresses->GetNext())
    {
        street1 = GetText(addresses->street1);
        street2 = GetText(addresses->street2);
        street3 = GetText(addresses->street3);
        postcode = GetText(places->postcode);
        place = GetText(places->place);
        country = GetText(countries->name);
        addressRead = addresses->id;
        return ReadOutcome::Read();
    }
    if (addresses->RowRefused())
        return ReadOutcome::Unread(_("a value of it could not be read"));
    // A contact without a default address still has an address to print.
    if (addressId == 0 && defaultOnly)
    {
        addresses.reset();
        return ReadAddress(0, false, tables);
    }
    return ReadOutcome::NotFound();
}
