#pragma once

#include "data/ConnectionSource.h"
#include "till/SaleWriter.h"
#include "till/TransactionsData.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/MoneyLiterals.h"
#include "tests/support/StockBookLine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// Units of work of the till reach this program's test database, emptied before each test.
using TillFixture = zavtest::DbFixture;

// A till's sale of one copy of each book, in the order given, its rows kept in `rows`.
inline SaleRecord OneOfEach(ArrayOfCartRows& rows, std::initializer_list<const char*> isbns, const wxDateTime& date)
{
    for (const char* isbn : isbns)
    {
        CartRow row;
        row.isbn = isbn;
        row.quantity = 1;
        rows.Add(row);
    }
    SaleRecord sale;
    sale.rows = &rows;
    sale.saleDate = date;
    return sale;
}
