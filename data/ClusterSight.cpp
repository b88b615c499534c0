#include "data/ClusterSight.h"

#include "data/LogHold.h"
#include "data/mysqlDb.h"

#include <mysqld_error.h>

wxString ClusterSightNote(mysqlDb& db)
{
    // Only advice: a server that cannot be asked now fails the start's next steps, which say so.
    LogHold held;
    // Asked without any privilege: a login sees its own rows of USER_PRIVILEGES only, and
    // PROCESS granted through a role is not among them, so the server's own threads (a node
    // always runs some) seen in the process list count as the sight as well.
    if (!db.ExecSql("SELECT @@wsrep_on, CURRENT_USER(),"
                    " EXISTS(SELECT 1 FROM information_schema.USER_PRIVILEGES"
                    "  WHERE PRIVILEGE_TYPE = 'PROCESS' AND GRANTEE = CONCAT('''',"
                    "  SUBSTRING(CURRENT_USER(), 1, CHAR_LENGTH(CURRENT_USER())"
                    "   - CHAR_LENGTH(SUBSTRING_INDEX(CURRENT_USER(), '@', -1)) - 1),"
                    "  '''@''', SUBSTRING_INDEX(CURRENT_USER(), '@', -1), ''''))"
                    " OR EXISTS(SELECT 1 FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID()"
                    "  AND USER = 'system user')",
                    ER_UNKNOWN_SYSTEM_VARIABLE) ||
        !db.GetNext())
    {
        held.Drop();
        db.FreeResult();
        db.RollbackQuietly();
        return wxString();
    }
    int node = 0, sees = 0;
    char login[400] = {};
    my_bool noLogin = 0;
    const bool read = db.GetData(1, MYSQL_TYPE_LONG, &node, 0, nullptr) &&
                      db.GetData(2, MYSQL_TYPE_VAR_STRING, login, sizeof login, &noLogin) &&
                      db.GetData(3, MYSQL_TYPE_LONG, &sees, 0, nullptr);
    db.FreeResult();
    db.RollbackQuietly();
    if (!read || node == 0 || sees != 0)
        return wxString();
    const wxString account = wxString::FromUTF8(login);
    const wxString user = account.BeforeLast('@');
    const wxString host = account.AfterLast('@');
    return wxString::Format(
        "This station cannot tell the database cluster changing its members from another station: its "
        "login ('%s') may not see the server's other connections. While a node of the cluster leaves or "
        "stops answering, a sale or a save held by the cluster may be stopped as in use at another station "
        "instead of being run again once the cluster is whole.\n\n"
        "Give this station's login the PROCESS privilege: GRANT PROCESS ON *.* TO '%s'@'%s'",
        account, user, host);
}
