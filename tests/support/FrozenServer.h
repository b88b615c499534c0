#pragma once

// The fixture of a test program whose whole database lives on a MariaDB server of its own, so
// that freezing it (SIGSTOP) holds no other test program. The server starts before the
// program's first test and stops after its last; each test starts with a short time-out and
// ends with the server answering again. A short time-out keeps the tests short: they count
// what is stored, told and waited for, never seconds.

#include "data/mysqlConnectInf.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/PrivateServer.h"
#include "tests/support/Stations.h"

#include <gtest/gtest.h>
#include <wx/string.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

class wxWindow;

namespace zavtest
{
// What a frozen server made one action wait for.
struct Waits
{
    long connectionAttempts = 0;
    size_t keptUsed = 0; // each ping of a kept connection is a wait of its own
};

// The test program's private server, for the fixture below and the tests' own helpers.
class FrozenServer
{
public:
    // Starts it in the folder `name` of the test's working folder, and makes the test
    // database on it.
    static void Start(const wxString& name);
    // Drops the test database and stops it.
    static void Stop();
    static PrivateServer& Server();

    // New connection parameters with the short time-out: no connection is kept.
    static void StartAfresh(mysqlConnectInf parameters = TestParameters());

    // Runs `action` while the server answers nothing, then lets it go on and hands the log's
    // messages on. When the server did not stop, a failure is added and `action` is not run.
    static void Frozen(const std::function<void()>& action);
    // The same, counting the waits `action` made: the connections it asked for (the server
    // numbers them all, those it took once it went on included) and the kept ones it used.
    static Waits FrozenWaits(const std::function<void()>& action);
    // How many times the log names the server as not answering.
    static int NoAnswerMessages();
};

template <class Base>
class FrozenServerFixture : public Base, protected FrozenServer
{
protected:
    // A test program starts the server in its own SetUpTestSuite, with Start and the name of
    // its folder.
    static void TearDownTestSuite() { Stop(); }

    // A test's own set-up goes on only without a fatal failure here
    // (ASSERT_NO_FATAL_FAILURE): without the private server, its database would be the one the
    // other test programs share.
    void SetUp() override
    {
        ASSERT_TRUE(Server().Started());
        Base::SetUp();
        StartAfresh();
    }

    // A test whose windows outlive it thaws the server before they go, as they may wait for it.
    void TearDown() override
    {
        Server().Thaw();
        Base::TearDown();
    }
};

// Destroys every top-level window but `kept`, which its owner destroys.
void DestroyWindowsBut(const wxWindow* kept);

// A relay in front of the private server, which the program's connections go through from
// its making on, with the short time-out. It freezes the server before a statement chosen by
// its text, so that the server falls silent in the middle of a window's opening.
class FreezingRelay
{
public:
    FreezingRelay();

    FreezingRelay(const FreezingRelay&) = delete;
    FreezingRelay& operator=(const FreezingRelay&) = delete;

    bool Started() const { return m_relay.Started(); }
    // The port the program's connections name as the server's.
    unsigned Port() const { return m_relay.Port(); }

    // From now on the server is frozen before the first statement whose text `at` picks.
    // `at` sees the statements until then, on the relay's thread; the statements are counted
    // from here on.
    void FreezeAt(std::function<bool(const std::string& text)> at);
    // The statements are no longer watched, and the server goes on.
    void Thaw();

    bool Froze() const { return m_frozenAt > 0; }
    // The statement, counted from FreezeAt, the server was frozen before; 0 while it was not.
    int FrozenAt() const { return m_frozenAt; }
    // The statements sent since FreezeAt, until Thaw.
    int Statements() const { return m_statements; }

private:
    std::atomic<int> m_statements{0};
    std::atomic<int> m_frozenAt{0};
    // Last, so that its thread ends before the counts it writes go.
    CommitRelay m_relay;
};
} // namespace zavtest
