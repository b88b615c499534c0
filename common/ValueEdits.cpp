#include "common/ValueEdits.h"

#include "common/ValueTableAccess.h"
#include "common/DefaultRow.h"
#include "common/DeleteUnit.h"
#include "data/BooksTables.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/TypedNumber.h"
#include "data/wxSQL.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace ValueEdits
{
namespace
{
// Deletes the row `keyColumn` = id of `table` unless `referrer`.`referrerColumn` still
// points at it. Without the table's object (no connection) nothing is deleted; the small
// value tables then say that the value can't be deleted, places and authors say nothing.
// Deleting again a row already gone deletes nothing: a repeat needs no key.
DeleteResult DeleteUnreferenced(const wxString& table, const wxString& keyColumn,
                                const wxString& referrer, const wxString& referrerColumn, int id,
                                bool warnWithoutTable)
{
    DeleteResult result = DeleteResult::Failed;
    const auto work = [&](ZAVTables& tables) {
        result = DeleteResult::Failed;
        mysqlTable* target = tables.GetDbTable(table);
        if (!target && !warnWithoutTable)
        {
            result = DeleteResult::InUse;
            return false;
        }
        // A check that fails counts as a reference.
        if (!target || !tables.CheckIfUnused(referrer, referrerColumn, id))
        {
            wxLogWarning("This record can't be deleted");
            result = DeleteResult::InUse;
            return false;
        }
        if (!target->DeleteWhere(wxString::Format("%s = %d", keyColumn, id)))
        {
            LogSqlFailure("Error executing SQL DELETE Query");
            return false;
        }
        return true;
    };
    const DeleteOutcome outcome =
        RunDelete(work, table == "places" ? _("the place") : table == "authors" ? _("the author") : _("the value"));
    if (outcome == DeleteOutcome::Deleted)
        return DeleteResult::Deleted;
    return result == DeleteResult::InUse ? DeleteResult::InUse : DeleteResult::Failed;
}

// A new row, noted with the key of its keyed unit, so that a window whose answer was lost
// learns its number.
bool InsertKeyed(ZAVTables& tables, mysqlTable& table, const ActionKey& key, int* newId)
{
    if (!table.Insert() || table.GetInsertedId() <= 0 || !tables.NoteKeyRecord(key, table.GetInsertedId()))
    {
        LogSqlFailure("Error executing SQL INSERT Query");
        return false;
    }
    *newId = table.GetInsertedId();
    return true;
}

// Reads the row with key `id` into the table's buffers.
template <class Table>
ReadOutcome ReadRow(Table& row, int id)
{
    row.ClearMemberVars();
    row.id = static_cast<decltype(row.id)>(id);
    if (!row.QueryOnKeyFields(false))
    {
        LogSqlFailure("Error executing SQL Query");
        return ReadOutcome::UnreadOn(row.GetDb());
    }
    if (row.GetNext())
        return ReadOutcome::Read();
    if (row.RowRefused())
        return ReadOutcome::UnreadOn(row.GetDb());
    LogSqlFailure("Record can't be loaded\nChanges won't be saved");
    return ReadOutcome::NotFound();
}

// The save of a stored row through `fields` (RecordFields::Save), read again with `load` when
// another station changed what the user changed too.
template <class Record>
bool SaveStored(KeyedSave& save, const RecordFields<Record>& fields, const wxString& table, Record* typed,
                ReadOutcome (*load)(int, Record*), const wxString& record, const wxString& what)
{
    const int id = typed->id;
    const auto reload = [id, load](Record* now) { return load(id, now); };
    return fields.Save(save, RowKey::ById(table, id), typed, reload, {}, "Error executing SQL UPADTE Query", record,
                       what) == UnitOutcome::Stored;
}
} // namespace

RecordFields<Value> ValueFields(int tableNumber)
{
    const wxString table = ValueTable::Name(tableNumber);
    RecordFields<Value> fields;
    if (ValueTable::HoldsRates(tableNumber))
        fields.Custom(
            table + ".rate", _("VAT rate"),
            [](RowImage& image, const wxString& column, const wxString& label, const Value& value) {
                Rate rate;
                image.Percent(column, ReadTypedRate(value.text, RateLimits(), &rate, nullptr) ? rate : Rate(), label);
            },
            [](Value& to, const Value& from) { to.text = from.text; });
    else
        fields.Text(table + ".name", _("Value"), &Value::text);
    fields.Int(table + ".isDefault", _("Set as default"), &Value::isDefault);
    return fields;
}

ReadOutcome LoadValue(int tableNumber, int id, Value* value)
{
    ZAVTables tables;
    ReadOutcome read = ReadOutcome::UnreadOn(tables.GetDb());
    Value loaded;
    const bool found = ValueTable::With(tables, tableNumber, [&](auto& row) {
        read = ReadRow(row, id);
        if (!read.IsRead())
            return;
        loaded.id = id;
        loaded.text = ValueTable::Text(row);
        loaded.isDefault = row.isDefault != 0;
    });
    if (!found || !read.IsRead())
        return read.Pass();
    *value = loaded;
    return ReadOutcome::Read();
}

bool SaveValue(KeyedSave& save, int tableNumber, Value* shown, Value* typed)
{
    const Value value = *typed;
    // The other values of the table, or of its kind, give up the default.
    const auto clearOthers = [tableNumber](ZAVTables& tables, int keep) {
        const int kind = ValueTable::Kind(tableNumber);
        const wxString sameKind =
            kind != -1 ? wxSQL::WhereInt(wxEmptyString, ValueTable::KindColumn(tableNumber), kind) : wxString();
        return ClearOtherDefaults(tables, ValueTable::Name(tableNumber), sameKind, keep);
    };
    const auto insert = [&](ZAVTables& tables, int* newId) {
        bool ok = false;
        const bool found = ValueTable::With(tables, tableNumber, [&](auto& table) {
            // The others give up the default first: the new row is the only one after the commit.
            if (value.isDefault && !clearOthers(tables, 0))
                return;
            table.ClearMemberVars();
            ValueTable::SetValueText(table, value.text);
            ValueTable::SetKind(table, ValueTable::Kind(tableNumber));
            table.id = 0;
            table.isDefault = value.isDefault ? 1 : 0;
            ok = InsertKeyed(tables, table, save.Key(), newId);
        });
        return found && ok;
    };
    const auto reload = [tableNumber, &value](Value* stored) { return LoadValue(tableNumber, value.id, stored); };
    return SaveRowWithDefault<Value>(save, ValueFields(tableNumber), ValueTable::Name(tableNumber), "value",
                                     wxString::Format(L"Value n\u00b0 %04d", value.id), insert, reload, clearOthers,
                                     shown, typed);
}

DeleteResult DeleteValue(int tableNumber, int id)
{
    wxString referrer;
    wxString referrerColumn;
    if (!ValueTable::Referrer(tableNumber, &referrer, &referrerColumn))
        return DeleteResult::InUse;
    const wxString table = ValueTable::Name(tableNumber);
    return DeleteUnreferenced(table, table + ".id", referrer, referrerColumn, id, true);
}

ReadOutcome LoadPlace(int id, Place* place)
{
    ZAVTables tables;
    if (!tables.m_places)
        return ReadOutcome::UnreadOn(tables.GetDb());
    const ReadOutcome read = ReadRow(*tables.m_places, id);
    if (!read.IsRead())
        return read.Pass();
    const PlacesTable& row = *tables.m_places;
    place->id = id;
    place->postcode = GetText(row.postcode);
    place->place = GetText(row.place);
    place->countryId = row.countries_id;
    return ReadOutcome::Read();
}

const RecordFields<Place>& PlaceFields()
{
    static const RecordFields<Place> fields = [] {
        RecordFields<Place> f;
        f.Text("places.postcode", _("Postcode"), &Place::postcode)
            .Text("places.place", _("Place"), &Place::place)
            .Int("places.countries_id", _("Country"), &Place::countryId);
        return f;
    }();
    return fields;
}

bool SavePlace(KeyedSave& save, Place* place)
{
    if (place->id != 0)
        return SaveStored(save, PlaceFields(), "places", place, &LoadPlace,
                          wxString::Format(L"Place n\u00b0 %04d", place->id), "place");
    const Place p = *place;
    const auto insert = [&](ZAVTables& tables, int* newId) {
        if (!tables.m_places)
            return false;
        PlacesTable& row = *tables.m_places;
        row.ClearMemberVars();
        row.id = 0;
        SetText(row.place, p.place);
        SetText(row.postcode, p.postcode);
        row.countries_id = static_cast<unsigned short>(p.countryId);
        return InsertKeyed(tables, row, save.Key(), newId);
    };
    const UnitOutcome outcome = save.SaveNew("places", &place->id, PlaceFields().Image(p), insert, wxString(), "place");
    return outcome == UnitOutcome::Stored;
}

DeleteResult DeletePlace(int id)
{
    return DeleteUnreferenced("places", "places.id", "addresses", "addresses.places_id", id, false);
}

ReadOutcome LoadAuthor(int id, Author* author)
{
    ZAVTables tables;
    if (!tables.m_authors)
        return ReadOutcome::UnreadOn(tables.GetDb());
    const ReadOutcome read = ReadRow(*tables.m_authors, id);
    if (!read.IsRead())
        return read.Pass();
    const AuthorsTable& row = *tables.m_authors;
    author->id = id;
    author->lastName = GetText(row.lastName);
    author->firstName = GetText(row.firstName);
    author->note = GetText(row.note);
    return ReadOutcome::Read();
}

const RecordFields<Author>& AuthorFields()
{
    static const RecordFields<Author> fields = [] {
        RecordFields<Author> f;
        f.Text("authors.lastName", _("Last name"), &Author::lastName)
            .Text("authors.firstName", _("First name"), &Author::firstName)
            .Text("authors.note", _("Note"), &Author::note);
        return f;
    }();
    return fields;
}

bool SaveAuthor(KeyedSave& save, Author* author)
{
    if (author->id != 0)
        return SaveStored(save, AuthorFields(), "authors", author, &LoadAuthor,
                          wxString::Format(L"Author n\u00b0 %04d", author->id), "author");
    const Author a = *author;
    const auto insert = [&](ZAVTables& tables, int* newId) {
        if (!tables.m_authors)
            return false;
        AuthorsTable& row = *tables.m_authors;
        row.ClearMemberVars();
        row.id = 0;
        SetText(row.lastName, a.lastName);
        SetText(row.firstName, a.firstName);
        SetText(row.note, a.note);
        return InsertKeyed(tables, row, save.Key(), newId);
    };
    const UnitOutcome outcome =
        save.SaveNew("authors", &author->id, AuthorFields().Image(a), insert, wxString(), "author");
    return outcome == UnitOutcome::Stored;
}

DeleteResult DeleteAuthor(int id)
{
    return DeleteUnreferenced("authors", "authors.id", "book_has_author",
                              "book_has_author.authors_id", id, false);
}
} // namespace ValueEdits
