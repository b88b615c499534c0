#include "data/ReadOutcome.h"

#include "data/mysqlDb.h"

ReadOutcome ReadOutcome::UnreadOn(const mysqlDb* db)
{
    const bool open = db != nullptr && db->IsOpen();
    // The server's name was told once for the action when it went silent; its library's
    // words ("Lost connection to server during query") say nothing more to the user. A
    // connection that could not be had for that silence (its attempt or its check waited in
    // vain, or the action had found the server silent already) is the same reason, not "no
    // connection".
    if (mysqlDb::ServerLost() || (open && db->IsLost()))
        return Unread("the database server did not answer", open ? db->LastErrno() : 0);
    if (!open)
        return Unread("there is no connection to the database server");
    if (mysqlDb::LastBusy())
        return Unread("a record it needs is in use at another station", db->LastErrno());
    return Unread(wxString::Format("the database server refused it (error %u)", db->LastErrno()), db->LastErrno());
}
