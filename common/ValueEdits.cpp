#include "common/ValueEdits.h"

#include "common/ValueTableAccess.h"
#include "common/DeleteUnit.h"
#include "data/BooksTables.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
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

// Writes a row by its id: an insert for id 0, else an update by key.
bool WriteRow(mysqlTable& table, int id)
{
    if (id == 0)
    {
        if (table.Insert())
            return true;
        LogSqlFailure("Error executing SQL INSERT Query");
        return false;
    }
    if (table.Update())
        return true;
    LogSqlFailure("Error executing SQL UPADTE Query");
    return false;
}

// An edited row that vanished meanwhile is not written again.
bool StillThere(ZAVTables& tables, const wxString& table, const wxString& keyColumn, int id)
{
    if (id == 0 || !tables.CheckIfUnused(table, keyColumn, id))
        return true;
    wxLogWarning("Record not found in the database\nChanges won't be saved");
    return false;
}

// WriteRow in a keyed unit: a new row is noted with the key, so that a window whose answer
// was lost learns its number.
bool WriteKeyedRow(ZAVTables& tables, mysqlTable& table, const ActionKey& key, int id, int* newId)
{
    if (!WriteRow(table, id))
        return false;
    if (id != 0)
        return true;
    if (table.GetInsertedId() <= 0 || !tables.NoteKeyRecord(key, table.GetInsertedId()))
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
    row.id = id;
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
} // namespace

bool SaveValue(KeyedSave& save, int tableNumber, int* id, const wxString& text, bool isDefault)
{
    const wxString tableName = ValueTable::Name(tableNumber);
    wxString clearDefault = wxSQL::NewUpdate(tableName, wxSQL::SetInt(wxEmptyString, "isDefault", 0));
    const int kind = ValueTable::Kind(tableNumber);
    if (kind != -1)
        clearDefault = wxSQL::NewWhere(
            clearDefault, wxSQL::WhereInt(wxEmptyString, ValueTable::KindColumn(tableNumber), kind));

    const int valueId = *id;
    const wxString record = valueId != 0 ? wxString::Format(L"Value n\u00b0 %04d", valueId) : wxString();
    return save.SaveRow(id, record, "value", [&](ZAVTables& tables, int* newId) {
        if (!StillThere(tables, tableName, tableName + ".id", valueId))
            return false;
        bool ok = true;
        const bool found = ValueTable::With(tables, tableNumber, [&](auto& table) {
            table.ClearMemberVars();
            ValueTable::SetValueText(table, text);
            ValueTable::SetKind(table, kind);
            table.id = static_cast<unsigned short>(valueId);
            table.isDefault = isDefault ? 1 : 0;
            // The clearing runs first, so the written row is the only default after the commit.
            if (isDefault && !table.Update(clearDefault))
            {
                LogSqlFailure("Error executing SQL UPADTE Query");
                ok = false;
                return;
            }
            ok = WriteKeyedRow(tables, table, save.Key(), valueId, newId);
        });
        return found && ok;
    });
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

bool SavePlace(KeyedSave& save, Place* place)
{
    const Place& p = *place;
    const wxString record = p.id != 0 ? wxString::Format(L"Place n\u00b0 %04d", p.id) : wxString();
    return save.SaveRow(&place->id, record, "place", [&](ZAVTables& tables, int* newId) {
        if (!tables.m_places || !StillThere(tables, "places", "places.id", p.id))
            return false;
        PlacesTable& row = *tables.m_places;
        row.ClearMemberVars();
        row.id = p.id;
        SetText(row.place, p.place);
        SetText(row.postcode, p.postcode);
        row.countries_id = static_cast<unsigned short>(p.countryId);
        return WriteKeyedRow(tables, row, save.Key(), p.id, newId);
    });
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

bool SaveAuthor(KeyedSave& save, Author* author)
{
    const Author& a = *author;
    const wxString record = a.id != 0 ? wxString::Format(L"Author n\u00b0 %04d", a.id) : wxString();
    return save.SaveRow(&author->id, record, "author", [&](ZAVTables& tables, int* newId) {
        if (!tables.m_authors || !StillThere(tables, "authors", "authors.id", a.id))
            return false;
        AuthorsTable& row = *tables.m_authors;
        row.ClearMemberVars();
        row.id = a.id;
        SetText(row.lastName, a.lastName);
        SetText(row.firstName, a.firstName);
        SetText(row.note, a.note);
        return WriteKeyedRow(tables, row, save.Key(), a.id, newId);
    });
}

DeleteResult DeleteAuthor(int id)
{
    return DeleteUnreferenced("authors", "authors.id", "book_has_author",
                              "book_has_author.authors_id", id, false);
}
} // namespace ValueEdits
