#include "tests/support/CapturingLog.h"

CapturingLog& CapturingLog::Get()
{
    static CapturingLog* log = new CapturingLog; // owned by wxLog once installed
    return *log;
}

bool CapturingLog::Contains(const wxString& text) const
{
    for (const auto& entry : m_entries)
        if (entry.text.Contains(text))
            return true;
    return false;
}

bool CapturingLog::ContainsAt(wxLogLevel level, const wxString& text) const
{
    for (const auto& entry : m_entries)
        if (entry.level == level && entry.text.Contains(text))
            return true;
    return false;
}

wxString CapturingLog::Dump() const
{
    wxString all;
    for (const auto& entry : m_entries)
        all << entry.level << ": " << entry.text << "\n";
    return all;
}

void CapturingLog::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    m_entries.push_back({level, msg});
}
