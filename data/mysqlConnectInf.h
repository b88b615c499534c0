#pragma once

#include <wx/string.h>

// The parameters of one database connection.
struct mysqlConnectInf
{
    // Seconds a statement waits for a row another station has locked before it fails with
    // the server's "Lock wait timeout exceeded": a till must not freeze behind a long edit.
    static constexpr unsigned kDefaultLockWait = 5;
    // Seconds the station waits for the server to answer a statement (or take it) before the
    // statement fails and the connection is given up: a frozen server must not freeze the
    // till. The longest list of a big shop loads well within it.
    static constexpr unsigned kDefaultServerTimeout = 30;

    mysqlConnectInf() = default;
    mysqlConnectInf(const wxString& host_, const wxString& database_, const wxString& user_,
                    const wxString& password_, unsigned port_ = 3306, unsigned lockWait_ = kDefaultLockWait,
                    unsigned serverTimeout_ = kDefaultServerTimeout)
        : host(host_), user(user_), password(password_), database(database_), port(port_), lockWait(lockWait_),
          serverTimeout(serverTimeout_)
    {
    }

    wxString host;
    wxString user;
    wxString password;
    wxString database;
    unsigned port = 3306;
    unsigned lockWait = kDefaultLockWait;
    unsigned serverTimeout = kDefaultServerTimeout;
};
