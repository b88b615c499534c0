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
#include "tests/support/EarlierSchemas.h"
#include "tests/support/TestDatabase.h"

#include "tests/support/MoneyLiterals.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// Every earlier version's database is brought to today's schema in place by the
// administrator's step, keeping every row: each amount the decimal it was meant to be, a key
// stored before with no record noted. Run again on it, the step changes nothing and sends no
// schema change, which a cluster would run in total order on every node; run on a database
// that holds no shop, it refuses and makes nothing.
TEST(Schema, TheUpgradeStepBringsEveryEarlierDatabaseUpToDate)
{
    const auto shape = [] {
        std::vector<std::string> rows = zavtest::QueryRows(
            "SELECT TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT,"
            " COLLATION_NAME, EXTRA FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1, 3");
        for (const std::string& index : zavtest::QueryRows(
                 "SELECT TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE FROM information_schema.STATISTICS"
                 " WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1, 2, 3"))
            rows.push_back(index);
        for (const std::string& table : zavtest::QueryRows("SELECT TABLE_NAME, ENGINE, TABLE_COLLATION FROM"
                                                           " information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"
                                                           " ORDER BY 1"))
            rows.push_back(table);
        return rows;
    };
    // What differs from today's, each line marked "-" (missing) or "+" (not in today's).
    const std::vector<std::string> today = shape();
    const auto differences = [&today](const std::vector<std::string>& now) {
        std::vector<std::string> lines;
        for (const std::string& line : today)
            if (std::find(now.begin(), now.end(), line) == now.end())
                lines.push_back("-" + line);
        for (const std::string& line : now)
            if (std::find(today.begin(), today.end(), line) == today.end())
                lines.push_back("+" + line);
        return lines;
    };
    const std::string database = zavtest::TestDb().database;
    const std::string identity = zavtest::QueryValue("SELECT identity FROM shopidentity WHERE id = 1");
    for (const zavtest::EarlierSchema& earlier : zavtest::EarlierSchemas())
    {
        SCOPED_TRACE(earlier.version);
        zavtest::ClearAllTables();
        zavtest::ExecSql(earlier.back);
        zavtest::ExecSql(
            "INSERT INTO books (ISBN, title, price) VALUES ('2825100041', 'Derborence', 24.45), ('2070360024', 'B', 0.1);"
            "INSERT INTO contacts (id, deposit) VALUES (3, 20.3);"
            "INSERT INTO daysales (date, paymentType, total) VALUES ('2011-03-01', 1, 77.05)");
        const bool keys = earlier.back.find("DROP TABLE doneactions") == std::string::npos;
        if (keys)
            zavtest::ExecSql("INSERT INTO doneactions (actionKey) VALUES ('0123456789abcdef0123456789abcdef')");

        std::string output;
        ASSERT_TRUE(zavtest::RunUpgradeStep(database, &output)) << output;
        EXPECT_EQ(differences(shape()), std::vector<std::string>{});
        EXPECT_EQ(zavtest::QueryRows("SELECT ISBN, title, price FROM books ORDER BY ISBN"),
                  (std::vector<std::string>{"2070360024|B|0.10", "2825100041|Derborence|24.45"}));
        EXPECT_EQ(zavtest::QueryValue("SELECT deposit FROM contacts WHERE id = 3"), "20.30");
        EXPECT_EQ(zavtest::QueryValue("SELECT total FROM daysales"), "77.05");
        EXPECT_EQ(zavtest::QueryRows("SELECT actionKey, recordId FROM doneactions"),
                  keys ? std::vector<std::string>{"0123456789abcdef0123456789abcdef|0"} : std::vector<std::string>{});
        const std::string made = zavtest::QueryValue("SELECT identity FROM shopidentity WHERE id = 1");
        EXPECT_EQ(made.size(), 36u) << made;

        // Again, in the same session as what it sent is counted.
        ASSERT_TRUE(zavtest::RunUpgradeStep(database, &output,
                                            "SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS"
                                            " WHERE VARIABLE_NAME IN ('COM_ALTER_TABLE', 'COM_CREATE_TABLE',"
                                            " 'COM_DROP_TABLE', 'COM_CREATE_INDEX', 'COM_DROP_INDEX');"))
            << output;
        EXPECT_EQ(output, "0\n");
        EXPECT_EQ(differences(shape()), std::vector<std::string>{});
        EXPECT_EQ(zavtest::QueryValue("SELECT identity FROM shopidentity WHERE id = 1"), made);
        EXPECT_EQ(zavtest::QueryValue("SELECT COUNT(*) FROM books"), "2");
        zavtest::ExecSql("UPDATE shopidentity SET identity = '" + identity + "' WHERE id = 1");
    }

    // Named as every database a test makes, its program's tag last: found and dropped after
    // a program that ended before dropping it.
    const std::string other = "zavother_" + zavtest::ProgramTag();
    zavtest::DropAtEnd("DROP DATABASE IF EXISTS `" + other + "`");
    zavtest::ExecSql("CREATE DATABASE `" + other + "`");
    std::string output;
    EXPECT_FALSE(zavtest::RunUpgradeStep(other, &output));
    EXPECT_NE(output.find("This database holds no shop"), std::string::npos) << output;
    EXPECT_EQ(zavtest::QueryValue("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + other + "'"),
              "0");
    zavtest::ExecSql("DROP DATABASE `" + other + "`");
}
} // namespace
