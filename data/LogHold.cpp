#include "data/LogHold.h"

#include <wx/thread.h>

LogHold::LogHold()
{
    // The main thread logs to the process's target; another thread to one of its own.
    if (wxThread::IsMain())
        m_previous = wxLog::SetActiveTarget(this);
    else
        m_previous = wxLog::SetThreadActiveTarget(this);
}

LogHold::~LogHold()
{
    PassOn();
}

void LogHold::PassOn()
{
    Restore();
    std::vector<Record> records;
    records.swap(m_records);
    for (const Record& record : records)
        wxLog::OnLog(record.level, record.message, record.info);
}

void LogHold::Drop()
{
    Restore();
    m_records.clear();
}

void LogHold::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info)
{
    m_records.push_back({level, message, info});
}

void LogHold::Restore()
{
    if (m_restored)
        return;
    m_restored = true;
    if (wxThread::IsMain())
        wxLog::SetActiveTarget(m_previous);
    else
        wxLog::SetThreadActiveTarget(m_previous);
}
