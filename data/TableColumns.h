#pragma once

#include "data/mysqlTable.h"

#include <cstddef>
#include <cstdint>

// Registers the base columns of a table class in binding order: each call defines the next
// column, qualified with the table's name, as a key or plain column bound to a member buffer
// (updateable, insertable, not derived). Used only by the table classes' constructors.
class TableColumns
{
public:
    explicit TableColumns(mysqlTable& table) : m_table(table) {}

    template <size_t N>
    void Text(const char* column, char (&buffer)[N], bool isKey = false)
    {
        Define(column, DB_DATA_TYPE_TEXT, buffer, MYSQL_TYPE_VAR_STRING, N, isKey);
    }
    void Short(const char* column, unsigned short& buffer, bool isKey = false);
    void Long(const char* column, int& buffer, bool isKey = false);
    // Amounts and rates: DECIMAL columns, exact both ways.
    void Decimal(const char* column, Money& value, bool isKey = false);
    void Decimal(const char* column, Rate& value, bool isKey = false);
    // Invoice numbers: whole numbers the schema keeps in DOUBLE columns, bound as 8-byte
    // integers so that they travel exact both ways.
    void Whole(const char* column, int64_t& buffer, bool isKey = false);
    void Date(const char* column, MYSQL_TIME& buffer, bool isKey = false);
    void DateTime(const char* column, MYSQL_TIME& buffer, bool isKey = false);

private:
    void Define(const char* column, int dataType, void* buffer, int bufferType,
                unsigned long size, bool isKey);

    mysqlTable& m_table;
    unsigned m_next = 0;
};

// Room for the caller's extra columns after a table's base columns; a negative count is none.
inline unsigned WithExtraColumns(unsigned baseColumns, int extraColumns)
{
    return baseColumns + (extraColumns > 0 ? static_cast<unsigned>(extraColumns) : 0u);
}
