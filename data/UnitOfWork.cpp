#include "data/UnitOfWork.h"

#include "data/LogHold.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"

#include <mysqld_error.h>

#include <chrono>
#include <random>
#include <thread>

namespace
{
enum class Outcome
{
    Done,
    Failed,
    Deadlock
};

Outcome RunOnce(const std::function<bool(ZAVTables&)>& work, bool commit, UnitFailure* failure)
{
    ZAVTables tables;
    mysqlDb* db = tables.GetDb();
    const bool worked = work(tables);
    if (worked && !commit)
    {
        tables.RollbackTrans();
        return Outcome::Done;
    }
    if (worked && tables.CommitTrans())
        return Outcome::Done;
    if (db != nullptr)
    {
        failure->error = db->LastErrno();
        failure->message = db->LastError();
        failure->commitUnconfirmed = worked && db->IsLost();
    }
    const bool deadlock = db != nullptr && db->IsDeadlocked();
    tables.RollbackTrans();
    return deadlock ? Outcome::Deadlock : Outcome::Failed;
}

// Stations that deadlocked together and start again at once meet again: each waits a short
// while of its own first.
void PauseBeforeRerun()
{
    thread_local std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution<int> milliseconds(10, 80);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
}

bool Run(const std::function<bool(ZAVTables&)>& work, bool commit, UnitFailure* failure)
{
    for (int rerun = 0;; ++rerun)
    {
        UnitFailure why;
        Outcome outcome;
        {
            LogHold held;
            outcome = RunOnce(work, commit, &why);
            if (outcome == Outcome::Deadlock && rerun < kDeadlockReruns)
                held.Drop();
            else
                held.PassOn();
        }
        if (failure != nullptr)
            *failure = why;
        // The server has already rolled the whole transaction back; a lock wait time-out is
        // not retried, as the station holding the lock is still holding it.
        if (outcome != Outcome::Deadlock || rerun == kDeadlockReruns)
            return outcome == Outcome::Done;
        PauseBeforeRerun();
    }
}
} // namespace

bool RunUnitOfWork(const std::function<bool(ZAVTables&)>& work, UnitFailure* failure)
{
    return Run(work, true, failure);
}

bool TryUnitOfWork(const std::function<bool(ZAVTables&)>& work, UnitFailure* failure)
{
    return Run(work, false, failure);
}

wxString BusyText(const wxString& record, const wxString& serverText)
{
    return wxString::Format("%s is in use at another station:\n%s", record.empty() ? wxString("A record") : record,
                            serverText);
}

wxString FailureNote(const UnitFailure& failure, const wxString& record, const wxString& what)
{
    if (failure.commitUnconfirmed)
        return wxString::Format("The database server did not confirm the %s: it may have been stored", what);
    if (failure.error == ER_LOCK_WAIT_TIMEOUT || failure.error == ER_LOCK_DEADLOCK)
        return BusyText(record, failure.message);
    return wxString();
}

void WarnUnitFailure(const wxString& text, const UnitFailure& failure, const wxString& record, const wxString& what)
{
    const wxString note = FailureNote(failure, record, what);
    if (!failure.commitUnconfirmed)
        wxLogWarning(text);
    if (!note.empty())
        wxLogWarning(note);
}
