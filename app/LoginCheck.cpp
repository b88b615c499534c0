#include "app/LoginCheck.h"

#include "data/LogHold.h"
#include "data/mysqlDb.h"

#include <errmsg.h>
#include <mysqld_error.h>

LoginResult::LoginResult() = default;
LoginResult::LoginResult(LoginResult&&) noexcept = default;
LoginResult& LoginResult::operator=(LoginResult&&) noexcept = default;
LoginResult::~LoginResult() = default;

LoginRefusal RefusalOf(unsigned errorNumber)
{
    switch (errorNumber)
    {
    case 0:
        return LoginRefusal::None;
    case ER_ACCESS_DENIED_ERROR:
    case ER_ACCESS_DENIED_NO_PASSWORD_ERROR:
        return LoginRefusal::WrongPassword;
    // A user without rights on a database is told the same as when it is missing, so that
    // the server does not reveal which databases exist.
    case ER_BAD_DB_ERROR:
    case ER_DBACCESS_DENIED_ERROR:
        return LoginRefusal::NoDatabase;
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_UNKNOWN_HOST:
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
        return LoginRefusal::Unreachable;
    default:
        return LoginRefusal::Other;
    }
}

LoginResult TryLogin(const mysqlConnectInf& parameters)
{
    LoginResult result;
    if (parameters.host.empty() || parameters.database.empty())
    {
        result.refusal = LoginRefusal::NoServerGiven;
        return result;
    }
    auto db = std::make_unique<mysqlDb>();
    LogHold hold;
    if (db->Open(&parameters))
    {
        hold.PassOn();
        result.db = std::move(db);
        return result;
    }
    hold.Drop();
    result.refusal = RefusalOf(db->LastErrno());
    if (result.refusal == LoginRefusal::None)
        result.refusal = LoginRefusal::Other;
    result.serverMessage = db->LastError();
    return result;
}

wxString RefusalText(const LoginResult& result, const mysqlConnectInf& parameters)
{
    wxString why;
    switch (result.refusal)
    {
    case LoginRefusal::None:
        return wxString();
    case LoginRefusal::NoServerGiven:
        return "Login failed: the host and the database must be given";
    case LoginRefusal::WrongPassword:
        why = wxString::Format("Login refused: wrong user or password for user '%s'", parameters.user);
        break;
    case LoginRefusal::Unreachable:
        why = wxString::Format("Login failed: the database server at '%s' cannot be reached", parameters.host);
        break;
    case LoginRefusal::NoDatabase:
        why = wxString::Format("Login failed: the database '%s' does not exist or is closed to user '%s'",
                               parameters.database, parameters.user);
        break;
    case LoginRefusal::Other:
        why = "Login failed";
        break;
    }
    return why + "\n\n" + result.serverMessage;
}
