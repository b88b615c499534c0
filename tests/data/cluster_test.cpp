// Units of work on the written node of a Galera cluster while another node, which nobody uses,
// stops answering: every commit waits until the cluster has put that node out, and units
// waiting for the rows of such a commit must not read as held by another station.
#include "data/UnitOfWorkDoor.h"
#include "data/ClusterSight.h"
#include "data/ConnectionSource.h"
#include "data/LogHold.h"
#include "data/ResultStream.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlConnectInf.h"
#include "data/mysqlDb.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/Stations.h"
#include "tests/support/StoppedProcess.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
const char kLibrary[] = "/usr/lib/galera/libgalera_smm.so";

std::string PairScript(const char* call, const std::string& dir)
{
    return std::string("bash -c '. " ZAV_SOURCE_DIR "/scripts/lib/servers.sh && ") + call + " \"" + dir + "\"";
}

class Cluster : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (access(kLibrary, R_OK) != 0)
            return;
        s_dir = std::string(wxGetCwd().utf8_str()) + "/galera-pair";
        // The nodes stop, and their data goes, when this process ends, even killed at its time limit.
        const std::string command = PairScript("start_galera_pair", s_dir) + " && drop_mariadb_after " +
                                    std::to_string(getpid()) + " \"" + s_dir + "/n2\" \"" + s_dir +
                                    "/n1\" && echo $GALERA_PORT $GALERA_NODE2_PID' 2>&1";
        FILE* output = popen(command.c_str(), "r");
        if (output == nullptr)
            return;
        char line[256] = {};
        if (std::fgets(line, sizeof line, output) == nullptr || std::sscanf(line, "%u %d", &s_port, &s_node2) != 2)
            s_port = 0;
        s_started = line;
        pclose(output);
    }

    static void TearDownTestSuite()
    {
        if (s_node2 > 0)
            kill(s_node2, SIGCONT);
        if (!s_dir.empty())
            std::system((PairScript("drop_mariadb", s_dir + "/n2") + "; drop_mariadb \"" + s_dir + "/n1\"'").c_str());
    }

    void SetUp() override
    {
        if (access(kLibrary, R_OK) != 0)
            GTEST_SKIP() << "no Galera library installed";
        ASSERT_GT(s_port, 0u) << s_started;
        mysqlConnectInf parameters("127.0.0.1", "", "root", "", s_port, 1);
        ConnectionSource::SetParameters(parameters);
        {
            std::unique_ptr<mysqlDb> db(ConnectionSource::Open());
            ASSERT_TRUE(db && db->ExecSql("CREATE DATABASE IF NOT EXISTS shop") &&
                        db->ExecSql("CREATE TABLE IF NOT EXISTS shop.stock (id INT PRIMARY KEY, quantity INT)"
                                    " ENGINE=InnoDB") &&
                        db->ExecSql("REPLACE INTO shop.stock VALUES (1, 10)") && UnitOfWorkDoor::Commit(*db));
        }
        // Made once by the server's administrator, as the README tells.
        RunAsRoot(zavtest::ClusterView());
        // The program logs in as a shop's station does.
        ConnectionSource::SetParameters(Station("station_p"));
        // A node put out by an earlier test joins again in its own time: each test starts
        // with both nodes in the cluster, or freezing node 2 would hold nothing.
        ASSERT_TRUE(PairWhole()) << "node 2 did not join the cluster again: " << Members();
        CapturingLog::Get().Clear();
    }

    void TearDown() override
    {
        if (s_node2 > 0)
            kill(s_node2, SIGCONT);
        ConnectionSource::Clear();
    }

    // Node 2 stops answering: every thread of it stopped, none still answering node 1.
    static bool FreezeNode2() { return zavtest::StopProcess(s_node2, &s_stopped); }

    // Waits until `reached` holds, asking every 50 ms: false if it still does not after a time
    // that a node takes only when something is wrong, however busy the machine.
    static bool Until(const std::function<bool()>& reached)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kStateWaitSeconds);
        while (!reached())
        {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    static bool PairWhole()
    {
        return Until([] { return Status("wsrep_cluster_size") == "2" && Status("wsrep_cluster_status") == "Primary"; });
    }

    // What node 1 says of the cluster, for a failure's message.
    static std::string Members()
    {
        return "node 1 reads a cluster of size " + Status("wsrep_cluster_size") + ", " +
               Status("wsrep_cluster_status") + ", after " + std::to_string(kStateWaitSeconds) + " s";
    }

    // A status value of node 1, asked as its root.
    static std::string Status(const char* name)
    {
        mysqlConnectInf root("127.0.0.1", "", "root", "", s_port, 1);
        mysqlDb db;
        char value[64] = {};
        if (db.Open(&root) && db.ExecSql(wxString::Format("SHOW GLOBAL STATUS LIKE '%s'", name)) && db.GetNext())
            db.GetData(2, MYSQL_TYPE_VAR_STRING, value, sizeof value, nullptr);
        return value;
    }

    // Node 1's weight in the cluster: at 1, it no longer outweighs node 2, and is cut off from
    // the cluster once node 2 stops answering.
    static bool Weigh(int weight)
    {
        mysqlConnectInf root("127.0.0.1", "", "root", "", s_port, 1);
        mysqlDb db;
        return db.Open(&root) &&
               db.ExecSql(wxString::Format("SET GLOBAL wsrep_provider_options = 'pc.weight=%d'", weight));
    }

    // After node 1 was cut off: node 2 back, both nodes make the cluster again, node 1
    // weighing twice node 2 as before (its weight is set only in the cluster's primary part).
    static bool JoinAgain()
    {
        kill(s_node2, SIGCONT);
        if (!Until([] { return Status("wsrep_cluster_status") == "Primary"; }))
        {
            mysqlConnectInf root("127.0.0.1", "", "root", "", s_port, 1);
            mysqlDb db;
            if (!db.Open(&root) || !db.ExecSql("SET GLOBAL wsrep_provider_options = 'pc.bootstrap=YES'"))
                return false;
        }
        return PairWhole() && Weigh(2);
    }

    // Whether a commit on node 1 waits for the cluster, as its root sees it, before the thread
    // that sent it says that it ended (`ended`).
    static bool CommitWaitsForCluster(const std::atomic<bool>& ended)
    {
        mysqlConnectInf root("127.0.0.1", "", "root", "", s_port, 1);
        mysqlDb db;
        if (!db.Open(&root))
            return false;
        bool seen = false;
        Until([&] {
            // Read before the look: a commit that ended after the look may have waited unseen.
            const bool over = ended;
            char count[16] = {};
            seen = db.ExecSql("SELECT COUNT(*) FROM information_schema.PROCESSLIST"
                              " WHERE STATE = 'Waiting for certification'") &&
                   db.GetNext() && db.GetData(1, MYSQL_TYPE_VAR_STRING, count, sizeof count, nullptr) &&
                   std::string(count) != "0";
            db.FreeResult();
            return seen || over;
        });
        return seen;
    }

    // Every sale stored, none told as held by another station, the stock down by all of them, and
    // the user told what held them.
    static void ExpectStoredOnceWhole(const bool* stored, const UnitFailure* failures, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            EXPECT_TRUE(stored[i]) << i << ": " << failures[i].message << "\n" << CapturingLog::Get().Dump();
            EXPECT_FALSE(FailureNote(failures[i], "Book", "sale").Contains("at another station")) << i;
        }
        EXPECT_EQ(Quantity(), "7");
        EXPECT_TRUE(CapturingLog::Get().Contains("The database cluster was changing its members"))
            << CapturingLog::Get().Dump();
    }

    static std::string Quantity()
    {
        std::unique_ptr<mysqlDb> db(ConnectionSource::Open());
        char text[32] = "?";
        if (db && db->ExecSql("SELECT quantity FROM stock WHERE id = 1") && db->GetNext())
            db->GetData(1, MYSQL_TYPE_VAR_STRING, text, sizeof text, nullptr);
        return text;
    }

    // A station's login as a shop's server is given it (scripts/run's grants), made afresh
    // with the rights `more` adds, when given.
    static mysqlConnectInf Station(const char* user, const std::vector<std::string>& more = {})
    {
        const std::string login = std::string(user) + "@'127.0.0.1'";
        std::string sql = "DROP USER IF EXISTS " + login + ";\nCREATE USER " + login + " IDENTIFIED BY 'pw';\n" +
                          zavtest::StationGrants(user, "shop");
        for (const std::string& statement : more)
            sql += statement + ";\n";
        RunAsRoot(sql);
        return mysqlConnectInf("127.0.0.1", "shop", user, "pw", s_port, 1);
    }

    // A station's login made with the lines the README gives a shop's administrator, for the
    // shop's database `shop` (the README's own name for it), the login `user` on this machine.
    static mysqlConnectInf ReadmeStation(const char* user)
    {
        std::ifstream file(ZAV_SOURCE_DIR "/README.md");
        std::string line, sql;
        bool section = false, block = false;
        while (std::getline(file, line))
        {
            if (line.rfind("## ", 0) == 0)
                section = line == "## Waiting for the database server";
            else if (section && line.find("```") != std::string::npos)
                block = !block;
            else if (section && block)
                sql += line + "\n";
        }
        EXPECT_NE(sql.find("CREATE USER 'station'@'host'"), std::string::npos) << sql;
        for (const auto& [from, to] : {std::pair<std::string, std::string>("'station'@'host'", std::string("'") + user +
                                                                                                 "'@'127.0.0.1'"),
                                       {"'password'", "'pw'"}})
            for (size_t at = sql.find(from); at != std::string::npos; at = sql.find(from, at + to.size()))
                sql.replace(at, from.size(), to);
        RunAsRoot(std::string("DROP USER IF EXISTS '") + user + "'@'127.0.0.1';\n" + sql);
        return mysqlConnectInf("127.0.0.1", "shop", user, "pw", s_port, 1);
    }

    // Statements ending with ";" at the end of a line, each run by node 1's root.
    static void RunAsRoot(const std::string& sql)
    {
        mysqlConnectInf root("127.0.0.1", "", "root", "", s_port, 1);
        mysqlDb db;
        ASSERT_TRUE(db.Open(&root));
        std::string statement;
        std::istringstream lines(sql);
        for (std::string line; std::getline(lines, line);)
        {
            statement += line + "\n";
            if (line.empty() || line.back() != ';')
                continue;
            EXPECT_TRUE(db.ExecSql(wxString::FromUTF8(statement)) && UnitOfWorkDoor::Commit(db)) << statement;
            statement.clear();
        }
        EXPECT_EQ(statement.find_first_not_of(" \n"), std::string::npos) << "not ended: " << statement;
    }

    // Longer than any wait for the cluster's own time-outs, on a machine however busy.
    static constexpr int kStateWaitSeconds = 90;

    static std::string s_dir;
    static std::string s_started;
    static std::string s_stopped;
    static unsigned s_port;
    static pid_t s_node2;
};

std::string Cluster::s_dir;
std::string Cluster::s_started;
std::string Cluster::s_stopped;
unsigned Cluster::s_port = 0;
pid_t Cluster::s_node2 = 0;

// One sale of the stocked book, through the program's unit of work.
bool SellOne(UnitFailure* failure)
{
    return RunUnitOfWork(
        [](ZAVTables& tables) {
            return tables.GetDb() != nullptr &&
                   tables.GetDb()->ExecSql("UPDATE stock SET quantity = quantity - 1 WHERE id = 1");
        },
        failure);
}
} // namespace

// Three sales of one book in flight when node 2 freezes: the first one's commit waits for the
// cluster, the other two wait for its row longer than the lock wait. All three are stored once
// the cluster is whole, and the user reads what held them.
TEST_F(Cluster, UnitsHeldByTheClusterChangingItsMembersRunAgainOnceItIsWhole)
{
    ASSERT_TRUE(FreezeNode2()) << s_stopped;
    std::vector<std::thread> sales;
    bool stored[3] = {};
    UnitFailure failures[3];
    std::atomic<bool> firstEnded{false};
    sales.emplace_back([&] {
        stored[0] = SellOne(&failures[0]);
        firstEnded = true;
    });
    // The other two once the first one's commit waits for the cluster.
    EXPECT_TRUE(CommitWaitsForCluster(firstEnded));
    for (int i = 1; i < 3; ++i)
        sales.emplace_back([&, i] {
            stored[i] = SellOne(&failures[i]);
        });
    for (std::thread& sale : sales)
        sale.join();
    kill(s_node2, SIGCONT);
    wxLog::FlushActive();

    ExpectStoredOnceWhole(stored, failures, 3);
}

// The same with a login for each station, made as the README tells a shop's administrator and
// as scripts/run makes it: the other station's commit waiting for the cluster is in the sight
// of such a login, and all three sales are stored whatever the time the cluster takes to
// suspect the frozen node; yet no statement of another login is, wherever the login looks.
TEST_F(Cluster, AStationsLoginSeesTheClusterHoldingAWriteAndNoOtherLoginsStatements)
{
    struct Case
    {
        const char* what;
        mysqlConnectInf (*made)(const char* user);
    };
    const Case cases[] = {
        {"the README's lines", [](const char* user) { return ReadmeStation(user); }},
        {"scripts/run's grants", [](const char* user) { return Station(user); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const mysqlConnectInf stationA = c.made("station_a");
        const mysqlConnectInf stationB = c.made("station_b");
        ConnectionSource::SetParameters(stationB);
        {
            mysqlDb db;
            ASSERT_TRUE(db.Open(&stationB)) << db.LastError();
            EXPECT_TRUE(ClusterSightNote(db).empty());
        }

        // The administrator's statement runs while station B looks at the server's connections,
        // until station B has seen it (or the wait's bound): then the administrator ends it.
        mysqlConnectInf root("127.0.0.1", "", "root", "", s_port, 1);
        mysqlDb administrator;
        char administratorId[32] = {};
        ASSERT_TRUE(administrator.Open(&root) && administrator.ExecSql("SELECT CONNECTION_ID()") &&
                    administrator.GetNext() &&
                    administrator.GetData(1, MYSQL_TYPE_VAR_STRING, administratorId, sizeof administratorId, nullptr));
        administrator.FreeResult();
        std::thread statement([&administrator] {
            LogHold ended; // ended by the administrator's own KILL QUERY
            administrator.ExecSql(wxString::Format("SELECT SLEEP(%d), 'not for the stations'", kStateWaitSeconds));
            ended.Drop();
        });
        std::string seen;
        {
            mysqlDb db;
            const bool open = db.Open(&stationB);
            EXPECT_TRUE(open) << db.LastError();
            LogHold refusals; // a list the login may not read is as good as an empty one
            Until([&] {
                seen.clear();
                // The view first: the looks after it run while the statement it shows runs.
                for (const char* look : {"SELECT * FROM zav_cluster.connection_states", "SHOW FULL PROCESSLIST",
                                         "SELECT * FROM information_schema.PROCESSLIST"})
                    for (bool read = open && db.ExecSql(look); read && db.GetNext();)
                    {
                        char value[512] = {};
                        my_bool isNull = 0;
                        for (unsigned column = 1;
                             db.GetData(column, MYSQL_TYPE_VAR_STRING, value, sizeof value, &isNull); ++column)
                            seen += std::string(isNull ? "NULL" : value) + "|";
                    }
                return !open || seen.find("User sleep") != std::string::npos;
            });
            refusals.Drop();
        }
        {
            mysqlDb db;
            EXPECT_TRUE(db.Open(&root) && db.ExecSql(wxString("KILL QUERY ") + administratorId)) << db.LastError();
        }
        statement.join();
        EXPECT_NE(seen.find("User sleep"), std::string::npos) << "the administrator's connection unseen: " << seen;
        EXPECT_EQ(seen.find("not for the stations"), std::string::npos) << seen;
        EXPECT_EQ(seen.find("root"), std::string::npos) << seen;

        ASSERT_TRUE(PairWhole()) << "node 2 did not join the cluster again: " << Members();
        RunAsRoot("REPLACE INTO shop.stock VALUES (1, 10);");
        CapturingLog::Get().Clear();
        ASSERT_TRUE(FreezeNode2()) << s_stopped;
        // Station A's sale commits first and waits for the cluster; station B's two wait for its row.
        bool storedA = false;
        std::atomic<bool> endedA{false};
        std::thread saleA([&] {
            mysqlDb db;
            storedA = db.Open(&stationA) && db.ExecSql("UPDATE stock SET quantity = quantity - 1 WHERE id = 1") &&
                      UnitOfWorkDoor::Commit(db);
            endedA = true;
        });
        EXPECT_TRUE(CommitWaitsForCluster(endedA));
        std::vector<std::thread> sales;
        bool stored[2] = {};
        UnitFailure failures[2];
        for (int i = 0; i < 2; ++i)
            sales.emplace_back([&, i] {
                stored[i] = SellOne(&failures[i]);
            });
        for (std::thread& sale : sales)
            sale.join();
        saleA.join();
        kill(s_node2, SIGCONT);
        wxLog::FlushActive();

        EXPECT_TRUE(storedA);
        ExpectStoredOnceWhole(stored, failures, 2);
    }
}

// A login that may not read the states of the server's connections is told, once logged into
// a node, what its station needs; one given the view, by a grant or through a role, and any
// login of a server that is no node of a cluster, is told nothing.
TEST_F(Cluster, ALoginThatCannotSeeTheClusterHoldingAWriteIsToldWhatItNeeds)
{
    struct Case
    {
        const char* what;
        mysqlConnectInf login;
        bool told;
    };
    const Case cases[] = {
        {"the shop's rows only",
         Station("station_c", {"REVOKE SELECT ON zav_cluster.connection_states FROM station_c@'127.0.0.1'"}), true},
        {"as a station is given its login", Station("station_d"), false},
        {"the view through a role",
         Station("station_e", {"REVOKE SELECT ON zav_cluster.connection_states FROM station_e@'127.0.0.1'",
                               "CREATE ROLE IF NOT EXISTS watcher",
                               "GRANT SELECT ON zav_cluster.connection_states TO watcher",
                               "GRANT watcher TO station_e@'127.0.0.1'",
                               "SET DEFAULT ROLE watcher FOR station_e@'127.0.0.1'"}),
         false},
        {"a server without a cluster", zavtest::TestParameters(), false},
    };
    for (const Case& c : cases)
    {
        mysqlDb db;
        ASSERT_TRUE(db.Open(&c.login)) << c.what << ": " << db.LastError();
        const wxString note = ClusterSightNote(db);
        if (c.told)
        {
            EXPECT_TRUE(note.StartsWith("This station cannot tell the database cluster changing its members from "
                                        "another station")) << c.what << ": " << note;
            EXPECT_TRUE(note.EndsWith("GRANT SELECT ON zav_cluster.connection_states TO 'station_c'@'127.0.0.1'"))
                << c.what << ": " << note;
        }
        else
            EXPECT_TRUE(note.empty()) << c.what << ": " << note;
        // The check leaves the login's connection as it found it, ready for the first unit.
        EXPECT_FALSE(db.InTransaction()) << c.what;
    }
    EXPECT_FALSE(CapturingLog::Get().Contains("rror")) << CapturingLog::Get().Dump();
}

// A row another station holds on a cluster that is whole still reads as held by that station.
TEST_F(Cluster, ARowHeldByAnotherStationIsNamedAsBefore)
{
    std::unique_ptr<mysqlDb> other(ConnectionSource::Open());
    ASSERT_TRUE(other->ExecSql("SELECT quantity FROM stock WHERE id = 1 FOR UPDATE"));
    UnitFailure failure;
    EXPECT_FALSE(RunUnitOfWork(
        [](ZAVTables& tables) {
            return tables.GetDb() != nullptr &&
                   tables.GetDb()->ExecSql("UPDATE stock SET quantity = quantity - 1 WHERE id = 1");
        },
        &failure));
    other->RollbackTrans();
    EXPECT_FALSE(failure.clusterChanging);
    EXPECT_TRUE(FailureNote(failure, "Book", "sale").StartsWith("Book is in use at another station"));
    EXPECT_FALSE(CapturingLog::Get().Contains("cluster")) << CapturingLog::Get().Dump();
}

// The written node cut off from its cluster while one station's commit waits for the cluster and
// a sale waits for that station's row (giving it up at once, so that it asks about the cluster
// while the node is still in it): the sale is told, as soon as the node says it is cut off,
// that the server is cut off from its cluster, once, and nothing else.
TEST_F(Cluster, ASaleWaitingOnAWriterCutOffFromItsClusterIsToldItIsCutOff)
{
    std::unique_ptr<mysqlDb> writer(ConnectionSource::Open());
    ASSERT_TRUE(writer);
    ASSERT_TRUE(Weigh(1));
    ASSERT_TRUE(FreezeNode2()) << s_stopped;
    ASSERT_TRUE(writer->ExecSql("UPDATE stock SET quantity = quantity - 1 WHERE id = 1"));
    std::atomic<bool> ended{false};
    std::thread commit([&] {
        LogHold held; // the writer's own failure is not what is looked at here
        UnitOfWorkDoor::Commit(*writer);
        held.Drop();
        ended = true;
    });
    EXPECT_TRUE(CommitWaitsForCluster(ended));
    UnitFailure failure;
    const bool stored = RunUnitOfWork(
        [](ZAVTables& tables) {
            return tables.GetDb() != nullptr && tables.GetDb()->ExecSql("SET SESSION innodb_lock_wait_timeout = 0") &&
                   tables.GetDb()->ExecSql("UPDATE stock SET quantity = quantity - 1 WHERE id = 1");
        },
        &failure);
    const std::string status = Status("wsrep_cluster_status");
    commit.join();
    EXPECT_TRUE(JoinAgain());
    wxLog::FlushActive();

    EXPECT_EQ(status, "non-Primary");
    EXPECT_FALSE(stored);
    EXPECT_TRUE(failure.clusterCutOff);
    EXPECT_TRUE(FailureNote(failure, "Book", "sale")
                    .StartsWith("The database server is cut off from the rest of its cluster and takes no work for "
                                "now, not held by another station: the sale was not stored."))
        << FailureNote(failure, "Book", "sale");
    // The note above is the one line: nothing of the statements that found the node cut off.
    EXPECT_TRUE(CapturingLog::Get().Dump().empty()) << CapturingLog::Get().Dump();
    EXPECT_EQ(Quantity(), "10");
}

// What a station reads on a node cut off from its cluster, as a start or a window reads it: the
// user reads once for the action, in the server's plain words, that it is cut off, and nothing
// of the client library's.
TEST_F(Cluster, ReadsOnANodeCutOffFromItsClusterTellItOnceInPlainWords)
{
    ASSERT_TRUE(Weigh(1));
    ASSERT_TRUE(FreezeNode2()) << s_stopped;
    Until([] { return Status("wsrep_cluster_status") == "non-Primary"; });
    const std::string status = Status("wsrep_cluster_status");
    bool read = false;
    {
        ServerAction action;
        ConnectionLease db = ConnectionSource::Lend(); // kept for the station's next actions
        ASSERT_TRUE(db);
        read = db->ExecSql("SELECT quantity FROM stock");
        ResultStream rows(db.get());
        read = read || rows.Run("SELECT id, quantity FROM stock");
        read = read || db->ExecSql("SELECT COUNT(*) FROM stock");
    }
    EXPECT_TRUE(JoinAgain());
    wxLog::FlushActive();

    EXPECT_EQ(status, "non-Primary");
    EXPECT_FALSE(read);
    const wxString log = CapturingLog::Get().Dump();
    const wxString line = "The database server is cut off from the rest of its cluster and takes no work for now";
    EXPECT_TRUE(log.Contains(line)) << log;
    EXPECT_EQ(log.Find(line), log.rfind(line)) << "said more than once:\n" << log;
    EXPECT_FALSE(log.Contains("failed")) << log;

    // Back in its cluster, the station's kept connections tell a row another station holds as
    // that station's again.
    std::unique_ptr<mysqlDb> other(ConnectionSource::Open());
    ASSERT_TRUE(other && other->ExecSql("SELECT quantity FROM stock WHERE id = 1 FOR UPDATE"));
    UnitFailure held;
    EXPECT_FALSE(SellOne(&held));
    other->RollbackTrans();
    EXPECT_TRUE(FailureNote(held, "Book", "sale").StartsWith("Book is in use at another station"))
        << FailureNote(held, "Book", "sale");
}
