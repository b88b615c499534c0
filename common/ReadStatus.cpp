#include "common/ReadStatus.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

void ReadStatus::NoteRecord(const wxString& record, bool read)
{
    m_recordRead = read || (m_recordRead && record == m_record);
    m_record = record;
}

bool ReadStatus::Note(const wxString& part, bool read)
{
    auto found = std::find_if(m_parts.begin(), m_parts.end(), [&](const Part& p) { return p.name == part; });
    if (found == m_parts.end())
        m_parts.push_back(Part{part, read});
    else
        found->read = read;
    return read;
}

bool ReadStatus::IsRead(const wxString& part) const
{
    for (const Part& p : m_parts)
        if (p.name == part)
            return p.read;
    return true;
}

bool ReadStatus::AllRead() const
{
    return std::all_of(m_parts.begin(), m_parts.end(), [](const Part& p) { return p.read; });
}

wxString ReadStatus::Unread() const
{
    std::vector<wxString> names;
    for (const Part& p : m_parts)
        if (!p.read)
            names.push_back(p.name);
    wxString text;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (i > 0)
            text += i + 1 == names.size() ? _(" and ") : wxString(", ");
        text += names[i];
    }
    return text;
}

bool ReadStatus::TellUnread(const wxString& window) const
{
    if (AllRead())
        return false;
    wxLogWarning(_("%s: %s could not be read"), window, Unread());
    return true;
}

void ReadStatus::Refuse(const wxString& refusal, const wxString& part)
{
    wxLogWarning(_("%s: %s could not be read"), refusal, part);
}
