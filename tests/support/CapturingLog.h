#pragma once

#include <wx/log.h>
#include <wx/string.h>

#include <vector>

// Keeps every logged message so that a test can assert the exact words the program said.
// Installed as the active log target by the test main, so nothing reaches stderr or a box.
class CapturingLog : public wxLog
{
public:
    struct Entry
    {
        wxLogLevel level;
        wxString text;
    };

    static CapturingLog& Get();

    const std::vector<Entry>& Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }
    bool Contains(const wxString& text) const;
    bool ContainsAt(wxLogLevel level, const wxString& text) const;
    // All messages joined by new lines, for failure output.
    wxString Dump() const;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    std::vector<Entry> m_entries;
};
