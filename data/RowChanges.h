#pragma once

#include "data/Money.h"

#include <wx/string.h>

#include <vector>

class ZAVTables;
class wxDateTime;

// The columns of one row as a window's form holds them, each with the literal the server is
// sent and the name the user knows the field by: what a save compares the form as read, the
// form as typed and the row as it is now with.
class RowImage
{
public:
    struct Column
    {
        wxString name;
        wxString literal;
        bool text = false; // compared byte for byte, not by the column's collation
        wxString label;    // the field as the window names it; the column's name when empty
    };

    RowImage& Int(const wxString& column, long long value, const wxString& label = wxString());
    RowImage& Text(const wxString& column, const wxString& value, const wxString& label = wxString());
    // A date the calendar has; "0000-00-00", as the row holds a date never set, otherwise.
    RowImage& Date(const wxString& column, const wxDateTime& date, const wxString& label = wxString());
    // A date as the row holds it, also one no calendar has ("0000-00-00").
    RowImage& Date(const wxString& column, int year, int month, int day, const wxString& label = wxString());
    RowImage& Amount(const wxString& column, Money value, const wxString& label = wxString());
    RowImage& Percent(const wxString& column, Rate value, const wxString& label = wxString());

    const std::vector<Column>& Columns() const { return m_columns; }
    bool IsEmpty() const { return m_columns.empty(); }
    // The field names of `which` (indices into Columns), joined for a sentence.
    wxString Labels(const std::vector<size_t>& which) const;

private:
    std::vector<Column> m_columns;
};

// Where a saved row lies: its table and the condition naming it by its key.
struct RowKey
{
    wxString table;
    wxString where;

    static RowKey ById(const wxString& table, int id);
    static RowKey ByText(const wxString& table, const wxString& column, const wxString& value);
};

// What the server says the row holds now in one column: whether it is still what the window
// read, and whether it is already what the user typed.
struct ColumnNow
{
    bool asRead = true;
    bool asTyped = false;
};

// What a save of a form does with the row as it is now.
struct RowDecision
{
    enum class Kind
    {
        Nothing, // the user changed nothing that the row does not already hold
        Write,   // the user's changes are written; another station's changes elsewhere stay
        Changed, // another station changed a field the user changed too: nothing is written
        Gone     // another station deleted the row: nothing is written
    };
    Kind kind = Kind::Nothing;
    // The columns written: those the user changed from what was read, where the row still
    // holds what was read.
    std::vector<size_t> write;
    // The columns the user changed that another station changed since to another value.
    std::vector<size_t> changedBoth;
    // The columns another station changed since, the user not: what it stored stays.
    std::vector<size_t> changedThere;
    // For a window that shows the row again after Changed: the columns that keep what the user
    // typed (changed by the user, and not by another station to another value); the others
    // show what the row holds.
    std::vector<bool> keepTyped;
};

// The decision of a save, as a plain function of the form as the window read it, the form as
// the user typed it, and the row as it is now (null when the row is gone). Both forms hold the
// same columns in the same order, as one window makes both.
RowDecision DecideRowSave(const RowImage& read, const RowImage& typed, const std::vector<ColumnNow>* now);

// In a unit of work: locks the row, compares it with both forms, and writes only the user's
// changes (DecideRowSave). True when the unit may go on: Write, or Nothing; false when the row
// is gone, another station changed a field the user changed, or a statement failed (the
// decision is then Nothing and the failure is the connection's).
bool WriteRowChanges(ZAVTables& tables, const RowKey& row, const RowImage& read, const RowImage& typed,
                     RowDecision* decision);
