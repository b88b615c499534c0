#pragma once

#include <wx/string.h>

// The parameters of one database connection.
struct mysqlConnectInf
{
    mysqlConnectInf() = default;
    mysqlConnectInf(const wxString& host_, const wxString& database_, const wxString& user_,
                    const wxString& password_, unsigned port_ = 3306)
        : host(host_), user(user_), password(password_), database(database_), port(port_)
    {
    }

    wxString host;
    wxString user;
    wxString password;
    wxString database;
    unsigned port = 3306;
};
