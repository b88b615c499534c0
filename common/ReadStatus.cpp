#include "common/ReadStatus.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/window.h>

#include <algorithm>

namespace
{
// The statuses kept for windows. Windows live on the main thread only.
std::vector<ReadStatus*>& Kept()
{
    static std::vector<ReadStatus*> kept;
    return kept;
}
} // namespace

ReadStatus::ReadStatus(const wxWindow* window) : m_window(window)
{
    Kept().push_back(this);
}

ReadStatus::~ReadStatus()
{
    auto& kept = Kept();
    kept.erase(std::remove(kept.begin(), kept.end(), this), kept.end());
}

ReadStatus* ReadStatus::Of(const wxWindow* window)
{
    for (; window != nullptr; window = window->GetParent())
    {
        for (ReadStatus* status : Kept())
            if (status->m_window == window)
                return status;
        // A dialog's reads are its own, not those of the window that opened it.
        if (window->IsTopLevel())
            break;
    }
    return nullptr;
}

bool ReadStatus::NoteFor(const wxWindow* window, const wxString& part, bool read)
{
    if (ReadStatus* status = Of(window))
        status->Note(part, read);
    return read;
}

wxString ReadStatus::Join(const std::vector<wxString>& names)
{
    wxString text;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (i > 0)
            text += i + 1 == names.size() ? _(" and ") : wxString(", ");
        text += names[i];
    }
    return text;
}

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
    {
        if (read || found->read)
            found->told = false;
        found->read = read;
    }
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
    return Join(names);
}

bool ReadStatus::TellUnread(const wxString& window) const
{
    std::vector<wxString> names;
    for (const Part& p : m_parts)
        if (!p.read && !p.told)
        {
            names.push_back(p.name);
            p.told = true;
        }
    if (names.empty())
        return false;
    wxLogWarning(_("%s: %s could not be read"), window, Join(names));
    return true;
}

void ReadStatus::TellUnreadWithin(const wxWindow* top, const wxString& window)
{
    for (ReadStatus* status : Kept())
        for (const wxWindow* w = status->m_window; w != nullptr; w = w->GetParent())
            if (w == top)
            {
                status->TellUnread(window);
                break;
            }
}

void ReadStatus::Refuse(const wxString& refusal, const wxString& part)
{
    wxLogWarning(_("%s: %s could not be read"), refusal, part);
}
