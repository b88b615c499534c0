#include "data/UnitOfWork.h"

#include "data/LogHold.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"

namespace
{
enum class Outcome
{
    Committed,
    Failed,
    Deadlock
};

Outcome RunOnce(const std::function<bool(ZAVTables&)>& work)
{
    ZAVTables tables;
    const bool done = work(tables) && tables.CommitTrans();
    if (done)
        return Outcome::Committed;
    mysqlDb* db = tables.GetDb();
    const bool deadlock = db != nullptr && db->IsDeadlocked();
    tables.RollbackTrans();
    return deadlock ? Outcome::Deadlock : Outcome::Failed;
}
} // namespace

bool RunUnitOfWork(const std::function<bool(ZAVTables&)>& work)
{
    Outcome first;
    {
        LogHold held;
        first = RunOnce(work);
        if (first == Outcome::Deadlock)
            held.Drop();
        else
            held.PassOn();
    }
    if (first != Outcome::Deadlock)
        return first == Outcome::Committed;
    // The server has already rolled the whole transaction back; a lock wait time-out is not
    // retried, as the station holding the lock is still holding it.
    return RunOnce(work) == Outcome::Committed;
}
