// A delete whose answer was lost is asked about by its key, not reported as the library's error.
#include "common/DeleteUnit.h"

#include "common/HeldTries.h"
#include "data/LogHold.h"
#include "data/UnitOfWork.h"

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/log.h>

DeleteOutcome RunDelete(const std::function<bool(ZAVTables&)>& work, const wxString& what)
{
    const ActionKey key;
    const TryWords tried{wxString::Format(_("The deletion of %s of %s"), what, wxDateTime::Now().Format("%H:%M")),
                         _("deleted again")};
    UnitFailure failure;
    UnitOutcome outcome = UnitOutcome::NotStored;
    {
        LogHold held;
        outcome = RunKeyedUnitOfWork(key, tried, work, &failure);
        // What was logged of a COMMIT whose answer was lost is the library's (the lost
        // connection, the refused one the server was asked on): the user reads the outcome.
        if (failure.answerLost || failure.commitUnconfirmed)
            held.Drop();
        else
            held.PassOn();
    }
    switch (outcome)
    {
    case UnitOutcome::Stored:
        if (failure.answerLost)
            wxLogMessage(_("The deletion of %s was stored; the server's answer was lost on the way"), what);
        return DeleteOutcome::Deleted;
    case UnitOutcome::NotStored:
        if (failure.answerLost)
            wxLogWarning(_("The server's answer was lost on the way, and the server says %s was not deleted: it can "
                           "be tried again."),
                         what);
        else
        {
            const wxString record = what.Left(1).Upper() + what.Mid(1);
            const wxString note = FailureNote(failure, record, _("deletion of ") + what);
            if (!note.empty())
                wxLogWarning(note);
        }
        return DeleteOutcome::NotDeleted;
    case UnitOutcome::Unknown:
        break;
    }
    wxLogWarning(_("The database server did not confirm the deletion of %s and cannot be asked now: it may have been "
                   "deleted. It is looked for as soon as the server answers, and you will read what became of it."),
                 what);
    // No window holds the try: a repeat is a delete of its own.
    HeldTries::Leave(key, tried);
    return DeleteOutcome::MaybeDeleted;
}
