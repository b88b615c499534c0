// The start of a station whose login is accepted by a node of a Galera cluster: a login that
// may not read the states of the server's connections is told what its station needs; a
// station's login given what the shop's stations are given is told nothing.
#include "app/GB.h"
#include "app/ZAVApp.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/support/CapturingLog.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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
        // with the grants of a station, one with the shop's database only.
        const std::string root = "mariadb -uroot -S \"" + s_dir + "/n1/sock\"";
        const std::string commands =
            "start_galera_pair \"" + s_dir + "\" >/dev/null && " + root +
            " -e \"CREATE DATABASE shop CHARACTER SET utf8mb4\" && " + root + " shop <" ZAV_SOURCE_DIR
            "/data/schema.sql && " + root + " --default-character-set=utf8mb4 shop <" ZAV_SOURCE_DIR
            "/data/demo.sql && { echo \"CREATE USER station@\\\"127.0.0.1\\\" IDENTIFIED BY \\\"pw\\\";\"; "
            "station_grants station shop; "
            "echo \"CREATE USER shoponly@\\\"127.0.0.1\\\" IDENTIFIED BY \\\"pw\\\";"
            " GRANT ALL PRIVILEGES ON shop.* TO shoponly@\\\"127.0.0.1\\\";\"; } | " + root +
            " && echo $GALERA_PORT";
        FILE* output = popen(Script(commands).c_str(), "r");
        if (output == nullptr)
            return;
        char line[512] = {};
        while (std::fgets(line, sizeof line, output) != nullptr)
        {
            s_started += line;
            if (std::sscanf(line, "%u", &s_port) != 1)
                s_port = 0;
        }
        if (pclose(output) != 0)
            s_port = 0;
    }

    static void TearDownTestSuite()
    {
        if (!s_dir.empty())
            std::system(Script("stop_mariadb \"" + s_dir + "/n2\"; stop_mariadb \"" + s_dir + "/n1\"").c_str());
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

    shelltest::TempConfig m_config;
    static std::string s_dir;
    static std::string s_started;
    static unsigned s_port;
};

std::string ClusterLogin::s_dir;
std::string ClusterLogin::s_started;
unsigned ClusterLogin::s_port = 0;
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
