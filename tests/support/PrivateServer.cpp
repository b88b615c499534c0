#include "tests/support/PrivateServer.h"

#include "tests/support/StoppedProcess.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filefn.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
std::string ServersScript(const char* call, const wxString& dir)
{
    return std::string("bash -c '. " ZAV_SOURCE_DIR "/scripts/lib/servers.sh && ") + call + " \"" +
           std::string(dir.utf8_str()) + "\"";
}
} // namespace

PrivateServer::PrivateServer(const wxString& name) : m_dir(wxGetCwd() + "/" + name)
{
    const std::string command = ServersScript("start_mariadb", m_dir) + " && echo $MARIADB_PORT' 2>&1";
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr)
        return;
    char line[64] = {};
    unsigned long port = 0;
    if (std::fgets(line, sizeof line, output) != nullptr && wxString(line).Trim().ToULong(&port) && port <= 65535)
        m_port = static_cast<unsigned>(port);
    pclose(output);
    wxString pid;
    wxFile file;
    if (wxFileExists(m_dir + "/pid") && file.Open(m_dir + "/pid") && file.ReadAll(&pid))
    {
        long value = 0;
        if (pid.Trim().ToLong(&value) && value > 0)
            m_pid = static_cast<pid_t>(value);
    }
}

PrivateServer::~PrivateServer()
{
    if (m_pid > 0)
        Thaw();
    if (std::system((ServersScript("stop_mariadb", m_dir) + "'").c_str()) != 0)
        ADD_FAILURE() << "the private server did not stop";
}

bool PrivateServer::Freeze()
{
    return zavtest::StopProcess(m_pid);
}

void PrivateServer::Thaw()
{
    kill(m_pid, SIGCONT);
}

void PrivateServer::HoldTheTestDatabase() const
{
    if (!Started())
        return;
    setenv("ZAV_TEST_DB_HOST", "127.0.0.1", 1);
    setenv("ZAV_TEST_DB_PORT", std::to_string(m_port).c_str(), 1);
    setenv("ZAV_TEST_DB_USER", "root", 1);
    setenv("ZAV_TEST_DB_PASSWORD", "", 1);
}

void PrivateServer::DropTheTestDatabase() const
{
    if (Started())
        zavtest::ExecSql("DROP DATABASE " + zavtest::TestDb().database);
}
