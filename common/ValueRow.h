#pragma once

#include "data/Money.h"

#include <wx/string.h>

#include <cstddef>
#include <vector>

// One entry of a lookup table: its key, the text shown for it (default marker included),
// a number and whether it is the table's default; the VAT rates carry their exact rate. Also
// serves elsewhere as a plain record of an id, a text, a number (a count) and a flag.
struct ValueRow
{
    int id = 0;
    wxString label;
    float number = 0.0f;
    bool isDefault = false;
    Rate rate;
};

// Owning, copyable array of value rows, in the order they were added.
class ArrayOfValueRows
{
public:
    void Add(const ValueRow& row) { m_rows.push_back(row); }
    void Clear() { m_rows.clear(); }
    void Empty() { m_rows.clear(); }
    std::size_t GetCount() const { return m_rows.size(); }
    bool IsEmpty() const { return m_rows.empty(); }
    ValueRow& Item(std::size_t index) { return m_rows[index]; }
    const ValueRow& Item(std::size_t index) const { return m_rows[index]; }
    ValueRow& operator[](std::size_t index) { return m_rows[index]; }
    const ValueRow& operator[](std::size_t index) const { return m_rows[index]; }
    std::vector<ValueRow>::const_iterator begin() const { return m_rows.begin(); }
    std::vector<ValueRow>::const_iterator end() const { return m_rows.end(); }

private:
    std::vector<ValueRow> m_rows;
};
