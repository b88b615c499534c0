#pragma once

#include "data/mysqlConnectInf.h"

#include <memory>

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

private:
    friend class ConnectionLease;
    static void TakeBack(std::unique_ptr<mysqlDb> db, unsigned generation);
};

// One user action's dealings with the server: a sale, a list's load, a check-in's Finish.
// Once the server could not be reached or left a wait of the action unanswered, the user has
// been told by the server's name and has waited once: the action's later connections are
// refused at once and without a further word, instead of waiting for the same silent server
// again. Actions nest (an inner one is part of the outer) and belong to their thread. Without
// an open action every connection lent stands alone, and every failure is told.
class ServerAction
{
public:
    ServerAction();
    ~ServerAction();

    ServerAction(const ServerAction&) = delete;
    ServerAction& operator=(const ServerAction&) = delete;

    // The server has failed the open action already, and the user was told.
    static bool Failed();
    // The server has just failed whatever action is open, after the caller told the user
    // (when Failed was still false).
    static void NoteFailure();
};
