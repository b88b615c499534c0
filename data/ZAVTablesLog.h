#pragma once

#include <wx/log.h>
#include <wx/string.h>

// The warnings that the unit of work's operations share.

inline const char* RecordNotLoadedText()
{
    return "Record can't be loaded\nChanges won't be saved";
}

inline void LogQueryFailure(const wxString& from, const wxString& where, const wxString& order)
{
    wxLogWarning("Error executing SQL Query - FROM : %s - WHERE : %s - ORDER %s", from, where, order);
}
