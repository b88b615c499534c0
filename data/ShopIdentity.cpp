#include "data/ShopIdentity.h"

#include "data/mysqlDb.h"

#include <mysqld_error.h>

namespace
{
wxString Column(mysqlDb& db, unsigned column)
{
    char text[256] = {};
    my_bool isNull = 0;
    if (!db.GetData(column, MYSQL_TYPE_VAR_STRING, text, sizeof text, &isNull) || isNull)
        return wxString();
    return wxString::FromUTF8(text);
}
} // namespace

bool ReadShopIdentity(mysqlDb* db, wxString* identity)
{
    // The status value answers a login without any privilege, unlike the process list. A
    // database made before it kept an identity lacks its table: the start told the user so
    // once, plainly.
    if (db == nullptr ||
        !db->ExecSql("SELECT s.identity, @@hostname, @@port, @@wsrep_on,"
                     " (SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS"
                     " WHERE VARIABLE_NAME = 'WSREP_CLUSTER_STATE_UUID')"
                     " FROM shopidentity s WHERE s.id = 1",
                     ER_NO_SUCH_TABLE) ||
        !db->GetNext())
        return false;
    const wxString row = Column(*db, 1);
    const wxString host = Column(*db, 2);
    const wxString port = Column(*db, 3);
    const bool clustered = Column(*db, 4) == "1";
    const wxString cluster = Column(*db, 5);
    db->FreeResult();
    if (row.empty() || row.Contains(" "))
        return false;
    if (clustered)
    {
        if (cluster.empty() || cluster.StartsWith("00000000-0000-0000-0000-000000000000"))
            return false;
        *identity = row + " in cluster " + cluster;
    }
    else
    {
        if (host.empty() || port.empty())
            return false;
        *identity = row + " on " + host + ":" + port;
    }
    return true;
}

wxString ShopIdentityRow(const wxString& identity)
{
    return identity.BeforeFirst(' ');
}
