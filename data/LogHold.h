#pragma once

#include <wx/log.h>

#include <vector>

// Holds what the current thread logs while it lives, to be passed on afterwards where it
// would have gone (PassOn) or forgotten (Drop), for work whose failure is told otherwise or
// not at all. Destroyed without either, it passes on.
class LogHold : public wxLog
{
public:
    LogHold();
    ~LogHold() override;

    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;

    void PassOn();
    void Drop();

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;

private:
    struct Record
    {
        wxLogLevel level;
        wxString message;
        wxLogRecordInfo info;
    };

    void Restore();

    wxLog* m_previous = nullptr;
    bool m_restored = false;
    std::vector<Record> m_records;
};
