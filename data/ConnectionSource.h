#pragma once

#include "data/mysqlConnectInf.h"

#include <memory>

class wxAppConsoleBase;
class wxEvent;
class wxEventFunctor;
class wxEvtHandler;

class mysqlDb;

// One connection lent to one unit of work, which uses it alone until it gives it back: a
// transaction never shares its connection with another window's work. Giving it back rolls
// back whatever was not committed and keeps the connection for the next unit of work.
class ConnectionLease
{
public:
    ConnectionLease() = default;
    ConnectionLease(ConnectionLease&& other) noexcept;
    ConnectionLease& operator=(ConnectionLease&& other) noexcept;
    ~ConnectionLease();

    mysqlDb* get() const { return m_db.get(); }
    mysqlDb* operator->() const { return m_db.get(); }
    explicit operator bool() const { return m_db != nullptr; }
    void GiveBack();

private:
    friend class ConnectionSource;
    ConnectionLease(std::unique_ptr<mysqlDb> db, unsigned generation);

    std::unique_ptr<mysqlDb> m_db;
    unsigned m_generation = 0;
};

// Where units of work get their connections: the shell sets the login's parameters once, and
// tests set those of their own server, so the data layer never needs the application object.
// Connections are kept open between units of work (the session is set up once per connection)
// and opened again when the server lost them. Safe to use from several threads.
class ConnectionSource
{
public:
    // New parameters: connections opened with the old ones are closed, not lent again.
    static void SetParameters(const mysqlConnectInf& parameters);
    static void Clear();
    static bool HasParameters();
    // A new open connection that the caller owns, or null after the failure was logged.
    static mysqlDb* Open();
    // A connection for the caller alone: a kept one that still answers, else a new one; empty
    // after the failure was logged.
    static ConnectionLease Lend();
    // Keeps an open connection for the next Lend (the login's), when it was opened with the
    // current parameters; closes it otherwise.
    static void Keep(std::unique_ptr<mysqlDb> db, const mysqlConnectInf& openedWith);
    // How many connections wait to be lent again.
    static size_t KeptCount();
    // Called, on the lending thread, each time a connection is lent that the server has just
    // answered (a kept one's check, or a new one), so that what waits for the server to answer
    // again learns it at once. Null for nothing.
    static void SetAnsweredHook(void (*hook)());

private:
    friend class ConnectionLease;
    static void TakeBack(std::unique_ptr<mysqlDb> db, unsigned generation);
};

// One user action's dealings with the server: a click, a menu choice or a timer's tick, with
// all that its handler does (a sale, an editor's opening, a check-in's Finish).
// Once the server could not be reached or left a wait of the action unanswered, the user has
// been told by the server's name and has waited once: the action's later connections are
// refused at once and without a further word, instead of waiting for the same silent server
// again. Actions nest (an inner one is part of the outer) and belong to their thread. An action
// begun while another event loop runs than the open action's (a modal dialog's, or a yield's)
// is the user's next action, not part of the one that waits for the loop: it starts afresh, and
// the open action goes on as it was once the loop ends. Without an open action every connection
// lent stands alone, and every failure is told.
class ServerAction
{
public:
    ServerAction();
    ~ServerAction();

    ServerAction(const ServerAction&) = delete;
    ServerAction& operator=(const ServerAction&) = delete;

    // The server has failed the open action already, and the user was told.
    static bool Failed();
    // It failed it by not answering or by letting a connection go (what the user was told by
    // the server's name), not by refusing.
    static bool FailedUnanswered();
    // The server has just failed whatever action is open, after the caller told the user
    // (when Failed was still false); `unanswered` as for FailedUnanswered. The first failure
    // told is the action's.
    static void NoteFailure(bool unanswered = false);

    // Hands `event` to its handler as one action, the way `app` itself would: every application
    // object of the program calls it from its CallEventHandler, so that each event the loop
    // hands to a handler is a user action.
    static void CallHandler(const wxAppConsoleBase& app, wxEvtHandler* handler, wxEventFunctor& functor,
                            wxEvent& event);

private:
    struct State
    {
        int depth = 0;
        bool failed = false;
        bool unanswered = false;
        // The loop that was running when the outermost action began, and whether it was
        // yielding then.
        const void* loop = nullptr;
        bool yielding = false;
    };
    static State& ThisThreads();
    static bool InThisLoop(const State& state);

    // The action of another loop that this one interrupts, put back when this one ends.
    State m_interrupted;
    bool m_interrupts = false;
};
