// The table classes against the real schema: every column lines up with the server's, and
// every table's row travels to the server and back unchanged.
#include "data/UnitOfWorkDoor.h"
#include "data/BooksTables.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/SalesTables.h"
#include "data/ValueTables.h"
#include "data/mysqlConnectInf.h"
#include "data/mysqlDb.h"
#include "data/wxSQL.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/TestDatabase.h"

#include "tests/support/MoneyLiterals.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace
{
using MakeTable = std::function<std::unique_ptr<mysqlTable>(mysqlDb*)>;

template <class Table>
MakeTable Plain()
{
    return [](mysqlDb* db) { return std::make_unique<Table>(db); };
}

template <class Table>
MakeTable WithExtras()
{
    return [](mysqlDb* db) { return std::make_unique<Table>(db, 0); };
}

struct TableCase
{
    const char* name;
    MakeTable make;
};

const TableCase kTables[] = {
    {"books", WithExtras<BooksTable>()},
    {"authors", WithExtras<AuthorsTable>()},
    {"book_has_author", Plain<BookHasAuthorTable>()},
    {"contacts", WithExtras<ContactsTable>()},
    {"addresses", WithExtras<AddressesTable>()},
    {"places", WithExtras<PlacesTable>()},
    {"phones", WithExtras<PhonesTable>()},
    {"orders", WithExtras<OrdersTable>()},
    {"orderdetails", WithExtras<OrderDetailsTable>()},
    {"researches", WithExtras<ResearchesTable>()},
    {"deliveries", WithExtras<DeliveriesTable>()},
    {"delivery_has_book", WithExtras<DeliveryHasBookTable>()},
    {"delivery_has_order", Plain<DeliveryHasOrderTable>()},
    {"claims", WithExtras<ClaimsTable>()},
    {"sales", WithExtras<SalesTable>()},
    {"invoices", Plain<InvoicesTable>()},
    {"reserves", WithExtras<ReservesTable>()},
    {"daysales", Plain<DaysalesTable>()},
    {"dayvats", Plain<DayvatsTable>()},
    {"categories", Plain<CategoriesTable>()},
    {"displaycategories", Plain<DisplayCategoriesTable>()},
    {"bindings", Plain<BindingsTable>()},
    {"publishers", Plain<PublishersTable>()},
    {"authortypes", Plain<AuthorTypesTable>()},
    {"ordertreatments", Plain<OrdertreatmentsTable>()},
    {"paymentmethods", Plain<PaymentmethodsTable>()},
    {"countries", Plain<CountriesTable>()},
    {"addresstypes", Plain<AddressTypesTable>()},
    {"phonetypes", Plain<PhoneTypesTable>()},
    {"vatrates", Plain<VatratesTable>()},
};

std::vector<std::string> Split(const std::string& row)
{
    std::vector<std::string> fields;
    std::stringstream in(row);
    std::string field;
    while (std::getline(in, field, '|'))
        fields.push_back(field);
    return fields;
}

// What buffer a server column needs: its type code, size and data category; whether a text
// buffer's characters fit is checked apart.
struct Expected
{
    int bufferType;
    unsigned long size;
    int dataType;
};

Expected ExpectedBuffer(const std::string& dataType)
{
    if (dataType == "varchar" || dataType == "mediumtext")
        return {MYSQL_TYPE_VAR_STRING, 0, DB_DATA_TYPE_TEXT};
    if (dataType == "smallint")
        return {MYSQL_TYPE_SHORT, 2, DB_DATA_TYPE_INTEGER};
    if (dataType == "int")
        return {MYSQL_TYPE_LONG, 4, DB_DATA_TYPE_INTEGER};
    // Amounts and rates: exact, never a floating-point buffer.
    if (dataType == "decimal")
        return {MYSQL_TYPE_NEWDECIMAL, 0, DB_DATA_TYPE_DECIMAL};
    // Invoice numbers: whole numbers in DOUBLE columns, bound as 8-byte integers.
    if (dataType == "double")
        return {MYSQL_TYPE_LONGLONG, 8, DB_DATA_TYPE_INTEGER};
    if (dataType == "date")
        return {MYSQL_TYPE_DATE, sizeof(MYSQL_TIME), DB_DATA_TYPE_DATE};
    if (dataType == "datetime")
        return {MYSQL_TYPE_DATETIME, sizeof(MYSQL_TIME), DB_DATA_TYPE_DATE};
    return {-1, 0, 0};
}

TEST(TableColumns, EveryClassMatchesTheServerColumnByColumn)
{
    EXPECT_EQ(zavtest::QueryValue("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                  "TABLE_SCHEMA = DATABASE() AND ENGINE = 'InnoDB' AND "
                                  "TABLE_COLLATION LIKE 'utf8mb4%'"),
              "32"); // the program's tables, the keys of the units of work stored and the shop's identity
    for (const TableCase& table : kTables)
    {
        SCOPED_TRACE(table.name);
        const std::unique_ptr<mysqlTable> object = table.make(nullptr);
        EXPECT_EQ(object->GetTableName(), table.name);
        const std::vector<std::string> columns = zavtest::QueryRows(
            std::string("SELECT COLUMN_NAME, DATA_TYPE, COLUMN_TYPE, IFNULL(CHARACTER_MAXIMUM_LENGTH, 0), "
                        "IF(COLUMN_KEY = 'PRI', 'key', '-') FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                        "AND TABLE_NAME = '") +
            table.name + "' ORDER BY ORDINAL_POSITION");
        ASSERT_EQ(object->GetNumCols(), columns.size());
        for (unsigned i = 0; i < columns.size(); ++i)
        {
            const std::vector<std::string> server = Split(columns[i]);
            ASSERT_EQ(server.size(), 5u);
            const mysqlColDef& def = object->GetColDef(i);
            SCOPED_TRACE(columns[i]);
            EXPECT_EQ(def.name, std::string(table.name) + "." + server[0]);
            const Expected expected = ExpectedBuffer(server[1]);
            EXPECT_EQ(def.bufferType, expected.bufferType);
            EXPECT_EQ(def.dataType, expected.dataType);
            if (expected.bufferType == MYSQL_TYPE_NEWDECIMAL)
            {
                // A rate (DECIMAL(5,2)) is a Rate, an amount a Money with two places.
                const bool rate = server[2] == "decimal(5,2)";
                EXPECT_EQ(def.exact, rate ? ExactKind::Rate : ExactKind::Money);
                EXPECT_EQ(def.bufferSize, rate ? sizeof(Rate) : sizeof(Money));
                if (!rate)
                {
                    EXPECT_NE(server[2].find(",2)"), std::string::npos);
                }
            }
            else if (expected.bufferType == MYSQL_TYPE_VAR_STRING)
            {
                // The buffer holds the column's characters in UTF-8; a varchar must take exactly
                // the characters the buffer is made for.
                const unsigned long chars = std::stoul(server[3]);
                if (server[1] == "varchar")
                {
                    EXPECT_EQ(chars, TextChars(def.bufferSize));
                }
                else
                {
                    EXPECT_GE(chars, TextChars(def.bufferSize));
                }
            }
            else
            {
                EXPECT_EQ(def.bufferSize, expected.size);
            }
            // 16-bit values are bound unsigned, ids are signed ints.
            if (server[1] == "smallint")
            {
                EXPECT_NE(server[2].find("unsigned"), std::string::npos);
            }
            if (server[1] == "int")
            {
                EXPECT_EQ(server[2].find("unsigned"), std::string::npos);
            }
            EXPECT_EQ(def.isKey, server[4] == "key");
            EXPECT_TRUE(def.isUpdateable);
            EXPECT_TRUE(def.isInsertable);
            EXPECT_FALSE(def.isDerived);
            // Members are declared in column order: a column bound to a neighbour's member
            // (invisible to a round trip through the definitions) breaks the sequence.
            if (i > 0)
            {
                const mysqlColDef& previous = object->GetColDef(i - 1);
                EXPECT_LE(static_cast<const char*>(previous.buffer) + previous.bufferSize,
                          static_cast<const char*>(def.buffer));
            }
        }
    }
}

// A text of `length` characters that starts with the column's number (so that two columns
// swapped are told apart) and holds an apostrophe, a backslash and an accented letter.
wxString Sample(unsigned column, size_t length)
{
    wxString text = wxString::Format("c%u O'Neil \\ %s ", column, wxString::FromUTF8("été"));
    while (text.length() < length)
        text += wxChar('a' + (text.length() + column) % 26);
    return text.Left(length);
}

void FillRow(mysqlTable& table)
{
    for (unsigned i = 0; i < table.GetNumCols(); ++i)
    {
        const mysqlColDef& def = table.GetColDef(i);
        switch (def.bufferType)
        {
        case MYSQL_TYPE_VAR_STRING:
            SetText(static_cast<char*>(def.buffer), def.bufferSize, Sample(i, TextChars(def.bufferSize)));
            break;
        case MYSQL_TYPE_SHORT:
            *static_cast<unsigned short*>(def.buffer) = static_cast<unsigned short>(60000 + i);
            break;
        case MYSQL_TYPE_LONG:
            *static_cast<int*>(def.buffer) = 100000 + 7 * static_cast<int>(i);
            break;
        case MYSQL_TYPE_NEWDECIMAL:
            // Values a float cannot hold: they come back only if nothing passes through one.
            if (def.exact == ExactKind::Rate)
                *static_cast<Rate*>(def.buffer) = Rate::FromHundredths(241 + static_cast<int>(i));
            else
                *static_cast<Money*>(def.buffer) = Money::FromCents(9999999999LL - static_cast<int>(i));
            break;
        case MYSQL_TYPE_LONGLONG:
            // Eleven digits, past a 32-bit number and past what a float holds.
            *static_cast<int64_t*>(def.buffer) = 98765432101LL + i;
            break;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_DATETIME:
        {
            MYSQL_TIME& value = *static_cast<MYSQL_TIME*>(def.buffer);
            value = MYSQL_TIME();
            value.year = 2026;
            value.month = 12;
            value.day = 1 + i % 28;
            if (def.bufferType == MYSQL_TYPE_DATETIME)
            {
                value.hour = 9;
                value.minute = 30;
                value.second = 15;
                value.time_type = MYSQL_TIMESTAMP_DATETIME;
            }
            else
                value.time_type = MYSQL_TIMESTAMP_DATE;
            break;
        }
        default:
            ADD_FAILURE() << "unexpected buffer type " << def.bufferType;
        }
    }
}

void ExpectSameRow(const mysqlTable& expected, const mysqlTable& actual)
{
    for (unsigned i = 0; i < expected.GetNumCols(); ++i)
    {
        const mysqlColDef& want = expected.GetColDef(i);
        const mysqlColDef& got = actual.GetColDef(i);
        SCOPED_TRACE(want.name);
        if (want.bufferType == MYSQL_TYPE_VAR_STRING)
            EXPECT_STREQ(static_cast<const char*>(got.buffer), static_cast<const char*>(want.buffer));
        else if (want.bufferType == MYSQL_TYPE_DATE || want.bufferType == MYSQL_TYPE_DATETIME)
        {
            const MYSQL_TIME& a = *static_cast<const MYSQL_TIME*>(want.buffer);
            const MYSQL_TIME& b = *static_cast<const MYSQL_TIME*>(got.buffer);
            EXPECT_EQ(wxString::Format("%u-%u-%u %u:%u:%u", b.year, b.month, b.day, b.hour, b.minute, b.second),
                      wxString::Format("%u-%u-%u %u:%u:%u", a.year, a.month, a.day, a.hour, a.minute, a.second));
        }
        else
            EXPECT_EQ(std::memcmp(got.buffer, want.buffer, want.bufferSize), 0);
    }
}

// The single id column that the server numbers, or null.
int* NumberedId(mysqlTable& table)
{
    const mysqlColDef& first = table.GetColDef(0);
    const bool single = table.GetNumCols() < 2 || !table.GetColDef(1).isKey;
    if (first.isKey && single && first.name.EndsWith(".id") && first.bufferType == MYSQL_TYPE_LONG)
        return static_cast<int*>(first.buffer);
    return nullptr;
}

class TableRoundTrip : public testing::Test
{
protected:
    void SetUp() override
    {
        const zavtest::DbParams& params = zavtest::StationDb();
        ASSERT_FALSE(params.database.empty());
        zavtest::ClearAllTables();
        const mysqlConnectInf connect(params.host, params.database, params.user, params.password, params.port);
        ASSERT_TRUE(m_db.Open(&connect));
    }

    void TearDown() override
    {
        m_db.RollbackTrans();
        m_db.Close();
    }

    mysqlDb m_db;
};

TEST_F(TableRoundTrip, EveryTableWritesAndReadsBackByKeyAndByQuery)
{
    for (const TableCase& table : kTables)
    {
        SCOPED_TRACE(table.name);
        const std::unique_ptr<mysqlTable> row = table.make(&m_db);
        row->ClearMemberVars();
        FillRow(*row);
        int* id = NumberedId(*row);
        if (id)
            *id = 0;
        ASSERT_TRUE(row->Insert());

        if (id)
        {
            const std::unique_ptr<mysqlTable> last = table.make(&m_db);
            ASSERT_TRUE(last->QueryBySqlStmt("SELECT LAST_INSERT_ID()"));
            ASSERT_TRUE(last->GetNext());
            *id = *NumberedId(*last);
            EXPECT_GT(*id, 0);
        }

        // The day tables are never read by key: their keys hold a date.
        const bool byKey = row->GetColDef(0).bufferType != MYSQL_TYPE_DATE;
        if (byKey)
        {
            const std::unique_ptr<mysqlTable> found = table.make(&m_db);
            found->ClearMemberVars();
            for (unsigned i = 0; i < row->GetNumCols(); ++i)
                if (row->GetColDef(i).isKey)
                    std::memcpy(found->GetColDef(i).buffer, row->GetColDef(i).buffer, row->GetColDef(i).bufferSize);
            ASSERT_TRUE(found->QueryOnKeyFields());
            ASSERT_TRUE(found->GetNext());
            ExpectSameRow(*row, *found);
        }

        const std::unique_ptr<mysqlTable> listed = table.make(&m_db);
        listed->ClearMemberVars();
        ASSERT_TRUE(listed->Query());
        ASSERT_TRUE(listed->GetNext());
        ExpectSameRow(*row, *listed);
        EXPECT_FALSE(listed->GetNext());
    }
}

TEST_F(TableRoundTrip, AnyTextReachesTheServerAsWrittenAndALongerOneIsRefused)
{
    // Letters that Mac Roman lacks, each two or three bytes in UTF-8, fill a column to its
    // last character.
    const wxString czech = wxString::FromUTF8("Čapek Łukasz Dvořák €");
    wxString fullName;
    while (fullName.length() + czech.length() <= 63)
        fullName += czech;
    fullName += wxString('x', 63 - fullName.length());

    BooksTable book(&m_db, 0);
    book.ClearMemberVars();
    SetText(book.ISBN, wxString('9', 63));
    SetText(book.title, wxString::FromUTF8("L'été \\ à Genève ") + czech);
    SetText(book.level, fullName);
    SetText(book.note, wxString::FromUTF8("ř") + wxString('n', 2047));
    ASSERT_TRUE(book.Insert());
    ASSERT_TRUE(UnitOfWorkDoor::Commit(m_db));

    EXPECT_EQ(zavtest::QueryValue("SELECT CHAR_LENGTH(books.level) FROM books"), "63");
    EXPECT_EQ(zavtest::QueryValue("SELECT CHAR_LENGTH(books.note) FROM books"), "2048");
    EXPECT_EQ(zavtest::QueryValue("SELECT HEX(books.title) FROM books"),
              "4C27C3A974C3A9205C20C3A02047656EC3A876652"
              "0C48C6170656B20C581756B61737A2044766FC599C3A16B20E282AC");

    BooksTable read(&m_db, 0);
    read.ClearMemberVars();
    SetText(read.ISBN, wxString('9', 63));
    ASSERT_TRUE(read.QueryOnKeyFields());
    ASSERT_TRUE(read.GetNext());
    EXPECT_EQ(GetText(read.title), wxString::FromUTF8("L'été \\ à Genève ") + czech);
    EXPECT_EQ(GetText(read.level), fullName);

    // One character too many is refused by the server rather than cut without a word.
    BooksTable longer(&m_db, 0);
    longer.ClearMemberVars();
    SetText(longer.ISBN, wxString('8', 64));
    EXPECT_FALSE(longer.Insert());
    SetText(longer.ISBN, "1");
    SetText(longer.level, fullName + wxString::FromUTF8("€"));
    EXPECT_FALSE(longer.Insert());
    m_db.RollbackTrans();
    EXPECT_EQ(zavtest::QueryValue("SELECT COUNT(*) FROM books"), "1");
}

TEST_F(TableRoundTrip, ExtraColumnsReceiveJoinedValuesAfterTheBaseColumns)
{
    zavtest::ExecSql("INSERT INTO bindings VALUES (3, 'Paperback', 1);"
                     "INSERT INTO authors VALUES (5, 'Ramuz', 'Charles Ferdinand', '');"
                     "INSERT INTO books (ISBN, bindings_id, title, price, list_authors_id) "
                     "VALUES ('2825100041', 3, 'Derborence', 18.5, 5)");

    EXPECT_EQ(BooksTable(&m_db, 0).GetNumCols(), 20u);
    EXPECT_EQ(BooksTable(&m_db, -2).GetNumCols(), 20u);

    BooksTable book(&m_db, 3);
    ASSERT_EQ(book.GetNumCols(), 23u);
    char binding[64];
    char shortName[6]; // smaller than the joined value: cut, still NUL-terminated
    Money doubled;
    ASSERT_TRUE(book.SetColDefs(20, "bindings.name", DB_DATA_TYPE_TEXT, binding, MYSQL_TYPE_VAR_STRING,
                                sizeof binding, false, false, false, true));
    ASSERT_TRUE(book.SetColDefs(21, "authors.lastName", DB_DATA_TYPE_TEXT, shortName, MYSQL_TYPE_VAR_STRING,
                                sizeof shortName, false, false, false, true));
    ASSERT_TRUE(book.SetColDefs(22, "books.price * 2", &doubled, false, false, false, true));
    book.ClearMemberVars();
    ASSERT_TRUE(book.QueryBySqlStmt("SELECT books.*, bindings.name, authors.lastName, books.price * 2 FROM books "
                                    "LEFT JOIN bindings ON books.bindings_id = bindings.id "
                                    "LEFT JOIN authors ON books.list_authors_id = authors.id"));
    ASSERT_TRUE(book.GetNext());
    EXPECT_STREQ(book.title, "Derborence");
    EXPECT_EQ(book.list_authors_id, 5);
    EXPECT_STREQ(binding, "Paperback");
    EXPECT_STREQ(shortName, "Ramuz");
    EXPECT_EQ(doubled, Money::FromCents(3700));
}

// Rates and amounts are exact: a rate is found by its two-decimal text, and 24.45 is 24.45.
TEST_F(TableRoundTrip, RatesAndAmountsAreExact)
{
    VatratesTable rate(&m_db);
    rate.ClearMemberVars();
    rate.rate = 7.6_pct;
    ASSERT_TRUE(rate.Insert());

    DayvatsTable day(&m_db);
    day.ClearMemberVars();
    SetDate(day.date, wxDateTime(14, wxDateTime::Dec, 2026));
    day.vatrate = 7.60_pct;
    day.total = 45.50_fr;
    ASSERT_TRUE(day.Insert());

    BooksTable book(&m_db, 0);
    book.ClearMemberVars();
    SetText(book.ISBN, "2825100041");
    book.price = 24.45_fr;
    ASSERT_TRUE(book.Insert());

    VatratesTable foundRate(&m_db);
    foundRate.m_whereClause = wxSQL::WhereRate(wxString(), "vatrates.rate", 7.60_pct);
    ASSERT_TRUE(foundRate.Query());
    ASSERT_TRUE(foundRate.GetNext());
    EXPECT_EQ(foundRate.rate, 7.60_pct);

    DayvatsTable foundDay(&m_db);
    foundDay.m_whereClause = wxSQL::WhereRate("dayvats.date = '2026-12-14'", "dayvats.vatrate", 7.6_pct);
    ASSERT_TRUE(foundDay.Query());
    ASSERT_TRUE(foundDay.GetNext());
    EXPECT_EQ(foundDay.vatrate, 7.60_pct);
    EXPECT_EQ(foundDay.total, 45.50_fr);

    BooksTable foundBook(&m_db, 0);
    SetText(foundBook.ISBN, "2825100041");
    ASSERT_TRUE(foundBook.QueryOnKeyFields());
    ASSERT_TRUE(foundBook.GetNext());
    EXPECT_EQ(foundBook.price, 24.45_fr);
    ASSERT_TRUE(UnitOfWorkDoor::Commit(m_db));
    EXPECT_EQ(zavtest::QueryValue("SELECT price FROM books"), "24.45");
}

// A record keyed by a rate is found by its key even when the user's locale writes a comma.
TEST_F(TableRoundTrip, RateKeysKeepTheirPointInACommaDecimalLocale)
{
    zavtest::ExecSql("INSERT INTO dayvats (date, vatrate, total) VALUES ('2026-12-14', 7.6, 45.5)");
    if (!zavtest::UseCommaDecimalLocale())
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    DayvatsTable day(&m_db);
    day.ClearMemberVars();
    SetDate(day.date, wxDateTime(14, wxDateTime::Dec, 2026));
    day.vatrate = 7.60_pct;
    const bool queried = day.QueryOnKeyFields();
    const bool found = queried && day.GetNext();
    zavtest::RestoreCLocale();
    ASSERT_TRUE(queried);
    ASSERT_TRUE(found) << "the key's rate was written with a point";
    EXPECT_EQ(day.total, 45.50_fr);
}

TEST(Schema, LoadsAgainWithoutTouchingTheRows)
{
    zavtest::ClearAllTables();
    zavtest::ExecSql("INSERT INTO countries VALUES (1, 'Switzerland', 1)");
    std::ifstream file(ZAV_SOURCE_DIR "/data/schema.sql");
    std::stringstream schema;
    schema << file.rdbuf();
    zavtest::ExecSql(schema.str());
    EXPECT_EQ(zavtest::QueryValue("SELECT countries.name FROM countries"), "Switzerland");
}
// A database made when amounts were FLOAT is brought to exact columns in place: every row
// stays, each amount the decimal it was meant to be; its purchase-order lines index gets the
// quantities, and its orders an index of their status.
TEST(Schema, UpgradeMakesOldFloatAmountsExact)
{
    zavtest::ClearAllTables();
    zavtest::ExecSql(
        "ALTER TABLE orderdetails DROP INDEX orderdetails_po_lines, ADD INDEX orderdetails_po (po_id);"
        "ALTER TABLE orders DROP INDEX orders_status;"
        "DROP TABLE doneactions;"
        "ALTER TABLE books MODIFY price FLOAT NOT NULL DEFAULT 0;"
        "ALTER TABLE contacts MODIFY deposit FLOAT NOT NULL DEFAULT 0;"
        "ALTER TABLE daysales MODIFY total FLOAT NOT NULL DEFAULT 0;"
        "INSERT INTO books (ISBN, title, price) VALUES ('2825100041', 'Derborence', 24.45), ('2070360024', 'B', 0.1);"
        "INSERT INTO contacts (id, deposit) VALUES (3, 20.3);"
        "INSERT INTO daysales (date, paymentType, total) VALUES ('2011-03-01', 1, 77.05)");
    std::ifstream file(ZAV_SOURCE_DIR "/data/upgrade.sql");
    std::stringstream upgrade;
    upgrade << file.rdbuf();
    ASSERT_FALSE(upgrade.str().empty());
    zavtest::ExecSql(upgrade.str());
    zavtest::ExecSql(upgrade.str()); // and again, as every start of the demo does

    EXPECT_EQ(zavtest::QueryRows("SELECT ISBN, title, price FROM books ORDER BY ISBN"),
              (std::vector<std::string>{"2070360024|B|0.10", "2825100041|Derborence|24.45"}));
    EXPECT_EQ(zavtest::QueryValue("SELECT deposit FROM contacts WHERE id = 3"), "20.30");
    EXPECT_EQ(zavtest::QueryValue("SELECT total FROM daysales"), "77.05");
    EXPECT_EQ(zavtest::QueryValue("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE "
                                  "TABLE_SCHEMA = DATABASE() AND DATA_TYPE IN ('float', 'double')"),
              "2"); // the invoice numbers
    EXPECT_EQ(zavtest::QueryRows("SELECT INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS WHERE"
                                 " TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'orderdetails' AND INDEX_NAME LIKE"
                                 " 'orderdetails_po%' ORDER BY SEQ_IN_INDEX"),
              (std::vector<std::string>{"orderdetails_po_lines|po_id", "orderdetails_po_lines|quantity",
                                        "orderdetails_po_lines|deliveredQuantity"}));
    EXPECT_EQ(zavtest::QueryValue("SELECT COLUMN_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA ="
                                  " DATABASE() AND TABLE_NAME = 'orders' AND INDEX_NAME = 'orders_status'"),
              "orderStatus");
    EXPECT_EQ(zavtest::QueryValue("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM"
                                  " information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND"
                                  " TABLE_NAME = 'doneactions'"),
              "actionKey,doneAt,recordId");
}
} // namespace
