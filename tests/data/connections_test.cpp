// Several stations on one server: kept connections, units of work that never share one, lock
// waits that end, deadlocks run again, connections lost and opened again.
#include "data/UnitOfWorkDoor.h"
#include "data/BooksTables.h"
#include "data/ConnectionSource.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "tests/data/data_fixture.h"
#include "tests/support/PrivateServer.h"
#include "tests/support/Stations.h"

#include <mysqld_error.h>
#include <wx/event.h>
#include <wx/evtloop.h>
#include <wx/thread.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A value of the first column of a statement run on one of the program's connections.
std::string Ask(mysqlDb& db, const wxString& stmt)
{
    char text[256] = {};
    my_bool isNull = 0;
    if (!db.ExecSql(stmt) || !db.GetNext() || !db.GetData(1, MYSQL_TYPE_VAR_STRING, text, sizeof(text), &isNull))
        return "<failed>";
    return text;
}

std::string ConnectionId(ZAVTables& tables)
{
    return Ask(*tables.GetDb(), "SELECT CONNECTION_ID()");
}

class Stations : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Sql("INSERT INTO books (ISBN, title, quantity) VALUES ('111', 'One', 10), ('222', 'Two', 10)");
    }

    // Whether `count` sessions wait for the first book's lock.
    static bool WaitForLockWaits(int count)
    {
        return zavtest::WaitForStatements("UPDATE books%''111''%", count);
    }

    // Another station's connection, with its own open transaction.
    static std::unique_ptr<mysqlDb> OtherStation()
    {
        return std::unique_ptr<mysqlDb>(ConnectionSource::Open());
    }
};

TEST_F(Stations, ConnectionIsKeptWithItsSessionAndNeverSharedByTwoOpenUnitsOfWork)
{
    std::string first;
    {
        ZAVTables tables;
        first = ConnectionId(tables);
        EXPECT_EQ(Ask(*tables.GetDb(), "SELECT @@SESSION.innodb_lock_wait_timeout"), "5");
        EXPECT_EQ(Ask(*tables.GetDb(), "SELECT @@SESSION.autocommit"), "0");
    }
    std::string sessionStatements;
    {
        ZAVTables tables;
        EXPECT_EQ(ConnectionId(tables), first) << "the kept connection is lent again";
        sessionStatements = Ask(*tables.GetDb(), "SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                                 "WHERE VARIABLE_NAME = 'Com_set_option'");
        ASSERT_TRUE(tables.IncreaseStock("111", -1));

        // A second window's work while the first is still open: a connection of its own, so
        // its commit cannot take the first one's pending write with it.
        ZAVTables other;
        EXPECT_NE(ConnectionId(other), first);
        ASSERT_TRUE(other.IncreaseStock("222", -1));
        ASSERT_TRUE(UnitOfWorkDoor::Commit(other));
        EXPECT_EQ(Value("SELECT GROUP_CONCAT(quantity ORDER BY ISBN) FROM books"), "10,9");
        // Destroyed without a commit: its write is rolled back.
    }
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(quantity ORDER BY ISBN) FROM books"), "10,9");
    EXPECT_EQ(ConnectionSource::KeptCount(), 2u);
    {
        ZAVTables tables;
        ASSERT_NE(tables.GetDb(), nullptr);
        EXPECT_EQ(Ask(*tables.GetDb(), "SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                       "WHERE VARIABLE_NAME = 'Com_set_option'"),
                  sessionStatements)
            << "the session is set up once per connection, not per unit of work";
    }
}

TEST_F(Stations, KeptConnectionSeesWhatOthersCommittedMeanwhile)
{
    int stock = 0;
    {
        ZAVTables tables;
        ASSERT_TRUE(tables.GetCurrentStock("111", &stock));
        EXPECT_EQ(stock, 10);
    }
    Sql("UPDATE books SET quantity = 3 WHERE ISBN = '111'");
    ZAVTables tables;
    ASSERT_TRUE(tables.GetCurrentStock("111", &stock));
    EXPECT_EQ(stock, 3) << "a read's snapshot ends when the connection is given back";
}

TEST_F(Stations, LostConnectionIsOpenedAgainAtTheNextAction)
{
    std::string killed;
    {
        ZAVTables tables;
        killed = ConnectionId(tables);
    }
    // The server ends the kept session, as a restart would.
    Sql("KILL CONNECTION " + killed);
    {
        ZAVTables tables;
        ASSERT_NE(tables.GetDb(), nullptr) << CapturingLog::Get().Dump();
        EXPECT_NE(ConnectionId(tables), killed);
        EXPECT_TRUE(tables.IncreaseStock("111", 1));
        EXPECT_TRUE(UnitOfWorkDoor::Commit(tables));
    }
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '111'"), "11");
    EXPECT_FALSE(CapturingLog::Get().Dump().Contains("gone away")) << CapturingLog::Get().Dump();

    // Lost in the middle of a unit of work: the action says in words that the server let the
    // connection go, without the client library's text, writes nothing, and the one after it
    // works again.
    {
        ZAVTables tables;
        ASSERT_TRUE(tables.IncreaseStock("111", 1));
        Sql("KILL CONNECTION " + ConnectionId(tables));
        EXPECT_FALSE(tables.IncreaseStock("222", 1));
        EXPECT_TRUE(tables.GetDb()->IsLost());
        EXPECT_FALSE(tables.GetDb()->LastError().empty());
        EXPECT_TRUE(CapturingLog::Get().Dump().Contains("it closed the connection")) << CapturingLog::Get().Dump();
        EXPECT_FALSE(CapturingLog::Get().Dump().Contains(tables.GetDb()->LastError())) << CapturingLog::Get().Dump();
        EXPECT_FALSE(UnitOfWorkDoor::Commit(tables));
    }
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(quantity ORDER BY ISBN) FROM books"), "11,10");
    ZAVTables after;
    EXPECT_TRUE(after.IncreaseStock("222", 1));
    EXPECT_TRUE(UnitOfWorkDoor::Commit(after));
}

TEST_F(Stations, RowLockedByAnotherStationEndsTheWaitWithTheServersReason)
{
    zavtest::SetLockWait(1);
    auto other = OtherStation();
    ASSERT_TRUE(other->ExecSql("SELECT quantity FROM books WHERE ISBN = '111' FOR UPDATE"));

    // The server's lock wait time-out is what ended the wait: its error number says so.
    ZAVTables tables;
    EXPECT_FALSE(tables.IncreaseStock("111", -1));
    EXPECT_EQ(tables.GetDb()->LastErrno(), unsigned(ER_LOCK_WAIT_TIMEOUT));
    EXPECT_TRUE(tables.GetDb()->LastError().Contains("Lock wait timeout exceeded")) << tables.GetDb()->LastError();
    EXPECT_TRUE(CapturingLog::Get().Dump().Contains("Lock wait timeout exceeded"));

    // The lock gone, the same unit of work goes on: a time-out ends the statement, not the
    // transaction.
    other->RollbackTrans();
    EXPECT_TRUE(tables.IncreaseStock("111", -1));
    EXPECT_TRUE(UnitOfWorkDoor::Commit(tables));
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '111'"), "9");
}

// Two stations sell the same two books in opposite order. The test's own connection holds the
// first book so that the deadlock happens every time: A waits for it; B takes the second book
// and waits for the first too; once it is released A takes it and asks for the second.
TEST_F(Stations, DeadlockedWorkRunsAgainSilentlyAndBothComplete)
{
    auto blocker = OtherStation();
    ASSERT_TRUE(blocker->ExecSql("SELECT quantity FROM books WHERE ISBN = '111' FOR UPDATE"));

    std::atomic<int> runs{0};
    auto sale = [&runs](const char* first, const char* second) {
        return RunUnitOfWork([&runs, first, second](ZAVTables& tables) {
            ++runs;
            return tables.IncreaseStock(first, -1) && tables.IncreaseStock(second, -2);
        });
    };
    bool soldA = false, soldB = false;
    std::thread a([&] { soldA = sale("111", "222"); });
    const bool aWaits = WaitForLockWaits(1);
    std::thread b([&] { soldB = sale("222", "111"); });
    const bool bWaits = aWaits && WaitForLockWaits(2);
    blocker->RollbackTrans();
    a.join();
    b.join();
    wxLog::FlushActive();
    ASSERT_TRUE(aWaits && bWaits) << CapturingLog::Get().Dump();

    EXPECT_TRUE(soldA);
    EXPECT_TRUE(soldB);
    EXPECT_EQ(runs.load(), 3) << "one of them was the deadlock's victim and ran again";
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(quantity ORDER BY ISBN) FROM books"), "7,7");
    wxLog::FlushActive();
    EXPECT_FALSE(CapturingLog::Get().Dump().Contains("Deadlock")) << CapturingLog::Get().Dump();
}

TEST_F(Stations, TransactionEndedByADeadlockIsNeverCommittedHalf)
{
    auto other = OtherStation();
    ZAVTables tables;
    ASSERT_TRUE(tables.IncreaseStock("111", -1));
    ASSERT_TRUE(other->ExecSql("UPDATE books SET quantity = quantity + 5 WHERE ISBN = '222'"));
    std::thread waiting([&] { other->ExecSql("UPDATE books SET quantity = quantity + 5 WHERE ISBN = '111'"); });
    const bool otherWaits = WaitForLockWaits(1);
    // The server picks one victim; the one it picked is the one that must not commit.
    const bool ours = !tables.IncreaseStock("222", -1);
    waiting.join();
    ASSERT_TRUE(otherWaits);
    mysqlDb* victim = ours ? tables.GetDb() : other.get();
    mysqlDb* survivor = ours ? other.get() : tables.GetDb();
    ASSERT_TRUE(victim->IsDeadlocked());
    EXPECT_EQ(victim->LastErrno(), unsigned(ER_LOCK_DEADLOCK));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(*survivor));

    // Statements after the deadlock would start a new transaction: committing it alone would
    // store half a unit of work.
    ASSERT_TRUE(victim->ExecSql("UPDATE books SET quantity = 99 WHERE ISBN = '111'"));
    EXPECT_FALSE(UnitOfWorkDoor::Commit(*victim));
    EXPECT_TRUE(victim->RollbackTrans());
    EXPECT_FALSE(victim->IsDeadlocked());
    EXPECT_NE(Value("SELECT quantity FROM books WHERE ISBN = '111'"), "99");
}

TEST_F(Stations, FailedWorkIsRolledBackAndReportedOnce)
{
    int runs = 0;
    EXPECT_FALSE(RunUnitOfWork([&runs](ZAVTables& tables) {
        ++runs;
        return tables.IncreaseStock("111", -1) && tables.GetDb()->ExecSql("UPDATE nowhere SET x = 1");
    }));
    EXPECT_EQ(runs, 1) << "only a deadlock runs the work again";
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '111'"), "10");
    EXPECT_TRUE(CapturingLog::Get().Dump().Contains("nowhere")) << "what the first run logged is shown";

    EXPECT_TRUE(RunUnitOfWork([](ZAVTables& tables) { return tables.IncreaseStock("111", 2); }));
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '111'"), "12");

    ConnectionSource::Clear();
    EXPECT_FALSE(RunUnitOfWork([](ZAVTables& tables) { return tables.GetDb() != nullptr; }));
}
} // namespace

// A server that stops answering (here stopped with SIGSTOP) ends the statement at the
// connection's time-out with a message naming the server, once: the same action's next
// connection is refused without asking the server again. Once it answers, the next action
// goes on through a new connection.
TEST(FrozenServer, AStatementEndsAtTheTimeOutAndTheNextSucceedsOnceTheServerAnswers)
{
    PrivateServer server("frozen-server");
    ASSERT_TRUE(server.Started());
    ConnectionSource::SetParameters(mysqlConnectInf("127.0.0.1", "mysql", "root", "", server.Port(), 1, 1));
    CapturingLog::Get().Clear();
    {
        ServerAction action;
        ConnectionLease lease = ConnectionSource::Lend();
        ASSERT_TRUE(lease);
        ASSERT_TRUE(lease->ExecSql("SELECT 1"));
        ASSERT_TRUE(server.Freeze());
        EXPECT_FALSE(lease->ExecSql("SELECT 2"));
        EXPECT_TRUE(lease->IsLost()) << lease->LastErrno() << " " << lease->LastError();
        EXPECT_FALSE(lease->ExecSql("SELECT 3"));
        EXPECT_FALSE(ConnectionSource::Lend());
        server.Thaw();
    }
    wxLog::FlushActive();
    EXPECT_EQ(zavtest::NoAnswerMessages(server.Port()), 1) << CapturingLog::Get().Dump();
    EXPECT_FALSE(CapturingLog::Get().Dump().Contains("Failed to connect")) << CapturingLog::Get().Dump();
    ConnectionLease next = ConnectionSource::Lend();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->ExecSql("SELECT 3"));
    next.GiveBack();
    ConnectionSource::Clear();
}

// Each handler call is one action, a handler's own calls of other handlers part of it. An event
// handled in a modal dialog's loop is the user's next action: it does not inherit the failure
// of the action that waits for the dialog, nor does it leave its own to that action; neither
// does work the nested loop runs outside any handler.
TEST(UserActions, AnEventOfANestedLoopIsAnActionOfItsOwn)
{
    wxEvtHandler opener, sameAction, dialogControl;
    wxEventLoop dialogLoop;
    std::vector<std::string> seen;
    const auto note = [&seen](const char* when) {
        seen.push_back(when + std::string(ServerAction::Failed() ? " failed" : " fresh"));
    };

    sameAction.Bind(wxEVT_THREAD, [&](wxThreadEvent&) { note("same action"); });
    dialogControl.Bind(wxEVT_THREAD, [&](wxThreadEvent&) {
        note("dialog's event");
        ServerAction::NoteFailure();
        dialogControl.CallAfter([&] {
            note("dialog's later call");
            dialogLoop.ScheduleExit();
        });
    });
    opener.Bind(wxEVT_THREAD, [&](wxThreadEvent&) {
        note("opener");
        ServerAction::NoteFailure();
        note("opener after failing");
        wxThreadEvent call;
        sameAction.ProcessEvent(call);
        dialogControl.QueueEvent(new wxThreadEvent);
        dialogLoop.Run();
        note("opener after the dialog");
    });

    wxThreadEvent open;
    opener.ProcessEvent(open);
    note("after the opener");
    EXPECT_EQ(seen, (std::vector<std::string>{"opener fresh", "opener after failing failed", "same action failed",
                                              "dialog's event fresh", "dialog's later call fresh",
                                              "opener after the dialog failed", "after the opener fresh"}));
}
