#include "catalogue/ContactSearch.h"

#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/ValueTables.h"
#include "data/ZAVTables.h"
#include "data/wxSQL.h"

#include <wx/log.h>

#include <vector>

namespace
{
constexpr unsigned kContactColumns = 28;

wxString Grouped(const wxString& condition)
{
    return wxString::Format("%s GROUP BY %s", condition, "contacts.id");
}

template <size_t N>
void BindText(mysqlTable& table, unsigned index, const char* column, char (&buffer)[N])
{
    table.SetColDefs(index, column, DB_DATA_TYPE_TEXT, buffer, MYSQL_TYPE_VAR_STRING, N, false,
                     false, false, true);
}

// The first text column of a one-row lookup, or "" when nothing came back.
wxString LookUp(mysqlTable& table, const wxString& stmt, const char* buffer)
{
    if (!table.QueryBySqlStmt(stmt) || !table.GetNext())
        return wxString();
    return GetText(buffer);
}

wxString SelectFrom(const wxString& table)
{
    return wxSQL::NewFrom(wxSQL::NewSelect(table), table);
}

// From places on to the contacts whose addresses are there.
wxString JoinAddressContacts(const wxString& stmt)
{
    const wxString joined = wxSQL::LeftJoin(stmt, "addresses", "places.id", "addresses.places_id");
    return wxSQL::LeftJoin(joined, "contacts", "addresses.contacts_id", "contacts.id");
}

// Keeps the contact's default row of "addresses" or "phones".
wxString WhereDefaultOf(const wxString& stmt, const wxString& table, int contactId)
{
    wxString where = wxSQL::WhereInt(wxString(), table + ".contacts_id", contactId);
    where = wxSQL::WhereInt(where, table + ".isDefault", 1);
    return wxSQL::NewWhere(stmt, where);
}

wxString DefaultPostcode(PlacesTable& places, int contactId)
{
    const wxString stmt = JoinAddressContacts(SelectFrom("places"));
    places.ClearMemberVars();
    return LookUp(places, WhereDefaultOf(stmt, "addresses", contactId), places.postcode);
}

wxString DefaultCountry(CountriesTable& countries, int contactId)
{
    wxString stmt = SelectFrom("countries");
    stmt = wxSQL::LeftJoin(stmt, "places", "countries.id", "places.countries_id");
    stmt = JoinAddressContacts(stmt);
    countries.ClearMemberVars();
    return LookUp(countries, WhereDefaultOf(stmt, "addresses", contactId), countries.name);
}

wxString DefaultPhone(PhonesTable& phones, int contactId)
{
    const wxString stmt =
        wxSQL::LeftJoin(SelectFrom("phones"), "contacts", "phones.contacts_id", "contacts.id");
    phones.ClearMemberVars();
    return LookUp(phones, WhereDefaultOf(stmt, "phones", contactId), phones.phoneNumber);
}

// The joined address or phone of a listed contact is any one of its: the default one's value
// replaces it, when there is one. Contacts without any are not looked up.
template <typename LookUpDefault>
void PreferDefault(wxString& shown, LookUpDefault lookUp)
{
    if (shown.empty())
        return;
    const wxString ofDefault = lookUp();
    if (!ofDefault.empty())
        shown = ofDefault;
}

// False, with the statement logged, when the search failed.
bool QueryContacts(ContactsTable& contacts, const wxString& stmt)
{
    contacts.ClearMemberVars();
    if (contacts.QueryBySqlStmt(stmt))
        return true;
    wxLogWarning("Error executing SQL Query : %s", stmt);
    return false;
}

bool HasPendingLines(OrderDetailsTable& lines, int supplierId)
{
    const wxString stmt = SelectFrom("orderdetails");
    wxString where = wxSQL::WhereInt(wxString(), "orderdetails.contacts_id", supplierId);
    where = wxSQL::WhereInt(where, "orderdetails.po_id", 0);
    lines.ClearMemberVars();
    return lines.QueryBySqlStmt(wxSQL::NewWhere(stmt, where)) && lines.GetNext();
}

// The searched contacts with their phones and the places of their addresses, whose columns
// the conditions may name.
wxString FromContactsToPlaces(const wxString& stmt)
{
    wxString joined = wxSQL::NewFrom(stmt, "contacts");
    joined = wxSQL::LeftJoin(joined, "phones", "contacts.id", "phones.contacts_id");
    joined = wxSQL::LeftJoin(joined, "addresses", "contacts.id", "addresses.contacts_id");
    return wxSQL::LeftJoin(joined, "places", "addresses.places_id", "places.id");
}

wxString Finish(wxString stmt, const wxString& condition, const wxString& order)
{
    if (!condition.empty())
        stmt = wxSQL::NewWhere(stmt, condition);
    if (!order.empty())
        stmt = wxSQL::NewOrder(stmt, order);
    return stmt;
}
} // namespace

namespace ContactSearch
{
wxString ClientCondition(const ClientCriteria& criteria)
{
    wxString condition = wxSQL::WhereInt(wxString(), "contacts.isClient", 1);
    condition = wxSQL::Where(condition, "contacts.id", criteria.number);
    condition = wxSQL::WhereLike(condition, "contacts.lastName", criteria.lastName);
    condition = wxSQL::WhereLike(condition, "contacts.firstName", criteria.firstName);
    condition = wxSQL::WhereLike(condition, "places.postcode", criteria.postcode);
    condition = wxSQL::WhereLike(condition, "places.place", criteria.place);
    condition = wxSQL::WhereLike(condition, "phones.phoneNumber", criteria.phone);
    condition = wxSQL::WhereLike(condition, "contacts.email", criteria.email);
    condition = wxSQL::WhereLike(condition, "contacts.companyName", criteria.company);
    return Grouped(condition);
}

wxString SupplierCondition(const SupplierCriteria& criteria)
{
    wxString condition = wxSQL::WhereInt(wxString(), "contacts.isSupplier", 1);
    condition = wxSQL::Where(condition, "contacts.id", criteria.number);
    condition = wxSQL::WhereLike(condition, "contacts.companyName", criteria.company);
    condition = wxSQL::WhereLike(condition, "contacts.accountNumber", criteria.account);
    condition = wxSQL::WhereLike(condition, "countries.name", criteria.country);
    condition = wxSQL::WhereLike(condition, "phones.phoneNumber", criteria.phone);
    condition = wxSQL::WhereLike(condition, "contacts.email", criteria.email);
    return Grouped(condition);
}

wxString ClientStatement(const wxString& condition, const wxString& order)
{
    wxString stmt = wxSQL::NewSelect("contacts");
    stmt = wxSQL::AddField(stmt, "places.postcode");
    stmt = wxSQL::AddField(stmt, "addresses.isDefault");
    stmt = wxSQL::AddField(stmt, "researches.id");
    stmt = wxSQL::AddField(stmt, "reserves.id");
    stmt = FromContactsToPlaces(stmt);
    stmt = wxSQL::LeftJoin(stmt, "researches", "contacts.id", "researches.contacts_id");
    stmt = wxSQL::LeftJoin(stmt, "reserves", "contacts.id", "reserves.contacts_id");
    return Finish(stmt, condition, order);
}

wxString SupplierStatement(const wxString& condition, const wxString& order)
{
    wxString stmt = wxSQL::NewSelect("contacts");
    stmt = wxSQL::AddField(stmt, "phones.phoneNumber");
    stmt = wxSQL::AddField(stmt, "countries.name");
    stmt = FromContactsToPlaces(stmt);
    stmt = wxSQL::LeftJoin(stmt, "countries", "places.countries_id", "countries.id");
    return Finish(stmt, condition, order);
}

bool LoadClients(const wxString& condition, const wxString& order, ArrayOfContactRows* rows)
{
    rows->Clear();
    ZAVTables tables;
    if (!tables.GetDb() || !tables.m_places)
        return false;

    char postcode[TextBytes(63)] = {};
    unsigned short isDefault = 0;
    int researchId = 0;
    int reserveId = 0;
    ContactsTable contacts(tables.GetDb(), 4);
    BindText(contacts, kContactColumns, "places.postcode", postcode);
    contacts.SetColDefs(kContactColumns + 1, "addresses.isDefault", DB_DATA_TYPE_INTEGER, &isDefault,
                        MYSQL_TYPE_SHORT, sizeof isDefault, false, false, false, true);
    contacts.SetColDefs(kContactColumns + 2, "researches.id", DB_DATA_TYPE_INTEGER, &researchId,
                        MYSQL_TYPE_LONG, sizeof researchId, false, false, false, true);
    contacts.SetColDefs(kContactColumns + 3, "reserves.id", DB_DATA_TYPE_INTEGER, &reserveId,
                        MYSQL_TYPE_LONG, sizeof reserveId, false, false, false, true);

    if (!QueryContacts(contacts, ClientStatement(condition, order)))
        return true;
    // Only a client whose joined address is not the default one costs a second statement.
    std::vector<bool> joinedIsDefault;
    while (contacts.GetNext())
    {
        ContactRow row;
        row.id = contacts.id;
        row.contactType = contacts.contactType;
        row.title = GetText(contacts.title);
        row.lastName = GetText(contacts.lastName);
        row.firstName = GetText(contacts.firstName);
        row.companyName = GetText(contacts.companyName);
        row.postcode = GetText(postcode);
        row.email = GetText(contacts.email);
        row.noPublicity = contacts.noPublicity != 0;
        row.note = GetText(contacts.note);
        row.flags = (researchId != 0 ? 2 : 0) | (contacts.hasOrderPending != 0 ? 4 : 0) |
                    (reserveId != 0 ? 8 : 0);
        rows->Add(row);
        joinedIsDefault.push_back(isDefault != 0);
        contacts.ClearMemberVars();
        isDefault = 0;
    }
    for (size_t i = 0; i < rows->GetCount(); ++i)
    {
        ContactRow& row = (*rows)[i];
        if (!joinedIsDefault[i])
            PreferDefault(row.postcode, [&] { return DefaultPostcode(*tables.m_places, row.id); });
    }
    return true;
}

bool LoadSuppliers(const wxString& condition, const wxString& order, ArrayOfContactRows* rows)
{
    rows->Clear();
    ZAVTables tables;
    if (!tables.GetDb() || !tables.m_countries || !tables.m_phones || !tables.m_orderDetails)
        return false;

    char phone[TextBytes(63)] = {};
    char country[TextBytes(63)] = {};
    ContactsTable contacts(tables.GetDb(), 2);
    BindText(contacts, kContactColumns, "phones.phoneNumber", phone);
    BindText(contacts, kContactColumns + 1, "countries.name", country);

    if (!QueryContacts(contacts, SupplierStatement(condition, order)))
        return true;
    while (contacts.GetNext())
    {
        ContactRow row;
        row.id = contacts.id;
        row.companyName = GetText(contacts.companyName);
        row.accountNumber = GetText(contacts.accountNumber);
        row.country = GetText(country);
        row.phone = GetText(phone);
        row.email = GetText(contacts.email);
        row.flags = contacts.hasOrderPending != 0 ? 4 : 0;
        rows->Add(row);
        contacts.ClearMemberVars();
    }
    for (size_t i = 0; i < rows->GetCount(); ++i)
    {
        ContactRow& row = (*rows)[i];
        PreferDefault(row.country, [&] { return DefaultCountry(*tables.m_countries, row.id); });
        PreferDefault(row.phone, [&] { return DefaultPhone(*tables.m_phones, row.id); });
        if (HasPendingLines(*tables.m_orderDetails, row.id))
            row.flags |= 2;
    }
    return true;
}

int CompareStatus(int firstFlags, int secondFlags, int chosenBit)
{
    const int statusBits = 2 | 4 | 8;
    const bool firstFlagged = (firstFlags & statusBits) != 0;
    const bool secondFlagged = (secondFlags & statusBits) != 0;
    if (firstFlagged != secondFlagged)
        return firstFlagged ? -1 : 1;
    if (!firstFlagged)
        return 0;
    const bool firstChosen = (firstFlags & chosenBit) != 0;
    const bool secondChosen = (secondFlags & chosenBit) != 0;
    if (firstChosen == secondChosen)
        return 0;
    return firstChosen ? -1 : 1;
}
} // namespace ContactSearch
