#include "catalogue/ContactSearch.h"

#include "data/ConnectionSource.h"
#include "data/ResultStream.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/log.h>

namespace
{
// "contacts.id IN (...)" of the contacts one of whose rows in a table meets the condition;
// empty when the condition is.
wxString AnyOf(const wxString& from, const wxString& contactColumn, const wxString& where)
{
    if (where.empty())
        return wxString();
    return "contacts.id IN (SELECT " + contactColumn + " FROM " + from + " WHERE " + where + ")";
}

const char* const kAddressPlaces = "addresses JOIN places ON addresses.places_id = places.id";

// The value of the contact's default address or phone, or else of one of them; NULL when it
// has none. The index on (contacts_id, isDefault) finds it without reading others' rows.
wxString OfDefault(const wxString& value, const wxString& from, const wxString& table)
{
    return "(SELECT " + value + " FROM " + from + " WHERE " + table + ".contacts_id = contacts.id ORDER BY " +
           table + ".isDefault DESC, " + table + ".id LIMIT 1)";
}

wxString Exists(const wxString& table, const wxString& where)
{
    return "EXISTS (SELECT 1 FROM " + table + " WHERE " + where + ")";
}

wxString Finish(wxString stmt, const wxString& condition, const wxString& order)
{
    stmt = wxSQL::NewFrom(stmt, "contacts");
    if (!condition.empty())
        stmt = wxSQL::NewWhere(stmt, condition);
    if (!order.empty())
        stmt = wxSQL::NewOrder(stmt, order);
    return stmt;
}

using RowReader = void (*)(const ResultStream& result, ContactRow* row);

ReadOutcome LoadRows(mysqlDb* db, const wxString& stmt, RowReader read, ArrayOfContactRows* rows)
{
    rows->Clear();
    if (!db)
        return ReadOutcome::UnreadOn(nullptr);
    ResultStream result(db);
    if (result.Run(stmt))
    {
        while (result.Next())
        {
            auto row = rows->NewRow();
            read(result, row.get());
            rows->Add(std::move(row));
        }
        if (!result.Failed())
            return ReadOutcome::Read();
        rows->Clear();
    }
    LogSqlFailure("Error executing SQL Query : %s", stmt);
    return ReadOutcome::UnreadOn(db);
}

// The row's texts straight from the server's bytes: the columns of `result` that hold each
// field (-1 for a field the list does not show).
void ReadTexts(const ResultStream& result, const int (&columns)[ContactRow::FieldCount], ContactRow* row)
{
    const char* bytes[ContactRow::FieldCount];
    std::size_t lengths[ContactRow::FieldCount];
    for (int field = 0; field < ContactRow::FieldCount; ++field)
    {
        const bool shown = columns[field] >= 0;
        bytes[field] = shown ? result.Bytes(static_cast<unsigned>(columns[field])) : nullptr;
        lengths[field] = shown ? result.Length(static_cast<unsigned>(columns[field])) : 0;
    }
    row->SetBytes(bytes, lengths);
}

void ReadClient(const ResultStream& result, ContactRow* row)
{
    // Title, last and first name, company, postcode, e-mail, note; no account, country or phone.
    static const int columns[ContactRow::FieldCount] = {2, 3, 4, 5, 10, 6, 8, -1, -1, -1};
    row->id = result.Int(0);
    row->contactType = result.Int(1);
    row->noPublicity = result.Int(7) != 0;
    ReadTexts(result, columns, row);
    row->flags = (result.Int(11) != 0 ? 2 : 0) | (result.Int(9) != 0 ? 4 : 0) | (result.Int(12) != 0 ? 8 : 0);
}

void ReadSupplier(const ResultStream& result, ContactRow* row)
{
    // Company, e-mail, account, country and phone.
    static const int columns[ContactRow::FieldCount] = {-1, -1, -1, 1, -1, 3, -1, 2, 5, 6};
    row->id = result.Int(0);
    ReadTexts(result, columns, row);
    row->flags = (result.Int(7) != 0 ? 2 : 0) | (result.Int(4) != 0 ? 4 : 0);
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
    // Postcode and place are those of one and the same address.
    wxString place = wxSQL::WhereLike(wxString(), "places.postcode", criteria.postcode);
    place = wxSQL::WhereLike(place, "places.place", criteria.place);
    condition = wxSQL::AddWhere(condition, AnyOf(kAddressPlaces, "addresses.contacts_id", place));
    condition = wxSQL::AddWhere(
        condition, AnyOf("phones", "phones.contacts_id", wxSQL::WhereLike(wxString(), "phones.phoneNumber", criteria.phone)));
    condition = wxSQL::WhereLike(condition, "contacts.email", criteria.email);
    condition = wxSQL::WhereLike(condition, "contacts.companyName", criteria.company);
    return condition;
}

wxString SupplierCondition(const SupplierCriteria& criteria)
{
    wxString condition = wxSQL::WhereInt(wxString(), "contacts.isSupplier", 1);
    condition = wxSQL::Where(condition, "contacts.id", criteria.number);
    condition = wxSQL::WhereLike(condition, "contacts.companyName", criteria.company);
    condition = wxSQL::WhereLike(condition, "contacts.accountNumber", criteria.account);
    condition = wxSQL::AddWhere(
        condition, AnyOf(wxString(kAddressPlaces) + " JOIN countries ON places.countries_id = countries.id",
                         "addresses.contacts_id", wxSQL::WhereLike(wxString(), "countries.name", criteria.country)));
    condition = wxSQL::AddWhere(
        condition, AnyOf("phones", "phones.contacts_id", wxSQL::WhereLike(wxString(), "phones.phoneNumber", criteria.phone)));
    condition = wxSQL::WhereLike(condition, "contacts.email", criteria.email);
    return condition;
}

wxString ClientStatement(const wxString& condition, const wxString& order)
{
    const wxString stmt =
        "SELECT contacts.id,contacts.contactType,contacts.title,contacts.lastName,contacts.firstName,"
        "contacts.companyName,contacts.email,contacts.noPublicity,contacts.note,contacts.hasOrderPending," +
        OfDefault("places.postcode", kAddressPlaces, "addresses") + "," +
        Exists("researches", "researches.contacts_id = contacts.id") + "," +
        Exists("reserves", "reserves.contacts_id = contacts.id");
    return Finish(stmt, condition, order);
}

wxString SupplierStatement(const wxString& condition, const wxString& order)
{
    const wxString stmt =
        "SELECT contacts.id,contacts.companyName,contacts.accountNumber,contacts.email,contacts.hasOrderPending," +
        OfDefault("countries.name", wxString(kAddressPlaces) + " JOIN countries ON places.countries_id = countries.id",
                  "addresses") +
        "," + OfDefault("phones.phoneNumber", "phones", "phones") + "," +
        Exists("orderdetails", "orderdetails.contacts_id = contacts.id AND orderdetails.po_id = 0");
    return Finish(stmt, condition, order);
}

ReadOutcome LoadClients(const wxString& condition, const wxString& order, ArrayOfContactRows* rows)
{
    const ConnectionLease db = ConnectionSource::Lend();
    return LoadClients(db.get(), condition, order, rows);
}

ReadOutcome LoadSuppliers(const wxString& condition, const wxString& order, ArrayOfContactRows* rows)
{
    const ConnectionLease db = ConnectionSource::Lend();
    return LoadSuppliers(db.get(), condition, order, rows);
}

ReadOutcome LoadClients(mysqlDb* db, const wxString& condition, const wxString& order, ArrayOfContactRows* rows)
{
    return LoadRows(db, ClientStatement(condition, order), ReadClient, rows);
}

ReadOutcome LoadSuppliers(mysqlDb* db, const wxString& condition, const wxString& order, ArrayOfContactRows* rows)
{
    return LoadRows(db, SupplierStatement(condition, order), ReadSupplier, rows);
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
