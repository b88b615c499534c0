#include "catalogue/ContactSearch.h"

#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/ValueTables.h"
#include "data/ZAVTables.h"
#include "data/wxSQL.h"

#include <wx/log.h>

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

wxString DefaultPostcode(PlacesTable& places, int contactId)
{
    wxString stmt = wxSQL::NewSelect("places");
    stmt = wxSQL::NewFrom(stmt, "places");
    stmt = wxSQL::LeftJoin(stmt, "addresses", "places.id", "addresses.places_id");
    stmt = wxSQL::LeftJoin(stmt, "contacts", "addresses.contacts_id", "contacts.id");
    wxString where = wxSQL::WhereInt(wxString(), "addresses.contacts_id", contactId);
    where = wxSQL::WhereInt(where, "addresses.isDefault", 1);
    places.ClearMemberVars();
    return LookUp(places, wxSQL::NewWhere(stmt, where), places.postcode);
}

wxString DefaultCountry(CountriesTable& countries, int contactId)
{
    wxString stmt = wxSQL::NewSelect("countries");
    stmt = wxSQL::NewFrom(stmt, "countries");
    stmt = wxSQL::LeftJoin(stmt, "places", "countries.id", "places.countries_id");
    stmt = wxSQL::LeftJoin(stmt, "addresses", "places.id", "addresses.places_id");
    stmt = wxSQL::LeftJoin(stmt, "contacts", "addresses.contacts_id", "contacts.id");
    wxString where = wxSQL::WhereInt(wxString(), "addresses.contacts_id", contactId);
    where = wxSQL::WhereInt(where, "addresses.isDefault", 1);
    countries.ClearMemberVars();
    return LookUp(countries, wxSQL::NewWhere(stmt, where), countries.name);
}

wxString DefaultPhone(PhonesTable& phones, int contactId)
{
    wxString stmt = wxSQL::NewSelect("phones");
    stmt = wxSQL::NewFrom(stmt, "phones");
    stmt = wxSQL::LeftJoin(stmt, "contacts", "phones.contacts_id", "contacts.id");
    wxString where = wxSQL::WhereInt(wxString(), "phones.contacts_id", contactId);
    where = wxSQL::WhereInt(where, "phones.isDefault", 1);
    phones.ClearMemberVars();
    return LookUp(phones, wxSQL::NewWhere(stmt, where), phones.phoneNumber);
}

bool HasPendingLines(OrderDetailsTable& lines, int supplierId)
{
    wxString stmt = wxSQL::NewSelect("orderdetails");
    stmt = wxSQL::NewFrom(stmt, "orderdetails");
    wxString where = wxSQL::WhereInt(wxString(), "orderdetails.contacts_id", supplierId);
    where = wxSQL::WhereInt(where, "orderdetails.po_id", 0);
    lines.ClearMemberVars();
    return lines.QueryBySqlStmt(wxSQL::NewWhere(stmt, where)) && lines.GetNext();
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
    stmt = wxSQL::NewFrom(stmt, "contacts");
    stmt = wxSQL::LeftJoin(stmt, "phones", "contacts.id", "phones.contacts_id");
    stmt = wxSQL::LeftJoin(stmt, "addresses", "contacts.id", "addresses.contacts_id");
    stmt = wxSQL::LeftJoin(stmt, "places", "addresses.places_id", "places.id");
    stmt = wxSQL::LeftJoin(stmt, "researches", "contacts.id", "researches.contacts_id");
    stmt = wxSQL::LeftJoin(stmt, "reserves", "contacts.id", "reserves.contacts_id");
    return Finish(stmt, condition, order);
}

wxString SupplierStatement(const wxString& condition, const wxString& order)
{
    wxString stmt = wxSQL::NewSelect("contacts");
    stmt = wxSQL::AddField(stmt, "phones.phoneNumber");
    stmt = wxSQL::AddField(stmt, "countries.name");
    stmt = wxSQL::NewFrom(stmt, "contacts");
    stmt = wxSQL::LeftJoin(stmt, "phones", "contacts.id", "phones.contacts_id");
    stmt = wxSQL::LeftJoin(stmt, "addresses", "contacts.id", "addresses.contacts_id");
    stmt = wxSQL::LeftJoin(stmt, "places", "addresses.places_id", "places.id");
    stmt = wxSQL::LeftJoin(stmt, "countries", "places.countries_id", "countries.id");
    return Finish(stmt, condition, order);
}

bool LoadClients(const wxString& condition, const wxString& order, ArrayOfContactRows* rows)
{
    rows->Clear();
    ZAVTables tables;
    if (!tables.GetDb() || !tables.m_places)
        return false;

    char postcode[64] = {};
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

    const wxString stmt = ClientStatement(condition, order);
    contacts.ClearMemberVars();
    if (!contacts.QueryBySqlStmt(stmt))
    {
        wxLogWarning("Error executing SQL Query : %s", stmt);
        return true;
    }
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
        contacts.ClearMemberVars();
    }
    // The joined address is any one of the client's: show the default one's postcode.
    for (size_t i = 0; i < rows->GetCount(); ++i)
    {
        ContactRow& row = (*rows)[i];
        if (row.postcode.empty())
            continue;
        const wxString postcodeOfDefault = DefaultPostcode(*tables.m_places, row.id);
        if (!postcodeOfDefault.empty())
            row.postcode = postcodeOfDefault;
    }
    return true;
}

bool LoadSuppliers(const wxString& condition, const wxString& order, ArrayOfContactRows* rows)
{
    rows->Clear();
    ZAVTables tables;
    if (!tables.GetDb() || !tables.m_countries || !tables.m_phones || !tables.m_orderDetails)
        return false;

    char phone[64] = {};
    char country[64] = {};
    ContactsTable contacts(tables.GetDb(), 2);
    BindText(contacts, kContactColumns, "phones.phoneNumber", phone);
    BindText(contacts, kContactColumns + 1, "countries.name", country);

    const wxString stmt = SupplierStatement(condition, order);
    contacts.ClearMemberVars();
    if (!contacts.QueryBySqlStmt(stmt))
    {
        wxLogWarning("Error executing SQL Query : %s", stmt);
        return true;
    }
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
    // The joined address and phone are any of the supplier's: show the default ones.
    for (size_t i = 0; i < rows->GetCount(); ++i)
    {
        ContactRow& row = (*rows)[i];
        if (!row.country.empty())
        {
            const wxString defaultCountry = DefaultCountry(*tables.m_countries, row.id);
            if (!defaultCountry.empty())
                row.country = defaultCountry;
        }
        if (!row.phone.empty())
        {
            const wxString defaultPhone = DefaultPhone(*tables.m_phones, row.id);
            if (!defaultPhone.empty())
                row.phone = defaultPhone;
        }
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
