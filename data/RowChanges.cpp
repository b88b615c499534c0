// A save writes what its user changed since the window read the row, and never over another
// station's change: the row is locked and compared with the form as read and as typed, and the
// decision is a plain function of the three.
#include "data/RowChanges.h"

#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "data/mysqlTable.h"
#include "data/wxSQL.h"

#include <wx/datetime.h>
#include <wx/debug.h>
#include <wx/log.h>

#include <algorithm>

RowImage& RowImage::Int(const wxString& column, long long value, const wxString& label)
{
    m_columns.push_back({column, wxString::Format("%lld", value), false, label});
    return *this;
}

RowImage& RowImage::Text(const wxString& column, const wxString& value, const wxString& label)
{
    m_columns.push_back({column, "'" + wxSQL::Escape(value) + "'", true, label});
    return *this;
}

RowImage& RowImage::Date(const wxString& column, const wxDateTime& date, const wxString& label)
{
    if (!date.IsValid())
        return Date(column, 0, 0, 0, label);
    return Date(column, date.GetYear(), date.GetMonth() + 1, date.GetDay(), label);
}

RowImage& RowImage::Date(const wxString& column, int year, int month, int day, const wxString& label)
{
    m_columns.push_back({column, wxString::Format("'%04d-%02d-%02d'", year, month, day), false, label});
    return *this;
}

RowImage& RowImage::Amount(const wxString& column, Money value, const wxString& label)
{
    m_columns.push_back({column, wxString::FromAscii(value.ToText().c_str()), false, label});
    return *this;
}

RowImage& RowImage::Percent(const wxString& column, Rate value, const wxString& label)
{
    m_columns.push_back({column, wxString::FromAscii(value.ToText().c_str()), false, label});
    return *this;
}

wxString RowImage::Labels(const std::vector<size_t>& which) const
{
    wxString labels;
    for (size_t i = 0; i < which.size(); ++i)
    {
        if (which[i] >= m_columns.size())
            continue;
        const Column& column = m_columns[which[i]];
        if (!labels.empty())
            labels += i + 1 == which.size() ? " and " : ", ";
        labels += column.label.empty() ? column.name : column.label;
    }
    return labels;
}

RowKey RowKey::ById(const wxString& table, int id)
{
    return {table, wxSQL::WhereInt(wxString(), table + ".id", id)};
}

RowKey RowKey::ByText(const wxString& table, const wxString& column, const wxString& value)
{
    return {table, wxSQL::Where(wxString(), column, "=", value, false)};
}

RowDecision DecideRowSave(const RowImage& read, const RowImage& typed, const std::vector<ColumnNow>* now)
{
    RowDecision decision;
    const auto& was = read.Columns();
    const auto& is = typed.Columns();
    wxASSERT_MSG(was.size() == is.size(), "a form read and typed by the same window holds the same columns");
    if (now == nullptr)
    {
        decision.kind = RowDecision::Kind::Gone;
        return decision;
    }
    const size_t count = std::min(was.size(), is.size());
    decision.keepTyped.assign(is.size(), false);
    for (size_t i = 0; i < count; ++i)
    {
        const ColumnNow there = i < now->size() ? (*now)[i] : ColumnNow();
        const bool changedHere = was[i].name != is[i].name || was[i].literal != is[i].literal;
        if (changedHere && there.asRead)
            decision.write.push_back(i);
        else if (changedHere && !there.asTyped)
            decision.changedBoth.push_back(i);
        else if (!changedHere && !there.asRead)
            decision.changedThere.push_back(i);
        // Where both changed it alike, the row holds what the user typed already.
        decision.keepTyped[i] = changedHere && (there.asRead || there.asTyped);
    }
    if (!decision.changedBoth.empty())
        decision.kind = RowDecision::Kind::Changed;
    else if (!decision.write.empty())
        decision.kind = RowDecision::Kind::Write;
    return decision;
}

namespace
{
wxString Compare(const RowImage::Column& column, const wxString& literal)
{
    // Byte for byte: a change of case or of trailing spaces is a change.
    if (column.text)
        return wxString::Format("CAST(%s AS BINARY) <=> CAST(%s AS BINARY)", column.name, literal);
    return wxString::Format("%s <=> %s", column.name, literal);
}

// The row now, compared column by column with both forms, locked until the unit ends; *found
// is false when the row is gone.
bool ReadNow(mysqlDb& db, const RowKey& row, const RowImage& read, const RowImage& typed,
             std::vector<ColumnNow>* now, bool* found)
{
    const auto& was = read.Columns();
    const auto& is = typed.Columns();
    const size_t count = std::min(was.size(), is.size());
    wxString select;
    for (size_t i = 0; i < count; ++i)
        select += (select.empty() ? "" : ", ") + Compare(was[i], was[i].literal) + ", " + Compare(was[i], is[i].literal);
    if (select.empty())
        select = "1";
    if (!db.ExecSql(wxString::Format("SELECT %s FROM %s WHERE %s FOR UPDATE", select, row.table, row.where)))
        return false;
    *found = db.GetNext();
    now->assign(count, ColumnNow());
    bool taken = true;
    for (size_t i = 0; *found && i < count && taken; ++i)
    {
        int asRead = 0, asTyped = 0;
        taken = db.GetData(2 * i + 1, MYSQL_TYPE_LONG, &asRead, 0, nullptr) &&
                db.GetData(2 * i + 2, MYSQL_TYPE_LONG, &asTyped, 0, nullptr);
        (*now)[i] = ColumnNow{asRead != 0, asTyped != 0};
    }
    db.FreeResult();
    return taken;
}
} // namespace

bool WriteRowChanges(ZAVTables& tables, const RowKey& row, const RowImage& read, const RowImage& typed,
                     RowDecision* decision)
{
    *decision = RowDecision();
    mysqlDb* db = tables.GetDb();
    mysqlTable* table = tables.GetDbTable(row.table);
    if (db == nullptr || table == nullptr || row.where.empty())
        return false;
    // A form typed with other fields than the one read cannot be told apart field by field:
    // a window's fault, never written as if the user had changed nothing.
    const auto& was = read.Columns();
    const auto& is = typed.Columns();
    if (was.size() != is.size() ||
        !std::equal(was.begin(), was.end(), is.begin(), [](const auto& a, const auto& b) { return a.name == b.name; }))
    {
        wxLogError("The window's fields do not match the row it read: nothing was saved");
        return false;
    }
    std::vector<ColumnNow> now;
    bool found = false;
    if (!ReadNow(*db, row, read, typed, &now, &found))
        return false;
    const RowDecision decided = DecideRowSave(read, typed, found ? &now : nullptr);
    if (decided.kind == RowDecision::Kind::Gone || decided.kind == RowDecision::Kind::Changed)
    {
        *decision = decided;
        return false;
    }
    if (decided.kind == RowDecision::Kind::Write)
    {
        wxString set;
        for (size_t i : decided.write)
        {
            const RowImage::Column& column = typed.Columns()[i];
            set += wxString::Format("%s %s = %s", set.empty() ? " SET" : ",", column.name, column.literal);
        }
        long matched = 0;
        if (!table->Update(wxString::Format("UPDATE %s%s WHERE %s", row.table, set, row.where), &matched))
            return false;
        // The row is locked since it was read, so it is met; a key that meets no row is told as
        // gone all the same, and one that meets several writes none of them.
        if (matched == 0)
            decision->kind = RowDecision::Kind::Gone;
        wxASSERT_MSG(matched <= 1, "a row's key names one row");
        if (matched != 1)
            return false;
    }
    *decision = decided;
    return true;
}
