#include "data/UnitOfWorkDoor.h"
#include "data/BooksTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/UnitOfWork.h"
#include "data/ValueTables.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "orders/OrderItemRow.h"
#include "tests/data/data_fixture.h"
#include "tests/support/Stations.h"

namespace
{
class UnitOfWork : public DataFixture
{
};

void AddCategory(ZAVTables& tables, unsigned short id, const char* name)
{
    tables.m_categories->ClearMemberVars();
    tables.m_categories->id = id;
    SetText(tables.m_categories->name, name);
    ASSERT_TRUE(tables.m_categories->Insert()) << CapturingLog::Get().Dump();
}
} // namespace

TEST_F(UnitOfWork, WithoutServerEveryOperationFailsQuietly)
{
    ConnectionSource::Clear();
    ZAVTables tables;
    EXPECT_TRUE(CapturingLog::Get().Contains("Connection not initialized"));
    EXPECT_FALSE(CapturingLog::Get().Contains("Unable to open database tables")) << "said once, by the lending";
    EXPECT_EQ(tables.GetDb(), nullptr);
    EXPECT_EQ(tables.m_books, nullptr);
    EXPECT_EQ(tables.GetDbTable("books"), nullptr);
    EXPECT_FALSE(UnitOfWorkDoor::Commit(tables));
    EXPECT_FALSE(tables.RollbackTrans());
    EXPECT_FALSE(tables.DeleteWhere("books", "books.quantity", 1));
    EXPECT_FALSE(tables.DeleteWhere("books", "books.ISBN", wxString("1")));
    EXPECT_FALSE(tables.CheckIfUnused("books", "books.ISBN", wxString("1")));
    EXPECT_FALSE(tables.CheckIfUnused("books", "books.price", 1.0));
    EXPECT_FALSE(tables.CheckIfUnused("books", "books.quantity", 1));

    int a = 0, b = 0, c = 0;
    wxString text;
    Rate rate;
    Money price;
    OrderItemRow row;
    EXPECT_FALSE(tables.GetCurrentStock("1", &a));
    EXPECT_FALSE(tables.IncreaseStock("1", 1));
    EXPECT_TRUE(tables.UpdateOrderStatus(0));
    EXPECT_FALSE(tables.UpdateOrderStatus(1));
    EXPECT_FALSE(tables.RemoveOrderIfEmpty(1));
    EXPECT_FALSE(tables.RemoveItemIfEmpty(1));
    EXPECT_FALSE(tables.RemoveEmptyReserve(1));
    EXPECT_FALSE(tables.GetOrderLines(1, &a, &b, false, "", true));
    EXPECT_FALSE(tables.GetOrderDetail(1, &row));
    EXPECT_TRUE(tables.GetBookTitle("1", &text, true).IsUnread());
    EXPECT_TRUE(tables.GetBookSupplier("1", &text).IsUnread());
    EXPECT_TRUE(tables.GetBookDetails("1", &text, &text, &text, &text, &text, &text, &text, &text, &text,
                                      &text, &rate, &text, &price)
                    .IsUnread());
    EXPECT_FALSE(tables.GetDeliveryCheckIn(1, &a, &b, &c));
}

TEST_F(UnitOfWork, UncommittedWorkIsInvisibleAndDiscardedOnDestruction)
{
    {
        ZAVTables tables;
        ASSERT_NE(tables.GetDb(), nullptr);
        AddCategory(tables, 1, "Poetry");
        EXPECT_EQ(Value("SELECT COUNT(*) FROM categories"), "0");
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM categories"), "0");

    ZAVTables tables;
    AddCategory(tables, 2, "Novels");
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    AddCategory(tables, 3, "Travel");
    ASSERT_TRUE(tables.RollbackTrans());
    ASSERT_TRUE(tables.RollbackTrans()) << "ending a transaction twice is harmless";
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(name) FROM categories"), "Novels");
}

TEST_F(UnitOfWork, DeleteWhereDeletesWithinTheUnitAndAFailureRollsItBackWhole)
{
    zavtest::ExecSql("INSERT INTO categories (id, name) VALUES (1, 'Old')");
    ZAVTables tables;
    AddCategory(tables, 2, "New");
    EXPECT_TRUE(tables.DeleteWhere("categories", "categories.id", 1));
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(name) FROM categories"), "Old") << "nothing is committed but by the unit";
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(name) FROM categories"), "New");

    EXPECT_TRUE(tables.DeleteWhere("categories", "categories.name", wxString("O'Neil")));
    AddCategory(tables, 3, "Lost");
    EXPECT_FALSE(tables.DeleteWhere("categories", "categories.nope", 1));
    EXPECT_TRUE(CapturingLog::Get().Contains(
        "Error executing SQL Query - FROM :  - WHERE :   categories.nope = 1 - ORDER "));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(name) FROM categories"), "New") << "rolled back whole";
    EXPECT_FALSE(tables.DeleteWhere("Categories", "categories.id", 1));
}

TEST_F(UnitOfWork, CheckIfUnused)
{
    zavtest::ExecSql("INSERT INTO vatrates (id, rate) VALUES (1, 7.6);"
                     "INSERT INTO categories (id, name) VALUES (4, 'O''Brien')");
    ZAVTables tables;
    struct
    {
        bool actual;
        bool unused;
        const char* what;
    } cases[] = {
        {tables.CheckIfUnused("categories", "categories.id", 4), false, "int present"},
        {tables.CheckIfUnused("categories", "categories.id", 5), true, "int absent"},
        {tables.CheckIfUnused("categories", "categories.name", wxString("O'Brien")), false, "text with quote"},
        {tables.CheckIfUnused("categories", "categories.name", wxString("Brien")), true, "text absent"},
        {tables.CheckIfUnused("vatrates", "vatrates.id", 1), false, "id of a rate"},
        {tables.CheckIfUnused("nothing", "x", 1), false, "unknown table"},
        {tables.CheckIfUnused("categories", "categories.nope", 1), false, "failed check counts as used"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.unused) << c.what;
    EXPECT_TRUE(CapturingLog::Get().ContainsAt(
        wxLOG_Warning, "Error executing SQL Query - FROM :  - WHERE :   categories.nope = 1 - ORDER "));
    tables.RollbackTrans();

    // A row there whose value does not fit the program's field (a column widened by hand) is
    // refused when read, and still uses its value.
    zavtest::ExecSql("ALTER TABLE categories MODIFY name VARCHAR(500) NOT NULL DEFAULT '';"
                     "INSERT INTO categories (id, name) VALUES (6, REPEAT('x', 400))");
    {
        ZAVTables again;
        EXPECT_FALSE(again.CheckIfUnused("categories", "categories.id", 6));
    }
    zavtest::ExecSql("DELETE FROM categories WHERE id = 6;"
                     "ALTER TABLE categories MODIFY name VARCHAR(63) NOT NULL DEFAULT ''");
}

TEST_F(UnitOfWork, TableLookupByName)
{
    ZAVTables tables;
    EXPECT_EQ(tables.GetDbTable("books"), static_cast<mysqlTable*>(tables.m_books.get()));
    EXPECT_EQ(tables.GetDbTable("delivery_has_order")->GetTableName(), "delivery_has_order");
    EXPECT_EQ(tables.GetDbTable("researches"), static_cast<mysqlTable*>(tables.m_researches.get()));
    EXPECT_EQ(tables.GetDbTable("Books"), nullptr);
    EXPECT_EQ(tables.GetDbTable("book"), nullptr);

    const struct
    {
        int number;
        const char* table;
    } names[] = {{1, "categories"}, {2, "addresstypes"}, {3, "addresstypes"}, {5, "phonetypes"},
                 {9, "vatrates"},   {13, "countries"},   {0, ""},            {14, ""}, {-1, ""}};
    for (const auto& n : names)
        EXPECT_EQ(ZAVTables::GetTableName(n.number), n.table) << n.number;
}

// Tills selling without pause deadlock now and then: a unit that loses three deadlocks in a
// row completes on its fourth run, once, and nothing of the lost runs is shown.
TEST_F(UnitOfWork, ADeadlockedUnitRunsAgainUpToThreeTimes)
{
    const struct
    {
        int deadlocks;
        bool done;
        const char* stored;
    } cases[] = {{kDeadlockReruns, true, "Poetry"}, {kDeadlockReruns + 1, false, ""}};
    for (const auto& c : cases)
    {
        zavtest::ClearAllTables();
        CapturingLog::Get().Clear();
        int runs = 0;
        const bool done = RunUnitOfWork([&](ZAVTables& tables) {
            AddCategory(tables, 1, "Poetry");
            if (++runs <= c.deadlocks)
            {
                EXPECT_TRUE(zavtest::MakeDeadlockVictim(*tables.GetDb())) << CapturingLog::Get().Dump();
            }
            // What follows a deadlock would start a new transaction: the commit refuses it.
            AddCategory(tables, 2, "Novels");
            return true;
        });
        wxLog::FlushActive();
        EXPECT_EQ(done, c.done) << c.deadlocks;
        EXPECT_EQ(runs, kDeadlockReruns + 1) << c.deadlocks;
        EXPECT_EQ(Value("SELECT GROUP_CONCAT(name ORDER BY id) FROM categories"), c.done ? "Poetry,Novels" : "")
            << c.deadlocks;
        // Only the last run's failure reaches the user.
        EXPECT_EQ(CapturingLog::Get().Dump().Contains("Deadlock"), !c.done) << CapturingLog::Get().Dump();
    }
}

// A cluster's replication layer speaks of its inner workings: the staff read what it means for
// their work, and a node out of its cluster is told as such, not as another station's hold.
TEST_F(UnitOfWork, TheClustersOwnTextsAreToldInPlainWords)
{
    const struct
    {
        unsigned error;
        const char* server;
        const char* plain;
        bool cutOff;
    } cases[] = {
        {1047, "WSREP has not yet prepared node for application use",
         "The database server is cut off from the rest of its cluster and takes no work for now", true},
        {1180, "Error while appending streaming replication fragment(provider status: Operation not allowed)",
         "The database server is cut off from the rest of its cluster and takes no work for now", true},
        {1213, "WSREP detected deadlock/conflict and aborted the transaction. Try restarting the transaction",
         "Another station changed the same records at the same moment through another server of the database "
         "cluster",
         false},
        {1213, "Deadlock found when trying to get lock; try restarting transaction",
         "Deadlock found when trying to get lock; try restarting transaction", false},
    };
    for (const auto& c : cases)
    {
        mysqlDb db;
        db.SetError(c.error, c.server);
        EXPECT_EQ(db.LastError(), c.plain) << c.server;
        EXPECT_EQ(db.CutOffFromCluster(), c.cutOff) << c.server;
    }
    UnitFailure failure;
    failure.error = 1205;
    failure.clusterCutOff = true;
    const wxString note = FailureNote(failure, "The book ISBN '2253004227' (Nana)", "sale");
    EXPECT_TRUE(note.StartsWith("The database server is cut off from the rest of its cluster")) << note;
    EXPECT_FALSE(note.Contains("in use at another station")) << note;
    EXPECT_TRUE(note.Contains("the sale was not stored")) << note;
}
