// A form saved again after its try was found stored writes only what changed since, and never
// over another station's change.
#include "data/UnitOfWork.h"

#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "data/wxSQL.h"

#include <wx/datetime.h>
#include <wx/log.h>

RowImage& RowImage::Int(const wxString& column, int value)
{
    m_columns.push_back({column, wxString::Format("%d", value), false});
    return *this;
}

RowImage& RowImage::Text(const wxString& column, const wxString& value)
{
    m_columns.push_back({column, "'" + wxSQL::Escape(value) + "'", true});
    return *this;
}

RowImage& RowImage::Date(const wxString& column, const wxDateTime& date)
{
    return Date(column, date.GetYear(), date.GetMonth() + 1, date.GetDay());
}

RowImage& RowImage::Date(const wxString& column, int year, int month, int day)
{
    m_columns.push_back({column, wxString::Format("'%04d-%02d-%02d'", year, month, day), false});
    return *this;
}

namespace
{
// Whether the row `id` of `table` still holds each column of `tried`, in one statement that
// locks the row when `lock`; *found is false when the row is gone.
bool CompareRow(mysqlDb& db, const wxString& table, int id, const RowImage& tried, bool lock,
                std::vector<bool>* same, bool* found)
{
    wxString stmt;
    for (const RowImage::Column& column : tried.Columns())
        stmt += wxString::Format("%s %s <=> %s%s", stmt.empty() ? "SELECT" : ",", column.name, column.literal,
                                 column.text ? " COLLATE utf8mb4_bin" : "");
    stmt += wxString::Format(" FROM %s WHERE id = %d%s", table, id, lock ? " FOR UPDATE" : "");
    if (!db.ExecSql(stmt))
        return false;
    *found = db.GetNext();
    same->assign(tried.Columns().size(), true);
    for (unsigned i = 0; *found && i < same->size(); ++i)
    {
        int equal = 0;
        if (!db.GetData(i + 1, MYSQL_TYPE_LONG, &equal, 0, nullptr))
        {
            db.FreeResult();
            return false;
        }
        (*same)[i] = equal != 0;
    }
    db.FreeResult();
    return true;
}

// The columns of `now` whose value differs from `before`'s; every one when the two forms do
// not hold the same columns.
std::vector<size_t> ChangedColumns(const RowImage& before, const RowImage& now)
{
    const auto& a = before.Columns();
    const auto& b = now.Columns();
    std::vector<size_t> changed;
    for (size_t i = 0; i < b.size(); ++i)
        if (a.size() != b.size() || a[i].name != b[i].name || a[i].literal != b[i].literal)
            changed.push_back(i);
    return changed;
}
} // namespace

UnitOutcome KeyedSave::SaveForm(const wxString& table, int* id, const RowImage& image,
                                const std::function<bool(ZAVTables&, int* newId)>& write, const wxString& text,
                                const wxString& record, const wxString& what)
{
    bool wrote = false;
    m_refusedOverChange = false;
    if (!m_columnWise)
    {
        int newId = 0;
        const UnitOutcome outcome = Run(
            [&](ZAVTables& tables) {
                newId = 0;
                wrote = false;
                wrote = write(tables, &newId);
                return wrote;
            },
            text, record, what);
        if (outcome == UnitOutcome::NotStored)
            m_triedForm = RowImage();
        if (outcome == UnitOutcome::Unknown && wrote)
            m_triedForm = image;
        if (outcome != UnitOutcome::Stored)
            return outcome;
        if (*id == 0)
            *id = FoundStored() ? StoredRecordId() : newId;
        // Written by this try, or found stored by one the window does not know the form of.
        if (wrote || m_triedForm.IsEmpty() || *id == 0)
        {
            m_triedForm = RowImage();
            return outcome;
        }
        // From here on the window knows what the row held as the user last saw it, and every
        // later save of it is a change column by column from that, whatever becomes of it: a
        // whole form written again would put back what the user saw in columns another station
        // changed since.
        m_seenForm = m_triedForm;
        m_triedForm = RowImage();
        m_columnWise = true;
    }

    const int rowId = *id;
    const wxString name = record.empty() ? wxString::Format("The %s", what) : record;
    for (bool rebased = false;;)
    {
        const RowImage seen = m_seenForm;
        const std::vector<size_t> changed = ChangedColumns(seen, image);
        bool changedElsewhere = false;
        bool kept = false;
        const auto saveChanges = [&](ZAVTables& tables) {
            wrote = false;
            changedElsewhere = false;
            kept = false;
            mysqlDb* db = tables.GetDb();
            std::vector<bool> same;
            bool found = false;
            if (db == nullptr || !CompareRow(*db, table, rowId, seen, !changed.empty(), &same, &found))
                return false;
            if (!found)
            {
                wxLogWarning("Record not found in the database\nChanges won't be saved");
                return false;
            }
            wxString set;
            for (size_t i : changed)
            {
                if (i < same.size() && !same[i])
                {
                    changedElsewhere = true;
                    wxLogWarning("%s was changed at another station meanwhile: what was typed since its save was "
                                 "not written over that change",
                                 name);
                    return false;
                }
                const RowImage::Column& column = image.Columns()[i];
                set += wxString::Format("%s %s = %s", set.empty() ? " SET" : ",", column.name, column.literal);
            }
            for (size_t i = 0; i < same.size(); ++i)
                kept = kept || !same[i];
            if (!set.empty() && !db->ExecSql(wxString::Format("UPDATE %s%s WHERE id = %d", table, set, rowId)))
                return false;
            wrote = true;
            return true;
        };

        // A change held since its answer was lost is asked about first, by its own key.
        const bool held = IsHeld();
        UnitOutcome outcome = UnitOutcome::Stored;
        if (changed.empty() && !held)
            TryUnitOfWork(saveChanges); // nothing to write: only told what another station changed
        else
            outcome = Run(saveChanges, text, record, what);
        if (held && FoundStored() && !wrote && !rebased && !m_triedForm.IsEmpty())
        {
            // The held change was stored after all: what was typed since is a change from it.
            m_seenForm = m_triedForm;
            m_triedForm = RowImage();
            rebased = true;
            continue;
        }
        if (outcome == UnitOutcome::Unknown && wrote)
            m_triedForm = image; // a try of its own now, with its own key
        if (outcome == UnitOutcome::NotStored)
            m_triedForm = RowImage();
        if (outcome == UnitOutcome::Stored)
        {
            // The row holds what the form holds, but where another station's change was kept.
            m_seenForm = image;
            m_triedForm = RowImage();
        }
        if (outcome == UnitOutcome::Stored && kept)
            wxLogMessage("%s was changed at another station meanwhile: that change was kept", name);
        m_refusedOverChange = changedElsewhere;
        return changedElsewhere ? UnitOutcome::NotStored : outcome;
    }
}

std::vector<bool> KeyedSave::TypedSince(const RowImage& typed, const RowImage& stored) const
{
    const auto& now = typed.Columns();
    const auto& seen = m_seenForm.Columns();
    const auto& row = stored.Columns();
    std::vector<bool> keep(now.size(), false);
    if (!m_columnWise || seen.size() != now.size() || row.size() != now.size())
        return keep;
    for (size_t i = 0; i < now.size(); ++i)
        keep[i] = now[i].name == seen[i].name && row[i].name == seen[i].name && now[i].literal != seen[i].literal &&
                  row[i].literal == seen[i].literal;
    return keep;
}

void KeyedSave::ShowsStored(const RowImage& stored)
{
    // Before a repeat found a try stored, every save writes the whole form: there is nothing
    // seen to keep.
    if (m_columnWise && !IsHeld())
        m_seenForm = stored;
}
