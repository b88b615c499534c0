#pragma once

#include <wx/string.h>

// The parameters of one database connection.
struct mysqlConnectInf
{
    // Seconds a statement waits for a row another station has locked before it fails with
    // the server's "Lock wait timeout exceeded": a till must not freeze behind a long edit.
    static constexpr unsigned kDefaultLockWait = 5;

    mysqlConnectInf() = default;
    mysqlConnectInf(const wxString& host_, const wxString& database_, const wxString& user_,
                    const wxString& password_, unsigned port_ = 3306, unsigned lockWait_ = kDefaultLockWait)
        : host(host_), user(user_), password(password_), database(database_), port(port_), lockWait(lockWait_)
    {
    }

    wxString host;
    wxString user;
    wxString password;
    wxString database;
    unsigned port = 3306;
    unsigned lockWait = kDefaultLockWait;
};
