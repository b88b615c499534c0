#include "data/ClusterSight.h"

#include "data/LogHold.h"
#include "data/mysqlDb.h"

#include <mysqld_error.h>

const char kConnectionStatesView[] = "zav_cluster.connection_states";

bool ConnectionStatesRefused(unsigned error)
{
    switch (error)
    {
    case ER_TABLEACCESS_DENIED_ERROR:
    case ER_COLUMNACCESS_DENIED_ERROR:
    case ER_DBACCESS_DENIED_ERROR:
    case ER_BAD_DB_ERROR:
    case ER_NO_SUCH_TABLE:
    case ER_VIEW_INVALID:
    case ER_NO_SUCH_USER:
    case ER_SPECIFIC_ACCESS_DENIED_ERROR:
        return true;
    default:
        return false;
    }
}

namespace
{
wxString SightNote(mysqlDb& db)
{
    int node = 0;
    char login[400] = {};
    my_bool noLogin = 0;
    if (!db.ExecSql("SELECT @@wsrep_on, CURRENT_USER()", ER_UNKNOWN_SYSTEM_VARIABLE) || !db.GetNext() ||
        !db.GetData(1, MYSQL_TYPE_LONG, &node, 0, nullptr) ||
        !db.GetData(2, MYSQL_TYPE_VAR_STRING, login, sizeof login, &noLogin) || node == 0)
    {
        db.FreeResult();
        db.RollbackQuietly();
        return wxString();
    }
    // A node always runs threads of its own: a view that shows none beside this connection was
    // made by a login that may not see them.
    int sees = 0;
    const bool read = db.ExecSql(wxString::Format("SELECT EXISTS(SELECT 1 FROM %s WHERE ID <> CONNECTION_ID())",
                                                  kConnectionStatesView)) &&
                      db.GetNext() && db.GetData(1, MYSQL_TYPE_LONG, &sees, 0, nullptr);
    const bool refused = !read && ConnectionStatesRefused(db.LastErrno());
    const bool cutOff = !read && db.CutOffFromCluster();
    const wxString why = db.LastError();
    db.FreeResult();
    db.RollbackQuietly();
    // The start's one word of it: the read marked the start failed, which keeps its later
    // steps from telling it again.
    if (cutOff)
        return why;
    if ((!read && !refused) || sees != 0)
        return wxString();
    const wxString account = wxString::FromUTF8(login);
    const wxString user = account.BeforeLast('@');
    const wxString host = account.AfterLast('@');
    return wxString::Format(
        "This station cannot tell the database cluster changing its members from another station: its "
        "login ('%s') may not read the states of the server's connections. While a node of the cluster leaves "
        "or stops answering, a sale or a save held by the cluster may be stopped as in use at another station "
        "instead of being run again once the cluster is whole.\n\n"
        "Give this station's login the view of those states that the server's administrator makes once (see "
        "\"Waiting for the database server\" in the README): GRANT SELECT ON %s TO '%s'@'%s'",
        account, kConnectionStatesView, user, host);
}
} // namespace

wxString ClusterSightNote(mysqlDb& db)
{
    // Only advice: a server that cannot be asked now fails the start's next steps, which say
    // so, and so does a node cut off from its cluster.
    LogHold held;
    const wxString note = SightNote(db);
    held.Drop();
    return note;
}
