#pragma once

#include "data/mysqlConnectInf.h"

class mysqlDb;

// Where units of work get their connections: the shell sets the login's parameters once, and
// tests set those of their own server, so the data layer never needs the application object.
class ConnectionSource
{
public:
    static void SetParameters(const mysqlConnectInf& parameters);
    static void Clear();
    static bool HasParameters();
    // A new open connection that the caller owns, or null after the failure was logged.
    static mysqlDb* Open();
};
