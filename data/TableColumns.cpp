#include "data/TableColumns.h"

void TableColumns::Short(const char* column, unsigned short& buffer, bool isKey)
{
    Define(column, DB_DATA_TYPE_INTEGER, &buffer, MYSQL_TYPE_SHORT, sizeof buffer, isKey);
}

void TableColumns::Long(const char* column, int& buffer, bool isKey)
{
    Define(column, DB_DATA_TYPE_INTEGER, &buffer, MYSQL_TYPE_LONG, sizeof buffer, isKey);
}

void TableColumns::Decimal(const char* column, Money& value, bool isKey)
{
    m_table.SetColDefs(m_next++, m_table.GetTableName() + "." + column, &value, isKey, true,
                       true, false);
}

void TableColumns::Decimal(const char* column, Rate& value, bool isKey)
{
    m_table.SetColDefs(m_next++, m_table.GetTableName() + "." + column, &value, isKey, true,
                       true, false);
}

void TableColumns::Whole(const char* column, int64_t& buffer, bool isKey)
{
    Define(column, DB_DATA_TYPE_INTEGER, &buffer, MYSQL_TYPE_LONGLONG, sizeof buffer, isKey);
}

void TableColumns::Date(const char* column, MYSQL_TIME& buffer, bool isKey)
{
    Define(column, DB_DATA_TYPE_DATE, &buffer, MYSQL_TYPE_DATE, sizeof buffer, isKey);
}

void TableColumns::DateTime(const char* column, MYSQL_TIME& buffer, bool isKey)
{
    Define(column, DB_DATA_TYPE_DATE, &buffer, MYSQL_TYPE_DATETIME, sizeof buffer, isKey);
}

void TableColumns::Define(const char* column, int dataType, void* buffer, int bufferType,
                          unsigned long size, bool isKey)
{
    m_table.SetColDefs(m_next++, m_table.GetTableName() + "." + column, dataType, buffer,
                       bufferType, size, isKey, true, true, false);
}
