#include "data/ReadOutcome.h"

#include "data/mysqlDb.h"

ReadOutcome ReadOutcome::UnreadOn(const mysqlDb* db)
{
    if (db == nullptr || !db->IsOpen())
        return Unread("there is no connection to the database server");
    // The server's name was told once for the action when it went silent; its library's
    // words ("Lost connection to server during query") say nothing more to the user.
    if (mysqlDb::ServerLost() || db->IsLost())
        return Unread("the database server did not answer", db->LastErrno());
    if (mysqlDb::LastBusy())
        return Unread("a record it needs is in use at another station", db->LastErrno());
    return Unread(wxString::Format("the database server refused it (error %u)", db->LastErrno()), db->LastErrno());
}
