// A delete whose answer was lost is asked about, not reported as the library's error.
#include "data/DeleteUnit.h"

#include "data/ConnectionSource.h"
#include "data/LogHold.h"
#include "data/UnitOfWork.h"
#include "data/mysqlDb.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <memory>

namespace
{
// How many of the rows are still there: -1 when the server could not be asked. Whatever the
// asking logged (a refused connection, in the library's words) is not the user's to read.
int Remaining(const wxString& statement)
{
    LogHold quiet;
    int count = -1;
    std::unique_ptr<mysqlDb> db(ConnectionSource::Open());
    if (db && db->ExecSql(statement))
    {
        if (!db->GetNext() || !db->GetData(1, MYSQL_TYPE_LONG, &count, 0, nullptr))
            count = -1;
        db->FreeResult();
        db->RollbackQuietly();
    }
    quiet.Drop();
    return count;
}
} // namespace

DeleteOutcome RunDelete(const std::function<bool(ZAVTables&)>& work, const wxString& remaining, const wxString& what)
{
    UnitFailure failure;
    bool deleted = false;
    {
        LogHold held;
        deleted = RunIdempotentUnitOfWork(work, &failure);
        if (deleted || !failure.commitUnconfirmed)
        {
            held.PassOn();
            return deleted ? DeleteOutcome::Deleted : DeleteOutcome::NotDeleted;
        }
        // The commit went unanswered: what was logged of it is the library's, and the server
        // is asked instead.
        held.Drop();
    }
    const int left = Remaining(remaining);
    if (left == 0)
    {
        wxLogMessage(_("The deletion of %s was stored; the server's answer was lost on the way"), what);
        return DeleteOutcome::Deleted;
    }
    if (left > 0)
    {
        wxLogWarning(_("The server's answer was lost on the way, and the server says %s was not deleted: it can be "
                       "tried again."),
                     what);
        return DeleteOutcome::NotDeleted;
    }
    wxLogWarning(_("The database server did not confirm the deletion of %s and cannot be asked now: it may have been "
                   "deleted. Look for it again once the server answers."),
                 what);
    return DeleteOutcome::MaybeDeleted;
}
