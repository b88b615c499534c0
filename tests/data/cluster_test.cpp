// Units of work on the written node of a Galera cluster while another node, which nobody uses,
// stops answering: every commit waits until the cluster has put that node out, and units
// waiting for the rows of such a commit must not read as held by another station.
#include "data/UnitOfWorkDoor.h"
#include "data/ClusterSight.h"
#include "data/ConnectionSource.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlConnectInf.h"
#include "data/mysqlDb.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/Stations.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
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
        const std::string command =
            PairScript("start_galera_pair", s_dir) + " && echo $GALERA_PORT $GALERA_NODE2_PID' 2>&1";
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
            std::system((PairScript("stop_mariadb", s_dir + "/n2") + "; stop_mariadb \"" + s_dir + "/n1\"'").c_str());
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
        parameters.database = "shop";
        ConnectionSource::SetParameters(parameters);
        // A node put out by an earlier test joins again in its own time: each test starts
        // with both nodes in the cluster, or freezing node 2 would hold nothing.
        ASSERT_TRUE(PairWhole()) << "node 2 did not join the cluster again";
        CapturingLog::Get().Clear();
    }

    void TearDown() override
    {
        if (s_node2 > 0)
            kill(s_node2, SIGCONT);
        ConnectionSource::Clear();
    }

    static bool PairWhole()
    {
        for (int i = 0; i < 300; ++i)
        {
            std::unique_ptr<mysqlDb> db(ConnectionSource::Open());
            char size[16] = {};
            if (db && db->ExecSql("SHOW STATUS LIKE 'wsrep_cluster_size'") && db->GetNext() &&
                db->GetData(2, MYSQL_TYPE_VAR_STRING, size, sizeof size, nullptr) && std::string(size) == "2")
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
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
        std::vector<std::string> statements = {std::string("DROP USER IF EXISTS ") + user + "@'127.0.0.1'",
                                               std::string("CREATE USER ") + user +
                                                   "@'127.0.0.1' IDENTIFIED BY 'pw'"};
        const std::string command = std::string("bash -c '. " ZAV_SOURCE_DIR "/scripts/lib/servers.sh && "
                                                "station_grants ") + user + " shop'";
        FILE* output = popen(command.c_str(), "r");
        char line[512];
        while (output != nullptr && std::fgets(line, sizeof line, output) != nullptr)
            if (std::string(line).find_first_not_of(" \n") != std::string::npos)
                statements.emplace_back(line);
        if (output != nullptr)
            pclose(output);
        statements.insert(statements.end(), more.begin(), more.end());
        mysqlConnectInf root("127.0.0.1", "", "root", "", s_port, 1);
        mysqlDb db;
        EXPECT_TRUE(db.Open(&root));
        for (const std::string& statement : statements)
            EXPECT_TRUE(db.ExecSql(wxString::FromUTF8(statement)) && UnitOfWorkDoor::Commit(db)) << statement;
        EXPECT_GE(statements.size(), 3u) << "no grants from scripts/lib/servers.sh";
        return mysqlConnectInf("127.0.0.1", "shop", user, "pw", s_port, 1);
    }

    static std::string s_dir;
    static std::string s_started;
    static unsigned s_port;
    static pid_t s_node2;
};

std::string Cluster::s_dir;
std::string Cluster::s_started;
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
    ASSERT_EQ(kill(s_node2, SIGSTOP), 0);
    std::vector<std::thread> sales;
    bool stored[3] = {};
    UnitFailure failures[3];
    for (int i = 0; i < 3; ++i)
    {
        sales.emplace_back([&, i] {
            stored[i] = SellOne(&failures[i]);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the first one commits first
    }
    for (std::thread& sale : sales)
        sale.join();
    kill(s_node2, SIGCONT);
    wxLog::FlushActive();

    ExpectStoredOnceWhole(stored, failures, 3);
}

// The same with a login for each station, made as a shop's stations are given theirs: the
// other station's commit waiting for the cluster is in the sight of such a login, and all
// three sales are stored whatever the time the cluster takes to suspect the frozen node.
TEST_F(Cluster, StationsWithLoginsOfTheirOwnRecogniseTheClusterChangingItsMembers)
{
    const mysqlConnectInf stationA = Station("station_a");
    ConnectionSource::SetParameters(Station("station_b"));

    ASSERT_EQ(kill(s_node2, SIGSTOP), 0);
    // Station A's sale commits first and waits for the cluster; station B's two wait for its row.
    bool storedA = false;
    std::thread saleA([&] {
        mysqlDb db;
        storedA = db.Open(&stationA) && db.ExecSql("UPDATE stock SET quantity = quantity - 1 WHERE id = 1") &&
                  UnitOfWorkDoor::Commit(db);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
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

// A login that may not see the server's other connections is told, once logged into a node,
// which privilege its station needs; one that may see them, by a grant or through a role,
// and any login of a server that is no node of a cluster, is told nothing.
TEST_F(Cluster, ALoginThatCannotSeeTheClusterHoldingAWriteIsToldWhatItNeeds)
{
    struct Case
    {
        const char* what;
        mysqlConnectInf login;
        bool told;
    };
    const Case cases[] = {
        {"ALL on the shop only", Station("station_c", {"REVOKE PROCESS ON *.* FROM station_c@'127.0.0.1'"}), true},
        {"as a station is given its login", Station("station_d"), false},
        {"PROCESS through a role",
         Station("station_e", {"REVOKE PROCESS ON *.* FROM station_e@'127.0.0.1'", "CREATE ROLE IF NOT EXISTS watcher",
                               "GRANT PROCESS ON *.* TO watcher", "GRANT watcher TO station_e@'127.0.0.1'",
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
            EXPECT_TRUE(note.EndsWith("Give this station's login the PROCESS privilege: "
                                      "GRANT PROCESS ON *.* TO 'station_c'@'127.0.0.1'")) << c.what << ": " << note;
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
