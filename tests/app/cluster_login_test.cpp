// The start of a station whose login is accepted by a node of a Galera cluster: a login that
// may not read the states of the server's connections is told what its station needs; a
// station's login given what the shop's stations are given is told nothing.
#include "app/GB.h"
#include "app/ZAVApp.h"
#include "data/mysqlConnectInf.h"
#include "data/mysqlDb.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/NoDialogs.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

using shelltest::AppUnderTest;
using shelltest::ExpectLogin;
using shelltest::ExpectMessageWith;

namespace
{
const char kLibrary[] = "/usr/lib/galera/libgalera_smm.so";

std::string Script(const std::string& commands)
{
    return "bash -c '. " ZAV_SOURCE_DIR "/scripts/lib/servers.sh && " + commands + "' 2>&1";
}

class ClusterLogin : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (access(kLibrary, R_OK) != 0)
            return;
        s_dir = std::string(wxGetCwd().utf8_str()) + "/galera-login";
        // The shop made as scripts/run makes it, on the cluster's first node; two logins: one
        // with the grants of a station, one with the rows of the shop only.
        const std::string root = "mariadb -uroot -S \"" + s_dir + "/n1/sock\"";
        // The nodes stop, and their data goes, when this process ends, even killed at its time limit.
        const std::string commands =
            "start_galera_pair \"" + s_dir + "\" >/dev/null && drop_mariadb_after " + std::to_string(getpid()) +
            " \"" + s_dir + "/n2\" \"" + s_dir + "/n1\" && " + root +
            " -e \"CREATE DATABASE shop CHARACTER SET utf8mb4\" && " + root + " shop <" ZAV_SOURCE_DIR
            "/data/schema.sql && " + root + " --default-character-set=utf8mb4 shop <" ZAV_SOURCE_DIR
            "/data/demo.sql && { echo \"CREATE USER station@\\\"127.0.0.1\\\" IDENTIFIED BY \\\"pw\\\";\"; "
            "cluster_view; station_grants station shop; "
            "echo \"CREATE USER shoponly@\\\"127.0.0.1\\\" IDENTIFIED BY \\\"pw\\\";"
            " GRANT SELECT, INSERT, UPDATE, DELETE ON shop.* TO shoponly@\\\"127.0.0.1\\\";\"; } | " + root +
            " && echo $GALERA_PORT $GALERA_NODE2_PID";
        FILE* output = popen(Script(commands).c_str(), "r");
        if (output == nullptr)
            return;
        char line[512] = {};
        while (std::fgets(line, sizeof line, output) != nullptr)
        {
            s_started += line;
            if (std::sscanf(line, "%u %d", &s_port, &s_node2) != 2)
                s_port = 0;
        }
        if (pclose(output) != 0)
            s_port = 0;
    }

    static void TearDownTestSuite()
    {
        if (s_node2 > 0)
            kill(s_node2, SIGCONT);
        if (!s_dir.empty())
            std::system(Script("drop_mariadb \"" + s_dir + "/n2\"; drop_mariadb \"" + s_dir + "/n1\"").c_str());
    }

    void SetUp() override
    {
        if (access(kLibrary, R_OK) != 0)
            GTEST_SKIP() << "no Galera library installed";
        ASSERT_GT(s_port, 0u) << s_started;
        CapturingLog::Get().Clear();
    }

    void Settings(const char* user)
    {
        wxConfigBase* config = wxConfigBase::Get();
        config->Write("/Connection/Host", "127.0.0.1");
        config->Write("/Connection/Database", "shop");
        config->Write("/Connection/User", user);
        config->Write("/Connection/Port", long(s_port));
    }

    // A statement of node 1's root.
    static bool AsRoot(const wxString& statement, std::string* value = nullptr)
    {
        mysqlConnectInf root("127.0.0.1", "", "root", "", s_port, 1);
        mysqlDb db;
        if (!db.Open(&root) || !db.ExecSql(statement))
            return false;
        char text[64] = {};
        if (value != nullptr && db.GetNext())
            db.GetData(2, MYSQL_TYPE_VAR_STRING, text, sizeof text, nullptr);
        if (value != nullptr)
            *value = text;
        return true;
    }

    static bool StatusIs(const char* value)
    {
        for (int i = 0; i < 150; ++i)
        {
            std::string status;
            if (AsRoot("SHOW GLOBAL STATUS LIKE 'wsrep_cluster_status'", &status) && status == value)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // Node 1 cut off from the cluster (its weight no longer outweighs node 2's, which stops
    // answering), or back in it as before.
    static bool CutOff(bool cut)
    {
        if (cut)
            return AsRoot("SET GLOBAL wsrep_provider_options = 'pc.weight=1'") && kill(s_node2, SIGSTOP) == 0 &&
                   StatusIs("non-Primary");
        kill(s_node2, SIGCONT);
        if (!StatusIs("Primary"))
            AsRoot("SET GLOBAL wsrep_provider_options = 'pc.bootstrap=YES'");
        return StatusIs("Primary") && AsRoot("SET GLOBAL wsrep_provider_options = 'pc.weight=2'");
    }

    shelltest::TempConfig m_config;
    // A box no test expects fails its test and is closed, never left waiting for a user.
    zavtest::NoDialogs m_noDialogs{__FILE__, __LINE__};
    static std::string s_dir;
    static std::string s_started;
    static unsigned s_port;
    static pid_t s_node2;
};

std::string ClusterLogin::s_dir;
std::string ClusterLogin::s_started;
unsigned ClusterLogin::s_port = 0;
pid_t ClusterLogin::s_node2 = 0;
} // namespace

TEST_F(ClusterLogin, ALoginWithoutTheSightOfConnectionStatesIsToldWhatItsStationNeeds)
{
    Settings("shoponly");
    AppUnderTest app;
    wxTEST_DIALOG(app->OnInit(), ExpectLogin("pw", wxID_OK),
                  ExpectMessageWith({"This station cannot tell the database cluster changing its members from another "
                                     "station",
                                     "GRANT SELECT ON zav_cluster.connection_states TO 'shoponly'@'127.0.0.1'"}));
    app->OnExit();
}

// No box that the test does not expect: an unexpected one fails it.
TEST_F(ClusterLogin, AStationsLoginAsTheShopGivesItIsToldNothing)
{
    Settings("station");
    AppUnderTest app;
    wxTEST_DIALOG(app->OnInit(), ExpectLogin("pw", wxID_OK));
    EXPECT_FALSE(CapturingLog::Get().Contains("connection_states")) << CapturingLog::Get().Dump();
    app->OnExit();
}

// A start on a node cut off from its cluster: the user reads once, in the server's plain
// words, that it is cut off, and nothing of the client library's.
TEST_F(ClusterLogin, AStartOnANodeCutOffFromItsClusterIsToldSoOnceInPlainWords)
{
    ASSERT_TRUE(CutOff(true));
    Settings("station");
    const wxString line = "The database server is cut off from the rest of its cluster and takes no work for now";
    wxString shown;
    {
        AppUnderTest app;
        // And what the start leaves to the event loop.
        wxTEST_DIALOG(
            {
                app->OnInit();
                for (int i = 0; i < 20; ++i)
                {
                    wxTheApp->ProcessPendingEvents();
                    wxYield();
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            },
            ExpectLogin("pw", wxID_OK), ExpectMessageWith({line}, &shown));
        app->OnExit();
    }
    const bool back = CutOff(false);
    wxLog::FlushActive();
    const wxString log = CapturingLog::Get().Dump();
    EXPECT_EQ(shown.Find(line), shown.rfind(line)) << shown;
    EXPECT_FALSE(log.Contains(line)) << "said again:\n" << log;
    EXPECT_FALSE(log.Contains("failed")) << log;
    EXPECT_TRUE(back);
}
