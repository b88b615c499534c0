#include "common/AddressPhoneStore.h"

#include "common/DefaultRow.h"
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

#include <functional>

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

// The save of an address or a phone, the default among the contact's rows. A new row (`fill`
// clears and fills the table's buffers with it) is inserted, noted with the key, so that a
// window whose answer was lost learns its number; a stored row is read again with `load` when
// another station changed it too.
template <class Record>
bool SaveContactRow(KeyedSave& save, const RecordFields<Record>& fields, const wxString& tableName,
                    const wxString& what, const wxString& recordName, ReadOutcome (*load)(int, Record*),
                    const std::function<mysqlTable*(ZAVTables&, const Record&)>& fill, Record* shown, Record* typed)
{
    const Record record = *typed;
    const auto clearOthers = [&](ZAVTables& tables, int keep) {
        return ClearOtherDefaults(tables, tableName,
                                  wxSQL::WhereInt(wxEmptyString, tableName + ".contacts_id", record.contactId), keep);
    };
    const auto insert = [&](ZAVTables& tables, int* newId) {
        // The others give up the default first: the new row is the only one after the commit.
        if (record.isDefault && !clearOthers(tables, 0))
            return false;
        mysqlTable* table = fill(tables, record);
        if (table == nullptr)
            return false;
        if (!table->Insert() || table->GetInsertedId() <= 0 ||
            !tables.NoteKeyRecord(save.Key(), table->GetInsertedId()))
        {
            LogSqlFailure("Error executing SQL INSERT Query");
            return false;
        }
        *newId = table->GetInsertedId();
        return true;
    };
    const auto reload = [&](Record* stored) { return load(record.id, stored); };
    return SaveRowWithDefault<Record>(save, fields, tableName, what, recordName, insert, reload, clearOthers, shown,
                                      typed);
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

const RecordFields<Address>& AddressFields()
{
    static const RecordFields<Address> fields = [] {
        RecordFields<Address> f;
        f.Text("addresses.street1", _("Street1"), &Address::street1)
            .Text("addresses.street2", _("Street2"), &Address::street2)
            .Text("addresses.street3", _("Street3"), &Address::street3)
            .Int("addresses.places_id", _("Place"), &Address::placeId)
            .Int("addresses.addresstypes_id", _("Address type"), &Address::typeId)
            .Text("addresses.note", _("Note"), &Address::note)
            .Int("addresses.isDefault", _("Set as default"), &Address::isDefault);
        return f;
    }();
    return fields;
}

const RecordFields<Phone>& PhoneFields()
{
    static const RecordFields<Phone> fields = [] {
        RecordFields<Phone> f;
        f.Text("phones.phoneNumber", _("Phone number"), &Phone::number)
            .Int("phones.phonetypes_id", _("Phone type"), &Phone::typeId)
            .Text("phones.note", _("Note"), &Phone::note)
            .Int("phones.isDefault", _("Set as default"), &Phone::isDefault);
        return f;
    }();
    return fields;
}

bool SaveAddress(KeyedSave& save, Address* shown, Address* typed)
{
    const auto fill = [](ZAVTables& tables, const Address& a) -> mysqlTable* {
        if (!tables.m_addresses)
            return nullptr;
        AddressesTable& row = *tables.m_addresses;
        row.ClearMemberVars();
        row.id = 0;
        row.contacts_id = a.contactId;
        SetText(row.street1, a.street1);
        SetText(row.street2, a.street2);
        SetText(row.street3, a.street3);
        SetText(row.note, a.note);
        row.isDefault = a.isDefault ? 1 : 0;
        row.places_id = a.placeId;
        row.addresstypes_id = static_cast<unsigned short>(a.typeId);
        return &row;
    };
    return SaveContactRow<Address>(save, AddressFields(), "addresses", "address",
                                   wxString::Format(L"Address n\u00b0 %04d", typed->id), &LoadAddress, fill, shown,
                                   typed);
}

bool SavePhone(KeyedSave& save, Phone* shown, Phone* typed)
{
    const auto fill = [](ZAVTables& tables, const Phone& p) -> mysqlTable* {
        if (!tables.m_phones)
            return nullptr;
        PhonesTable& row = *tables.m_phones;
        row.ClearMemberVars();
        row.id = 0;
        row.contacts_id = p.contactId;
        SetText(row.phoneNumber, p.number);
        SetText(row.note, p.note);
        row.isDefault = p.isDefault ? 1 : 0;
        row.phonetypes_id = static_cast<unsigned short>(p.typeId);
        return &row;
    };
    return SaveContactRow<Phone>(save, PhoneFields(), "phones", "phone",
                                 wxString::Format(L"Phone n\u00b0 %04d", typed->id), &LoadPhone, fill, shown, typed);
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
