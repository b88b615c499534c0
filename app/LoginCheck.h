#ifndef ZAV_APP_LOGINCHECK_H
#define ZAV_APP_LOGINCHECK_H

// The one check of a login, shared by the start-up login and the unlocking of the display:
// the server itself accepts or refuses the user and password. Free of windows.

#include "data/mysqlConnectInf.h"

#include <wx/string.h>

#include <memory>

class mysqlDb;

enum class LoginRefusal
{
    None,
    NoServerGiven,   // host or database left empty
    WrongPassword,   // wrong user or password
    Unreachable,     // no server answers at that address
    NoDatabase,      // the database is missing (or closed to this user)
    Other
};

// The kind of refusal that a server's (or the client library's) error number means.
LoginRefusal RefusalOf(unsigned errorNumber);

struct LoginResult
{
    LoginRefusal refusal = LoginRefusal::None;
    wxString serverMessage;
    std::unique_ptr<mysqlDb> db; // the open connection when accepted

    LoginResult();
    LoginResult(LoginResult&&) noexcept;
    LoginResult& operator=(LoginResult&&) noexcept;
    ~LoginResult();
    bool Accepted() const { return refusal == LoginRefusal::None; }
};

// Opens a connection with these parameters. A refusal is not logged: the caller tells the
// user, with RefusalText. The password is never part of any text.
LoginResult TryLogin(const mysqlConnectInf& parameters);

// What the user reads about a refused login: why, then the server's own message in full.
wxString RefusalText(const LoginResult& result, const mysqlConnectInf& parameters);

#endif
