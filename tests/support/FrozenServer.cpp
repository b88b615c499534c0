#include "tests/support/FrozenServer.h"

#include "data/ConnectionSource.h"
#include "tests/support/PrivateServer.h"
#include "tests/support/TestDatabase.h"

#include <wx/log.h>
#include <wx/toplevel.h>

#include <memory>
#include <vector>

namespace zavtest
{
namespace
{
std::unique_ptr<PrivateServer>& TheServer()
{
    static std::unique_ptr<PrivateServer> server;
    return server;
}
} // namespace

void FrozenServer::Start(const wxString& name)
{
    TheServer() = std::make_unique<PrivateServer>(name);
    TheServer()->HoldTheTestDatabase();
}

void FrozenServer::Stop()
{
    if (!TheServer())
        return;
    // Before the server goes: its data is kept for the next run, and no login of this one.
    DropStationLogin();
    TheServer()->DropTheTestDatabase();
    TheServer().reset();
}

PrivateServer& FrozenServer::Server()
{
    return *TheServer();
}

void FrozenServer::StartAfresh(mysqlConnectInf parameters)
{
    parameters.serverTimeout = 1;
    ConnectionSource::SetParameters(parameters);
}

void FrozenServer::Frozen(const std::function<void()>& action)
{
    if (!Server().Freeze())
    {
        ADD_FAILURE() << "the server did not stop";
        return;
    }
    action();
    Server().Thaw();
    wxLog::FlushActive();
}

Waits FrozenServer::FrozenWaits(const std::function<void()>& action)
{
    const size_t kept = ConnectionSource::KeptCount();
    const long before = ConnectionNumber();
    Waits waits;
    bool ran = false;
    Frozen([&] {
        action();
        ran = true;
    });
    if (!ran)
        return waits;
    // The connection that asks for the number after is one of those counted.
    waits.connectionAttempts = ConnectionNumber() - before - 1;
    waits.keptUsed = kept - ConnectionSource::KeptCount();
    return waits;
}

int FrozenServer::NoAnswerMessages()
{
    return zavtest::NoAnswerMessages(Server().Port());
}

void DestroyWindowsBut(const wxWindow* kept)
{
    for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
        if (window != kept)
            window->Destroy();
}

FreezingRelay::FreezingRelay() : m_relay(FrozenServer::Server().Port())
{
    mysqlConnectInf parameters = TestParameters();
    parameters.host = "127.0.0.1";
    parameters.port = m_relay.Port();
    FrozenServer::StartAfresh(parameters);
}

void FreezingRelay::FreezeAt(std::function<bool(const std::string& text)> at)
{
    m_statements = 0;
    m_frozenAt = 0;
    m_relay.BeforeStatement([this, at](const std::string& text) {
        ++m_statements;
        if (m_frozenAt == 0 && at(text))
        {
            m_frozenAt = m_statements.load();
            FrozenServer::Server().Freeze();
        }
    });
}

void FreezingRelay::Thaw()
{
    m_relay.BeforeStatement(nullptr);
    FrozenServer::Server().Thaw();
}
} // namespace zavtest
