#include "common/AddressPhoneStore.h"

#include "common/DeleteUnit.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/UnitOfWork.h"
#include "data/ValueTables.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace AddressPhoneStore
{
namespace
{
template <size_t N>
void AddJoinedText(mysqlTable& table, unsigned index, const wxString& column, char (&buffer)[N])
{
    table.SetColDefs(index, column, DB_DATA_TYPE_TEXT, buffer, MYSQL_TYPE_VAR_STRING, N, false,
                     false, false, true);
}

wxString TypeText(const char* name, bool isDefault)
{
    return GetText(name) + (isDefault ? " *" : "");
}

// Reads one row by its key into the table object: NotFound when none is stored, Unread when
// it could not be read.
ReadOutcome ReadByKey(mysqlTable& table)
{
    if (!table.QueryOnKeyFields(false))
    {
        LogSqlFailure("Error executing SQL Query");
        return ReadOutcome::UnreadOn(table.GetDb());
    }
    if (table.GetNext())
        return ReadOutcome::Read();
    if (table.RowRefused())
        return ReadOutcome::UnreadOn(table.GetDb());
    LogSqlFailure("Record can't be loaded\nChanges won't be saved");
    return ReadOutcome::NotFound();
}

// The shared steps of a save, in the keyed unit's work: the row must still exist, the
// contact's other defaults are cleared first when this row becomes the default, then the row
// is written, a new one noted with the key so that a window whose answer was lost learns its
// number. The buffers are filled only after the existence check, which reads into the same
// object.
template <class Fill>
bool Write(ZAVTables& tables, mysqlTable& table, const wxString& tableName, const ActionKey& key, int id,
           int contactId, bool isDefault, int* newId, Fill fill)
{
    if (id != 0 && tables.CheckIfUnused(tableName, tableName + ".id", id))
    {
        wxLogWarning("Record not found in the database\nChanges won't be saved");
        return false;
    }
    table.ClearMemberVars();
    fill();
    if (isDefault)
    {
        const wxString clear = wxSQL::NewWhere(
            wxSQL::NewUpdate(tableName, wxSQL::SetInt(wxEmptyString, tableName + ".isDefault", 0)),
            wxSQL::WhereInt(wxEmptyString, tableName + ".contacts_id", contactId));
        if (!table.Update(clear))
        {
            LogSqlFailure("Error executing SQL UPADTE Query");
            return false;
        }
    }
    if (id != 0)
    {
        if (table.Update())
            return true;
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    }
    if (!table.Insert() || table.GetInsertedId() <= 0 || !tables.NoteKeyRecord(key, table.GetInsertedId()))
    {
        LogSqlFailure("Error executing SQL INSERT Query");
        return false;
    }
    *newId = table.GetInsertedId();
    return true;
}

void DeleteRows(const wxString& tableName, const std::vector<int>& ids, const wxString& what)
{
    RunDelete(
        [&](ZAVTables& tables) {
            for (int id : ids)
                if (!tables.DeleteWhere(tableName, tableName + ".id", id))
                    return false;
            return true;
        },
        what);
}
} // namespace

bool LoadAddresses(int contactId, ArrayOfAddressRows* rows)
{
    rows->Clear();
    ZAVTables tables;
    if (!tables.GetDb() || !tables.m_addressTypes || !tables.m_places || !tables.m_countries)
        return false;
    AddressesTable addresses(tables.GetDb(), 4);
    const unsigned base = addresses.GetNumCols() - 4;
    AddJoinedText(addresses, base, "addresstypes.name", tables.m_addressTypes->name);
    AddJoinedText(addresses, base + 1, "places.postcode", tables.m_places->postcode);
    AddJoinedText(addresses, base + 2, "places.place", tables.m_places->place);
    AddJoinedText(addresses, base + 3, "countries.name", tables.m_countries->name);

    wxString stmt = wxSQL::NewSelect("addresses");
    stmt = wxSQL::AddField(stmt, "addresstypes.name");
    stmt = wxSQL::AddField(stmt, "places.postcode");
    stmt = wxSQL::AddField(stmt, "places.place");
    stmt = wxSQL::AddField(stmt, "countries.name");
    stmt = wxSQL::NewFrom(stmt, "addresses");
    stmt = wxSQL::LeftJoin(stmt, "addresstypes", "addresses.addresstypes_id", "addresstypes.id");
    stmt = wxSQL::LeftJoin(stmt, "places", "addresses.places_id", "places.id");
    stmt = wxSQL::LeftJoin(stmt, "countries", "places.countries_id", "countries.id");
    stmt = wxSQL::NewWhere(stmt, wxSQL::WhereInt(wxEmptyString, "addresses.contacts_id", contactId));

    addresses.ClearMemberVars();
    if (!addresses.QueryBySqlStmt(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return false;
    }
    while (addresses.GetNext())
    {
        AddressRow row;
        row.id = addresses.id;
        row.isDefault = addresses.isDefault != 0;
        row.type = TypeText(tables.m_addressTypes->name, row.isDefault);
        row.street1 = GetText(addresses.street1);
        row.street2 = GetText(addresses.street2);
        row.street3 = GetText(addresses.street3);
        row.postcode = GetText(tables.m_places->postcode);
        row.place = GetText(tables.m_places->place);
        row.country = GetText(tables.m_countries->name);
        row.hasNote = addresses.note[0] != '\0';
        rows->Add(row);
        addresses.ClearMemberVars();
    }
    return !addresses.RowRefused();
}

bool LoadPhones(int contactId, ArrayOfPhoneRows* rows)
{
    rows->Clear();
    ZAVTables tables;
    if (!tables.GetDb() || !tables.m_phoneTypes)
        return false;
    PhonesTable phones(tables.GetDb(), 1);
    AddJoinedText(phones, phones.GetNumCols() - 1, "phonetypes.name", tables.m_phoneTypes->name);

    wxString stmt = wxSQL::NewSelect("phones");
    stmt = wxSQL::AddField(stmt, "phonetypes.name");
    stmt = wxSQL::NewFrom(stmt, "phones");
    stmt = wxSQL::LeftJoin(stmt, "phonetypes", "phones.phonetypes_id", "phonetypes.id");
    stmt = wxSQL::NewWhere(stmt, wxSQL::WhereInt(wxEmptyString, "phones.contacts_id", contactId));

    phones.ClearMemberVars();
    if (!phones.QueryBySqlStmt(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return false;
    }
    while (phones.GetNext())
    {
        PhoneRow row;
        row.id = phones.id;
        row.isDefault = phones.isDefault != 0;
        row.type = TypeText(tables.m_phoneTypes->name, row.isDefault);
        row.number = GetText(phones.phoneNumber);
        row.hasNote = phones.note[0] != '\0';
        rows->Add(row);
        phones.ClearMemberVars();
    }
    return !phones.RowRefused();
}

ReadOutcome LoadAddress(int id, Address* address)
{
    ZAVTables tables;
    if (!tables.m_addresses)
        return ReadOutcome::UnreadOn(tables.GetDb());
    AddressesTable& row = *tables.m_addresses;
    row.ClearMemberVars();
    row.id = id;
    const ReadOutcome read = ReadByKey(row);
    if (!read.IsRead())
        return read.Pass();
    address->id = id;
    address->contactId = row.contacts_id;
    address->street1 = GetText(row.street1);
    address->street2 = GetText(row.street2);
    address->street3 = GetText(row.street3);
    address->note = GetText(row.note);
    address->placeId = row.places_id;
    address->typeId = row.addresstypes_id;
    address->isDefault = row.isDefault != 0;
    return ReadOutcome::Read();
}

ReadOutcome LoadPhone(int id, Phone* phone)
{
    ZAVTables tables;
    if (!tables.m_phones)
        return ReadOutcome::UnreadOn(tables.GetDb());
    PhonesTable& row = *tables.m_phones;
    row.ClearMemberVars();
    row.id = id;
    const ReadOutcome read = ReadByKey(row);
    if (!read.IsRead())
        return read.Pass();
    phone->id = id;
    phone->contactId = row.contacts_id;
    phone->number = GetText(row.phoneNumber);
    phone->note = GetText(row.note);
    phone->typeId = row.phonetypes_id;
    phone->isDefault = row.isDefault != 0;
    return ReadOutcome::Read();
}

bool SaveAddress(KeyedSave& save, Address* address)
{
    const Address& a = *address;
    const wxString record = a.id != 0 ? wxString::Format(L"Address n\u00b0 %04d", a.id) : wxString();
    return save.SaveRow(&address->id, record, "address", [&](ZAVTables& tables, int* newId) {
        if (!tables.m_addresses)
            return false;
        AddressesTable& row = *tables.m_addresses;
        return Write(tables, row, "addresses", save.Key(), a.id, a.contactId, a.isDefault, newId, [&] {
            row.id = a.id;
            row.contacts_id = a.contactId;
            SetText(row.street1, a.street1);
            SetText(row.street2, a.street2);
            SetText(row.street3, a.street3);
            SetText(row.note, a.note);
            row.isDefault = a.isDefault ? 1 : 0;
            row.places_id = a.placeId;
            row.addresstypes_id = static_cast<unsigned short>(a.typeId);
        });
    });
}

bool SavePhone(KeyedSave& save, Phone* phone)
{
    const Phone& p = *phone;
    const wxString record = p.id != 0 ? wxString::Format(L"Phone n\u00b0 %04d", p.id) : wxString();
    return save.SaveRow(&phone->id, record, "phone", [&](ZAVTables& tables, int* newId) {
        if (!tables.m_phones)
            return false;
        PhonesTable& row = *tables.m_phones;
        return Write(tables, row, "phones", save.Key(), p.id, p.contactId, p.isDefault, newId, [&] {
            row.id = p.id;
            row.contacts_id = p.contactId;
            SetText(row.phoneNumber, p.number);
            SetText(row.note, p.note);
            row.isDefault = p.isDefault ? 1 : 0;
            row.phonetypes_id = static_cast<unsigned short>(p.typeId);
        });
    });
}

bool SaveAddress(const Address& address)
{
    KeyedSave once([] { return TryWords{"The save of an address", "saved again"}; });
    Address copy = address;
    return SaveAddress(once, &copy);
}

bool SavePhone(const Phone& phone)
{
    KeyedSave once([] { return TryWords{"The save of a phone", "saved again"}; });
    Phone copy = phone;
    return SavePhone(once, &copy);
}

void DeleteAddresses(const std::vector<int>& ids)
{
    DeleteRows("addresses", ids, ids.size() == 1 ? _("the address") : _("the addresses"));
}

void DeletePhones(const std::vector<int>& ids)
{
    DeleteRows("phones", ids, ids.size() == 1 ? _("the phone") : _("the phones"));
}
} // namespace AddressPhoneStore
