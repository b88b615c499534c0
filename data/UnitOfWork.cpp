#include "data/UnitOfWork.h"

#include "data/ZAVTables.h"
#include "data/mysqlDb.h"

#include <wx/log.h>
#include <wx/thread.h>

#include <vector>

namespace
{
// Holds what the current thread logs during a first run, to be passed on afterwards or
// dropped when the run is done again.
class HeldLog : public wxLog
{
public:
    HeldLog()
    {
        if (wxThread::IsMain())
            m_previous = wxLog::SetActiveTarget(this);
        else
            m_previous = wxLog::SetThreadActiveTarget(this);
    }

    ~HeldLog() override { Restore(); }

    // Logs what was held, in order, where it would have gone.
    void PassOn()
    {
        Restore();
        for (const Record& record : m_records)
            wxLog::OnLog(record.level, record.message, record.info);
        m_records.clear();
    }

    void Drop()
    {
        Restore();
        m_records.clear();
    }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override
    {
        m_records.push_back({level, message, info});
    }

private:
    struct Record
    {
        wxLogLevel level;
        wxString message;
        wxLogRecordInfo info;
    };

    void Restore()
    {
        if (m_restored)
            return;
        m_restored = true;
        if (wxThread::IsMain())
            wxLog::SetActiveTarget(m_previous);
        else
            wxLog::SetThreadActiveTarget(m_previous);
    }

    wxLog* m_previous = nullptr;
    bool m_restored = false;
    std::vector<Record> m_records;
};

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
        HeldLog held;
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
