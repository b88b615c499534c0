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
