// The relay that tests put between the program and the server, to lose a COMMIT's answer or
// the COMMIT itself, as the program's own data layer meets it.
#include "data/UnitOfWorkDoor.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "tests/data/data_fixture.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/Stations.h"

#include <errmsg.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace
{
class Relayed : public DataFixture
{
protected:
    // The program's units of work go through `relay` from now on.
    static mysqlConnectInf Through(const CommitRelay& relay)
    {
        mysqlConnectInf parameters = zavtest::TestParameters();
        parameters.port = relay.Port();
        parameters.serverTimeout = 5;
        ConnectionSource::SetParameters(parameters);
        return parameters;
    }

    static bool StoreBook(const std::string& isbn, UnitFailure* failure = nullptr)
    {
        return RunUnitOfWork(
            [&isbn](ZAVTables& tables) {
                return tables.GetDb()->ExecSql("INSERT INTO books (ISBN, title, quantity) VALUES ('" + isbn +
                                               "', 'Relayed', 1)");
            },
            failure);
    }

    static bool Stored(const std::string& isbn)
    {
        return Value("SELECT COUNT(*) FROM books WHERE ISBN = '" + isbn + "'") == "1";
    }
};

TEST_F(Relayed, CommitsAnswerLostLeavesTheWorkStoredAndHeldBackLeavesItOut)
{
    struct Case
    {
        const char* what;
        int lose;
        int holdBack;
        bool stored; // what the server kept of each commit the client saw fail
    };
    const Case cases[] = {
        {"passed on", 0, 0, true},
        {"answer lost", 1, 0, true},
        {"answers lost twice in a row", 2, 0, true},
        {"held back", 0, 1, false},
        {"held back twice in a row", 0, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CommitRelay relay(zavtest::TestDb().port);
        ASSERT_TRUE(relay.Started());
        Through(relay);
        relay.LoseNextCommitAnswers(c.lose);
        relay.HoldBackNextCommits(c.holdBack);
        const int broken = c.lose + c.holdBack;
        for (int i = 0; i < broken; ++i)
        {
            const std::string isbn = std::string(c.what).substr(0, 10) + std::to_string(i);
            UnitFailure failure;
            EXPECT_FALSE(StoreBook(isbn, &failure));
            EXPECT_EQ(failure.error, unsigned(CR_SERVER_LOST)) << failure.message;
            EXPECT_TRUE(failure.commitUnconfirmed);
            EXPECT_EQ(Stored(isbn), c.stored) << "commit " << i;
        }
        // Its count used up, the relay passes the next COMMIT on, on a new connection.
        const std::string after = std::string(c.what).substr(0, 10) + "+";
        UnitFailure failure;
        EXPECT_TRUE(StoreBook(after, &failure)) << failure.message;
        EXPECT_TRUE(Stored(after));
        EXPECT_EQ(relay.CommitsSeen(), broken + 1);
        EXPECT_EQ(relay.AnswersLost(), c.lose);
        EXPECT_EQ(relay.CommitsHeldBack(), c.holdBack);
        ConnectionSource::Clear();
    }
}

// A statement longer than one read of the relay, and a result longer than the client's
// socket takes at once, arrive whole; a COMMIT is the statement alone, in any case.
TEST_F(Relayed, LongStatementsAndResultsPassWholeAndOnlyACommitCounts)
{
    CommitRelay relay(zavtest::TestDb().port);
    ASSERT_TRUE(relay.Started());
    Through(relay);
    ConnectionLease lease = ConnectionSource::Lend();
    ASSERT_TRUE(lease);

    const std::string text(300 * 1000, 'x');
    ASSERT_TRUE(lease->ExecSql("SELECT LENGTH('" + text + "')"));
    ASSERT_TRUE(lease->GetNext());
    int length = 0;
    my_bool isNull = 0;
    ASSERT_TRUE(lease->GetData(1, MYSQL_TYPE_LONG, &length, 0, &isNull));
    EXPECT_EQ(length, 300 * 1000);

    // The client reads rows only as it takes them, and takes none until the server waits for
    // it to: the relay then holds what the client's socket would not take yet.
    MYSQL* handle = lease->GetHandle();
    const std::string rows = "SELECT REPEAT('y', 1000000) FROM seq_1_to_64";
    ASSERT_EQ(mysql_real_query(handle, rows.c_str(), rows.size()), 0) << mysql_error(handle);
    MYSQL_RES* result = mysql_use_result(handle);
    ASSERT_NE(result, nullptr) << mysql_error(handle);
    bool serverWaits = false;
    for (int i = 0; i < 1000 && !serverWaits; ++i)
    {
        serverWaits = Value("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                            "WHERE STATE = 'Writing to net' AND INFO LIKE 'SELECT REPEAT(%'") == "1";
        if (!serverWaits)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(serverWaits);
    int whole = 0;
    while (MYSQL_ROW row = mysql_fetch_row(result))
        whole += std::string(row[0], mysql_fetch_lengths(result)[0]) == std::string(1000000, 'y') ? 1 : 0;
    EXPECT_EQ(mysql_errno(handle), 0u) << mysql_error(handle);
    mysql_free_result(result);
    EXPECT_EQ(whole, 64);

    ASSERT_TRUE(lease->ExecSql("SELECT 'COMMIT'"));
    EXPECT_EQ(relay.CommitsSeen(), 0) << "a statement that holds the word is no COMMIT";
    ASSERT_TRUE(lease->ExecSql(" \tCommit \n"));
    EXPECT_EQ(relay.CommitsSeen(), 1);
    lease.GiveBack();
}

TEST_F(Relayed, RefusingClosesNewConnectionsAtOnceAndKeepsThoseRelayed)
{
    CommitRelay relay(zavtest::TestDb().port);
    ASSERT_TRUE(relay.Started());
    const mysqlConnectInf parameters = Through(relay);
    std::unique_ptr<mysqlDb> relayed(ConnectionSource::Open());
    ASSERT_TRUE(relayed);

    relay.SetRefusing(true);
    mysqlDb refused;
    EXPECT_FALSE(refused.Open(&parameters));
    EXPECT_FALSE(refused.NoAnswer()) << "closed at once, not left waiting";
    EXPECT_EQ(refused.LastErrno(), unsigned(CR_SERVER_LOST)) << refused.LastError();

    ASSERT_TRUE(relayed->ExecSql("INSERT INTO books (ISBN, title, quantity) VALUES ('kept', 'Relayed', 1)"));
    EXPECT_TRUE(UnitOfWorkDoor::Commit(*relayed));
    EXPECT_TRUE(Stored("kept"));

    relay.SetRefusing(false);
    mysqlDb again;
    EXPECT_TRUE(again.Open(&parameters)) << again.LastError();
}
} // namespace
