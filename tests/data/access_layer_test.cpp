#include "data/UnitOfWorkDoor.h"
#include "data/DbValue.h"
#include "data/mysqlConnectInf.h"
#include "data/mysqlDb.h"
#include "data/mysqlTable.h"
#include "data/ResultStream.h"
#include "data/wxSQL.h"
#include "tests/data/data_fixture.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace
{
// A table object over orderdetails, defined here so that the layer is tested on its own.
struct LineTable : mysqlTable
{
    explicit LineTable(mysqlDb* db, unsigned extra = 0) : mysqlTable(db, "orderdetails", 9 + extra)
    {
        SetColDefs(0, "orderdetails.id", 2, &id, MYSQL_TYPE_LONG, 4, true, true, true, false);
        SetColDefs(1, "orderdetails.contacts_id", 2, &supplier, MYSQL_TYPE_LONG, 4, false, true, true, false);
        SetColDefs(2, "orderdetails.co_id", 2, &coId, MYSQL_TYPE_LONG, 4, false, true, true, false);
        SetColDefs(3, "orderdetails.po_id", 2, &poId, MYSQL_TYPE_LONG, 4, false, true, true, false);
        SetColDefs(4, "orderdetails.books_ISBN", 1, isbn, MYSQL_TYPE_VAR_STRING, sizeof(isbn), false, true,
                   true, false);
        SetColDefs(5, "orderdetails.date", 4, &date, MYSQL_TYPE_DATE, sizeof(date), false, true, true, false);
        SetColDefs(6, "orderdetails.quantity", 2, &quantity, MYSQL_TYPE_SHORT, 2, false, true, true, false);
        SetColDefs(7, "orderdetails.deliveredQuantity", 2, &delivered, MYSQL_TYPE_SHORT, 2, false, true,
                   true, false);
        SetColDefs(8, "orderdetails.price", 3, &price, MYSQL_TYPE_FLOAT, 4, false, true, true, false);
    }

    int id = 0;
    int supplier = 0;
    int coId = 0;
    int poId = 0;
    char isbn[8] = {};
    MYSQL_TIME date = {};
    unsigned guard = 0xdeadbeef; // a date fetch must not reach past its buffer
    unsigned short quantity = 0;
    unsigned short delivered = 0;
    float price = 0;
};

struct BookTable : mysqlTable
{
    explicit BookTable(mysqlDb* db) : mysqlTable(db, "books", 2)
    {
        SetColDefs(0, "books.ISBN", 1, isbn, MYSQL_TYPE_VAR_STRING, sizeof(isbn), true, true, true, false);
        SetColDefs(1, "books.title", 1, title, MYSQL_TYPE_VAR_STRING, sizeof(title), false, true, true, false);
    }
    char isbn[64] = {};
    char title[256] = {};
};

class AccessLayer : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        m_db.reset(ConnectionSource::Open());
        ASSERT_TRUE(m_db);
    }

    void Insert(LineTable& t, int id, const char* isbn, unsigned short quantity)
    {
        t.ClearMemberVars();
        t.id = id;
        SetText(t.isbn, isbn);
        SetDate(t.date, wxDateTime(24, wxDateTime::May, 2010));
        t.quantity = quantity;
        t.price = 12.5f;
        ASSERT_TRUE(t.Insert()) << CapturingLog::Get().Dump();
    }

    std::unique_ptr<mysqlDb> m_db;
};
} // namespace

TEST_F(AccessLayer, FailedConnectionIsLoggedWithoutThePassword)
{
    const zavtest::DbParams& db = zavtest::StationDb();
    ConnectionSource::SetParameters(
        mysqlConnectInf(wxString(db.host), "no_such_db", wxString(db.user), "s3cret-pw", db.port));
    for (int i = 0; i < 3; ++i) // a refused open leaves nothing behind to reopen
        EXPECT_EQ(ConnectionSource::Open(), nullptr);
    EXPECT_TRUE(CapturingLog::Get().Contains("Connection not initialized"));
    EXPECT_TRUE(CapturingLog::Get().Contains(
        wxString::Format("host : %s - database : no_such_db - user : %s", db.host, db.user)));
    EXPECT_FALSE(CapturingLog::Get().Dump().Contains("s3cret-pw"));

    ConnectionSource::Clear();
    CapturingLog::Get().Clear();
    EXPECT_EQ(ConnectionSource::Open(), nullptr);
    EXPECT_TRUE(CapturingLog::Get().Contains("Connection not initialized"));
}

TEST_F(AccessLayer, InsertQueryAndReadEveryTypeBack)
{
    LineTable t(m_db.get());
    Insert(t, 0, "978-1", 40000); // above 32767: a short is unsigned
    const int id = t.GetInsertedId();
    EXPECT_GT(id, 0);
    // The id comes with the insert's reply, the same the server gives when asked.
    ASSERT_TRUE(t.QueryBySqlStmt("SELECT LAST_INSERT_ID()"));
    ASSERT_TRUE(t.GetNext());
    EXPECT_EQ(t.id, id);

    t.ClearMemberVars();
    t.id = id;
    ASSERT_TRUE(t.QueryOnKeyFields());
    ASSERT_TRUE(t.GetNext());
    EXPECT_EQ(GetText(t.isbn), "978-1");
    EXPECT_EQ(t.quantity, 40000);
    EXPECT_FLOAT_EQ(t.price, 12.5f);
    EXPECT_EQ(GetDate(t.date).Format("%Y-%m-%d"), "2010-05-24");
    EXPECT_EQ(t.guard, 0xdeadbeefu);
    EXPECT_FALSE(t.GetNext());
    EXPECT_EQ(GetText(t.isbn), "978-1") << "a read past the end leaves the buffers";
}

TEST_F(AccessLayer, QueryUsesClausesAndJoinsQualifyBareNames)
{
    LineTable t(m_db.get());
    Insert(t, 1, "A", 1);
    Insert(t, 2, "B", 2);
    Insert(t, 3, "C", 3);

    t.m_whereClause = wxSQL::WhereInt("", "orderdetails.quantity", ">", 1);
    t.m_orderByClause = "orderdetails.id DESC";
    ASSERT_TRUE(t.Query());
    EXPECT_EQ(t.GetRowCount(), 2);
    ASSERT_TRUE(t.GetNext());
    EXPECT_EQ(GetText(t.isbn), "C");

    t.m_whereClause = "orderdetails.id = 9";
    ASSERT_TRUE(t.Query());
    EXPECT_FALSE(t.GetNext());

    t.m_whereClause.clear();
    t.m_orderByClause.clear();
    EXPECT_EQ(t.Count("*"), 3);
    ASSERT_TRUE(t.Query());
    EXPECT_EQ(t.GetRowCount(), 3);
    EXPECT_TRUE(t.Query(true));
}

TEST_F(AccessLayer, NullReadsEmptyAndIsNeverSentBack)
{
    LineTable t(m_db.get());
    ASSERT_TRUE(t.QueryBySqlStmt("SELECT 7, 3, 0, 0, 'abc' UNION ALL SELECT NULL, NULL, 0, 0, NULL"));
    ASSERT_TRUE(t.GetNext());
    ASSERT_TRUE(t.GetNext());
    EXPECT_EQ(t.id, 0);
    EXPECT_EQ(t.supplier, 0);
    EXPECT_EQ(GetText(t.isbn), "");

    // Strict mode refuses NULL in these columns, so a stale indicator would fail the insert.
    t.id = 5;
    t.supplier = 8;
    SetText(t.isbn, "X");
    ASSERT_TRUE(t.Insert()) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orderdetails"), "0") << "nothing is committed yet";
    ASSERT_TRUE(UnitOfWorkDoor::Commit(*m_db));
    EXPECT_EQ(Value("SELECT CONCAT(contacts_id, books_ISBN) FROM orderdetails WHERE id = 5"), "8X");
}

// A value the buffer cannot hold would be shown and saved back cut: the row is refused with
// the column named, and the row after it can still be read.
TEST_F(AccessLayer, AValueTooLongForItsBufferIsReportedNotCut)
{
    zavtest::ExecSql("INSERT INTO orderdetails (id, books_ISBN, quantity) VALUES (1, '0123456', 1),"
                     " (2, '0123456789', 2), (3, '7654321', 3)");
    LineTable t(m_db.get());
    t.m_orderByClause = "orderdetails.id";
    ASSERT_TRUE(t.Query());
    ASSERT_TRUE(t.GetNext());
    EXPECT_EQ(GetText(t.isbn), "0123456");
    EXPECT_FALSE(t.RowRefused());
    EXPECT_FALSE(t.GetNext());
    EXPECT_TRUE(t.RowRefused()) << "a row there but refused is not the end of the rows";
    EXPECT_TRUE(CapturingLog::Get().ContainsAt(
        wxLOG_Error, "A value read from the database does not fit the program's field (orderdetails.books_ISBN): "
                     "the row was not read"))
        << CapturingLog::Get().Dump();
    ASSERT_TRUE(t.GetNext());
    EXPECT_EQ(t.quantity, 3);
    EXPECT_EQ(GetText(t.isbn), "7654321");
    EXPECT_FALSE(t.GetNext());
    EXPECT_FALSE(t.RowRefused()) << "the end of the rows";
}

TEST_F(AccessLayer, StringKeyWithQuoteAndMacRomanText)
{
    BookTable b(m_db.get());
    SetText(b.isbn, "O'Brien\\1");
    SetText(b.title, wxString::FromUTF8("Café “n°1”"));
    ASSERT_TRUE(b.Insert());
    ASSERT_TRUE(UnitOfWorkDoor::Commit(*m_db));
    EXPECT_EQ(Value("SELECT HEX(CONVERT(title USING macroman)) FROM books"), "4361668E20D26EA131D3");

    b.ClearMemberVars();
    SetText(b.isbn, "O'Brien\\1");
    ASSERT_TRUE(b.QueryOnKeyFields());
    ASSERT_TRUE(b.GetNext());
    EXPECT_EQ(GetText(b.title), wxString::FromUTF8("Café “n°1”"));
    const wxString tricky = wxString::FromUTF8("a'b\\c\"\n\r\x1aé");
    EXPECT_EQ(m_db->Escape(tricky), wxSQL::Escape(tricky));
}

TEST_F(AccessLayer, DuplicateKeyAndStatementErrorsAreLogged)
{
    LineTable t(m_db.get());
    Insert(t, 4, "A", 1);
    t.id = 4;
    EXPECT_FALSE(t.Insert());
    EXPECT_TRUE(CapturingLog::Get().ContainsAt(wxLOG_Error, "mysql_stmt_execute(), failed\n"));
    EXPECT_TRUE(CapturingLog::Get().Dump().Contains("Duplicate entry"));

    CapturingLog::Get().Clear();
    EXPECT_FALSE(t.QueryBySqlStmt("SELECT nonsense FROM nowhere"));
    EXPECT_TRUE(CapturingLog::Get().Contains("mysql_stmt_prepare(), failed\n"));
    EXPECT_FALSE(t.GetNext()) << "a failed query leaves no row";

    // More result columns than buffers is refused rather than written past the bindings.
    CapturingLog::Get().Clear();
    EXPECT_FALSE(t.QueryBySqlStmt("SELECT 1,2,3,4,5,6,7,8,9,10"));
    EXPECT_TRUE(CapturingLog::Get().Contains("mysql_stmt_bind_result() failed\n"));
}

TEST_F(AccessLayer, UpdatesAndDeletes)
{
    LineTable t(m_db.get());
    Insert(t, 1, "A", 1);

    // A write that must meet its row is told how many rows it met, changed or not.
    long matched = -1;
    const wxString six = wxSQL::NewUpdate("orderdetails", wxSQL::SetInt("", "orderdetails.quantity", 6));
    ASSERT_TRUE(t.Update(wxSQL::NewWhere(six, wxSQL::WhereInt("", "orderdetails.id", 1)), &matched));
    EXPECT_EQ(matched, 1);
    ASSERT_TRUE(t.Update(wxSQL::NewWhere(six, wxSQL::WhereInt("", "orderdetails.id", 1)), &matched));
    EXPECT_EQ(matched, 1) << "met, though nothing changed";
    ASSERT_TRUE(t.Update(wxSQL::NewWhere(six, wxSQL::WhereInt("", "orderdetails.id", 99)), &matched));
    EXPECT_EQ(matched, 0) << "a missing row is met by none";

    EXPECT_TRUE(t.Update(wxSQL::NewWhere(wxSQL::NewUpdate("orderdetails", wxSQL::SetInt("", "orderdetails.po_id", 3)),
                                         wxSQL::WhereInt("", "orderdetails.id", 1))));
    EXPECT_FALSE(t.Update("UPDATE nowhere SET x = 1"));
    EXPECT_TRUE(t.DeleteWhere("orderdetails.id = 42"));
    EXPECT_FALSE(t.DeleteWhere("")) << "an empty condition never deletes the whole table";
    ASSERT_TRUE(UnitOfWorkDoor::Commit(*m_db));
    EXPECT_EQ(Value("SELECT CONCAT(quantity, '/', po_id) FROM orderdetails"), "6/3");

    EXPECT_TRUE(t.DeleteWhere("orderdetails.id = 1"));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(*m_db));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orderdetails"), "0");
}

TEST_F(AccessLayer, ColumnDefinitionsAndCursorEdges)
{
    LineTable t(m_db.get(), 1);
    EXPECT_FALSE(t.GetNext()) << "no query yet";
    EXPECT_FALSE(t.SetColDefs(10, "x", 2, &t.id, MYSQL_TYPE_LONG, 4, false, true, true, false));
    EXPECT_TRUE(CapturingLog::Get().Contains(
        "Specified column index (10) exceeds the maximum number of columns (10) registered for this "
        "table definition.  Column definition not added."));

    int extra = 0;
    ASSERT_TRUE(t.SetColDefs(9, "1 + 1", 2, &extra, MYSQL_TYPE_LONG, 4, false, true, true, true));
    EXPECT_FALSE(t.GetColDef(9).isInsertable) << "a derived column is never written";
    Insert(t, 1, "A", 1);
    ASSERT_TRUE(t.Query());
    ASSERT_TRUE(t.GetNext());
    EXPECT_EQ(extra, 2);

    mysqlTable empty(m_db.get(), "books", 0);
    EXPECT_FALSE(empty.SetColDefs(0, "books.ISBN", 1, &extra, MYSQL_TYPE_LONG, 4, true, true, true, false));
}

TEST_F(AccessLayer, PlainResultRowsAndNullSums)
{
    int value = 5;
    my_bool isNull = 0;
    EXPECT_FALSE(m_db->GetNext());
    EXPECT_FALSE(m_db->GetData(1, MYSQL_TYPE_LONG, &value, 0, &isNull));

    ASSERT_TRUE(m_db->ExecSql("SELECT SUM(quantity) FROM orderdetails"));
    ASSERT_TRUE(m_db->GetNext());
    EXPECT_TRUE(m_db->GetData(1, MYSQL_TYPE_LONG, &value, 0, &isNull));
    EXPECT_EQ(isNull, 1);
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(m_db->GetData(2, MYSQL_TYPE_LONG, &value, 0, &isNull));

    float rate = 0;
    ASSERT_TRUE(m_db->ExecSql("SELECT 42, 7.5"));
    ASSERT_TRUE(m_db->GetNext());
    EXPECT_TRUE(m_db->GetData(1, MYSQL_TYPE_LONG, &value, 0, &isNull));
    EXPECT_TRUE(m_db->GetData(2, MYSQL_TYPE_FLOAT, &rate, 0, &isNull));
    EXPECT_EQ(value, 42);
    EXPECT_FLOAT_EQ(rate, 7.5f);
    EXPECT_FALSE(m_db->GetNext());
    EXPECT_FALSE(m_db->ExecSql("SELEC nothing"));
}

TEST_F(AccessLayer, ClosedConnectionFailsEverythingQuietly)
{
    m_db->Close();
    LineTable t(m_db.get());
    LineTable orphan(nullptr);
    for (LineTable* table : {&t, &orphan})
    {
        EXPECT_FALSE(table->Query());
        EXPECT_FALSE(table->Insert());
        EXPECT_FALSE(table->Update("UPDATE orderdetails SET quantity = 1"));
        EXPECT_FALSE(table->DeleteWhere("orderdetails.id = 1"));
        EXPECT_EQ(table->Count("*"), -1); // not known, never none
        EXPECT_FALSE(table->GetNext());
    }
    EXPECT_FALSE(UnitOfWorkDoor::Commit(*m_db));
    EXPECT_FALSE(m_db->RollbackTrans());
    EXPECT_FALSE(m_db->ExecSql("SELECT 1"));
}

TEST_F(AccessLayer, SessionModeAllowsLooseGroupingAndBackslashEscapes)
{
    char mode[512] = {};
    my_bool isNull = 0;
    ASSERT_TRUE(m_db->ExecSql("SELECT @@SESSION.sql_mode"));
    ASSERT_TRUE(m_db->GetNext());
    ASSERT_TRUE(m_db->GetData(1, MYSQL_TYPE_VAR_STRING, mode, sizeof(mode), &isNull));
    const std::string sessionMode(mode);
    EXPECT_EQ(sessionMode.find("ONLY_FULL_GROUP_BY"), std::string::npos) << sessionMode;
    EXPECT_EQ(sessionMode.find("NO_BACKSLASH_ESCAPES"), std::string::npos) << sessionMode;

    // What the program's text literals rely on: a backslash escapes the quote.
    ASSERT_TRUE(m_db->ExecSql("SELECT '" + m_db->Escape("it's a\\b") + "'"));
    ASSERT_TRUE(m_db->GetNext());
    ASSERT_TRUE(m_db->GetData(1, MYSQL_TYPE_VAR_STRING, mode, sizeof(mode), &isNull));
    EXPECT_STREQ(mode, "it's a\\b");
}

TEST_F(AccessLayer, TheServersErrorIsKeptForEveryKindOfStatement)
{
    LineTable t(m_db.get());
    Insert(t, 4, "A", 1);
    EXPECT_EQ(m_db->LastErrno(), 0u);

    struct Case
    {
        const char* what;
        std::function<bool()> run;
        unsigned number;
        const char* text;
    };
    const Case cases[] = {
        {"prepared insert", [&] { t.id = 4; return t.Insert(); }, 1062, "Duplicate entry"},
        {"prepared query", [&] { return t.QueryBySqlStmt("SELECT x FROM nowhere"); }, 1146, "nowhere"},
        {"plain update", [&] { return t.Update("UPDATE orderdetails SET nope = 1"); }, 1054, "nope"},
        {"plain delete", [&] { return t.DeleteWhere("nope = 2"); }, 1054, "nope"},
        {"statement with rows", [&] { return m_db->ExecSql("SELEC 1"); }, 1064, "syntax"},
    };
    for (const Case& c : cases)
    {
        CapturingLog::Get().Clear();
        EXPECT_FALSE(c.run()) << c.what;
        EXPECT_EQ(m_db->LastErrno(), c.number) << c.what;
        EXPECT_TRUE(m_db->LastError().Contains(c.text)) << c.what << ": " << m_db->LastError();
        // Shown with whatever the caller reports, so the user reads the server's reason.
        EXPECT_TRUE(CapturingLog::Get().ContainsAt(wxLOG_Error, m_db->LastError() + "\n")) << c.what;
        m_db->ClearError();
        EXPECT_EQ(m_db->LastErrno(), 0u);
        EXPECT_EQ(m_db->LastError(), "");
    }
}

// A streamed row's numbers read as the C library reads the server's text, whatever it holds;
// its texts and days as stored, built in place or added to a text.
TEST_F(AccessLayer, StreamedRowsReadNumbersTextsAndDaysAsStored)
{
    const char* const numbers[] = {"0", "7", "-17", "007", "2147483647", "-2147483648", "12.5", "-",
                                   "99999999999999999999", "1e3", " 42"};
    wxString columns;
    for (const char* number : numbers)
        columns << (columns.empty() ? "" : ",") << "'" << number << "'";
    ResultStream result(m_db.get());
    ASSERT_TRUE(result.Run("SELECT " + columns + wxString::FromUTF8(", NULL, '\xC3\xA9t\xC3\xA9 \xF0\x9F\x93\x9A', ") +
                           "DATE'2026-03-04', TIMESTAMP'2026-03-04 14:35:09', DATE'0000-00-00'"))
        << CapturingLog::Get().Dump();
    ASSERT_TRUE(result.Next());
    const unsigned count = sizeof numbers / sizeof numbers[0];
    for (unsigned i = 0; i < count; ++i)
        EXPECT_EQ(result.Int(i), static_cast<int>(std::strtoll(numbers[i], nullptr, 10))) << numbers[i];
    EXPECT_EQ(result.Int(count), 0);
    wxString text = "kept ";
    result.AppendText(count + 1, &text);
    EXPECT_EQ(text, wxString::FromUTF8("kept \xC3\xA9t\xC3\xA9 \xF0\x9F\x93\x9A"));
    result.ReadText(count, &text);
    EXPECT_EQ(text, "");
    struct Day
    {
        unsigned column;
        bool withTime;
        const char* shown;
    };
    for (const Day& day : {Day{count + 2, false, "04-03-2026"}, Day{count + 2, true, ""},
                           Day{count + 3, false, "04-03-2026"}, Day{count + 3, true, "04-03-2026 14h35"},
                           Day{count + 4, false, ""}, Day{count + 4, true, ""}})
    {
        text = "old";
        result.ReadDayText(day.column, &text, day.withTime);
        EXPECT_EQ(text, day.shown) << day.column << " " << day.withTime;
    }
    EXPECT_FALSE(result.Next());
}
