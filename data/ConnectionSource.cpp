#include "data/ConnectionSource.h"

#include "data/ConnectionsLent.h"
#include "data/mysqlDb.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/thread.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace
{
// More than this many idle connections are closed when given back: a few windows' work at a
// time is what one station does.
const size_t kMaxKept = 4;

struct Source
{
    std::mutex mutex;
    std::unique_ptr<mysqlConnectInf> parameters;
    // Bumped with every change of parameters, so that a connection lent before a change is
    // closed when it comes back.
    unsigned generation = 0;
    std::vector<std::unique_ptr<mysqlDb>> kept;
};

std::atomic<void (*)()> answeredHook{nullptr};

// The units of work asking for a connection or holding one, and when the last one was given
// back (steady-clock ticks).
std::atomic<int> lentNow{0};
std::atomic<long long> lastGivenBack{0};

void EndLending()
{
    lastGivenBack = std::chrono::steady_clock::now().time_since_epoch().count();
    --lentNow;
}

// No connection lent after all.
ConnectionLease Refused()
{
    EndLending();
    return ConnectionLease();
}

void TellAnswered()
{
    if (void (*hook)() = answeredHook.load())
        hook();
}

Source& TheSource()
{
    static Source source;
    return source;
}

// The client library sets itself up on first use, which two threads must not do together.
void InitClientLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}

mysqlDb* OpenWith(const mysqlConnectInf& parameters)
{
    InitClientLibrary();
    auto db = std::make_unique<mysqlDb>();
    if (!db->Open(&parameters))
    {
        // A server that did not answer was named by the connection itself; the login's
        // parameters only help where the server refused them. The password stays out of
        // the log.
        const bool unanswered = db->NoAnswer() || db->IsLost();
        if (!unanswered)
        {
            wxLogError("Connection not initialized");
            wxLogError("host : %s - database : %s - user : %s", parameters.host, parameters.database,
                       parameters.user);
        }
        ServerAction::NoteFailure(unanswered);
        return nullptr;
    }
    return db.release();
}

// The event loop running now, and whether it yields: what tells a handler called by a loop
// that an action waits for from a part of that action. Other threads run no loop of the
// program's.
const void* RunningLoop(bool* yielding)
{
    const wxEventLoopBase* loop = wxIsMainThread() ? wxEventLoopBase::GetActive() : nullptr;
    *yielding = loop != nullptr && loop->IsYielding();
    return loop;
}
} // namespace

ServerAction::State& ServerAction::ThisThreads()
{
    thread_local State state;
    return state;
}

bool ServerAction::InThisLoop(const State& state)
{
    bool yielding = false;
    const void* loop = RunningLoop(&yielding);
    return state.loop == loop && state.yielding == yielding;
}

ServerAction::ServerAction()
{
    State& action = ThisThreads();
    if (action.depth > 0 && !InThisLoop(action))
    {
        m_interrupted = action;
        m_interrupts = true;
        action = State();
    }
    if (action.depth++ == 0)
    {
        action.failed = false;
        action.loop = RunningLoop(&action.yielding);
    }
}

ServerAction::~ServerAction()
{
    State& action = ThisThreads();
    if (--action.depth == 0)
        action = State();
    if (m_interrupts)
        action = m_interrupted;
}

bool ServerAction::Failed()
{
    // Work that a nested loop runs outside any handler (a call made after an event) is no part
    // of the action waiting for that loop either.
    const State& action = ThisThreads();
    return action.depth > 0 && action.failed && InThisLoop(action);
}

bool ServerAction::FailedUnanswered()
{
    return Failed() && ThisThreads().unanswered;
}

void ServerAction::NoteFailure(bool unanswered)
{
    State& action = ThisThreads();
    if (action.depth > 0 && InThisLoop(action) && !action.failed)
    {
        action.failed = true;
        action.unanswered = unanswered;
    }
}

void ServerAction::CallHandler(const wxAppConsoleBase& app, wxEvtHandler* handler, wxEventFunctor& functor,
                               wxEvent& event)
{
    ServerAction action;
    app.wxAppConsoleBase::CallEventHandler(handler, functor, event);
}

// A lease holding a connection is counted among those lent until it gives it back; a move
// takes the connection, and with it the count.
ConnectionLease::ConnectionLease(std::unique_ptr<mysqlDb> db, unsigned generation)
    : m_db(std::move(db)), m_generation(generation)
{
}

ConnectionLease::ConnectionLease(ConnectionLease&& other) noexcept
    : m_db(std::move(other.m_db)), m_generation(other.m_generation)
{
}

ConnectionLease& ConnectionLease::operator=(ConnectionLease&& other) noexcept
{
    if (this != &other)
    {
        GiveBack();
        m_db = std::move(other.m_db);
        m_generation = other.m_generation;
    }
    return *this;
}

ConnectionLease::~ConnectionLease()
{
    GiveBack();
}

void ConnectionLease::GiveBack()
{
    if (!m_db)
        return;
    ConnectionSource::TakeBack(std::move(m_db), m_generation);
    EndLending();
}

void ConnectionSource::SetParameters(const mysqlConnectInf& parameters)
{
    std::vector<std::unique_ptr<mysqlDb>> old;
    {
        Source& source = TheSource();
        std::lock_guard<std::mutex> lock(source.mutex);
        source.parameters = std::make_unique<mysqlConnectInf>(parameters);
        ++source.generation;
        old.swap(source.kept);
    }
    // Closed outside the lock: closing waits for the server.
}

void ConnectionSource::Clear()
{
    std::vector<std::unique_ptr<mysqlDb>> old;
    Source& source = TheSource();
    std::lock_guard<std::mutex> lock(source.mutex);
    source.parameters.reset();
    ++source.generation;
    old.swap(source.kept);
}

bool ConnectionSource::HasParameters()
{
    Source& source = TheSource();
    std::lock_guard<std::mutex> lock(source.mutex);
    return source.parameters != nullptr;
}

mysqlDb* ConnectionSource::Open()
{
    std::unique_ptr<mysqlConnectInf> parameters;
    {
        Source& source = TheSource();
        std::lock_guard<std::mutex> lock(source.mutex);
        if (source.parameters)
            parameters = std::make_unique<mysqlConnectInf>(*source.parameters);
    }
    if (!parameters)
    {
        wxLogError("Connection not initialized");
        return nullptr;
    }
    return OpenWith(*parameters);
}

ConnectionLease ConnectionSource::Lend()
{
    // From the start: the check of a kept connection is the unit's work too.
    ++lentNow;
    if (ServerAction::Failed())
    {
        // What cannot be read for want of this connection is not read for the reason the
        // action failed: a server that did not answer is not told as "no connection" next.
        mysqlDb::NoteServerLost(ServerAction::FailedUnanswered());
        return Refused();
    }
    Source& source = TheSource();
    std::unique_ptr<mysqlConnectInf> parameters;
    unsigned generation = 0;
    for (;;)
    {
        std::unique_ptr<mysqlDb> db;
        {
            std::lock_guard<std::mutex> lock(source.mutex);
            generation = source.generation;
            if (!source.parameters)
                break;
            if (source.kept.empty())
            {
                parameters = std::make_unique<mysqlConnectInf>(*source.parameters);
                break;
            }
            db = std::move(source.kept.back());
            source.kept.pop_back();
        }
        // A kept connection may have been lost meanwhile (the server restarted, or ended an
        // idle session): it is closed and the next one tried, down to a new one.
        if (db->Ping())
        {
            db->ClearError();
            TellAnswered();
            return ConnectionLease(std::move(db), generation);
        }
        // But a server that let the ping wait its whole time-out is silent, not restarted:
        // another kept connection or a new one would only wait as long again. The ping named
        // the server; the other kept connections stay for the next action.
        if (db->NoAnswer())
            return Refused();
    }
    if (!parameters)
    {
        wxLogError("Connection not initialized");
        mysqlDb::NoteServerLost(false);
        ServerAction::NoteFailure();
        return Refused();
    }
    std::unique_ptr<mysqlDb> db(OpenWith(*parameters));
    if (!db)
        return Refused();
    TellAnswered();
    return ConnectionLease(std::move(db), generation);
}

bool ConnectionsLent(std::chrono::milliseconds quiet)
{
    if (lentNow > 0)
        return true;
    const auto since = std::chrono::steady_clock::now().time_since_epoch() -
                       std::chrono::steady_clock::duration(lastGivenBack.load());
    return since < quiet;
}

void ConnectionSource::SetAnsweredHook(void (*hook)())
{
    answeredHook = hook;
}

void ConnectionSource::Keep(std::unique_ptr<mysqlDb> db, const mysqlConnectInf& openedWith)
{
    unsigned generation = 0;
    {
        Source& source = TheSource();
        std::lock_guard<std::mutex> lock(source.mutex);
        const mysqlConnectInf* current = source.parameters.get();
        if (current == nullptr || current->host != openedWith.host || current->user != openedWith.user ||
            current->password != openedWith.password || current->database != openedWith.database ||
            current->port != openedWith.port || current->lockWait != openedWith.lockWait ||
            current->serverTimeout != openedWith.serverTimeout)
            return;
        generation = source.generation;
    }
    TakeBack(std::move(db), generation);
}

size_t ConnectionSource::KeptCount()
{
    Source& source = TheSource();
    std::lock_guard<std::mutex> lock(source.mutex);
    return source.kept.size();
}

void ConnectionSource::TakeBack(std::unique_ptr<mysqlDb> db, unsigned generation)
{
    if (!db || !db->IsOpen() || db->IsLost())
        return;
    db->FreeResult();
    // A server the action found silent would keep the rollback waiting too: one action waits
    // once. Closed instead, the connection ends its transaction on the server all the same.
    if (ServerAction::Failed() && db->InTransaction())
        return;
    // Whatever the unit of work left uncommitted goes; a read's snapshot ends too, so the
    // next unit of work sees what other stations committed meanwhile.
    // Quietly: a failure here only means the connection is not worth keeping.
    if (!db->RollbackQuietly())
        return;
    Source& source = TheSource();
    std::unique_lock<std::mutex> lock(source.mutex);
    if (generation != source.generation || !source.parameters || source.kept.size() >= kMaxKept)
    {
        lock.unlock();
        return; // closed by its destructor
    }
    db->ClearError();
    source.kept.push_back(std::move(db));
}
