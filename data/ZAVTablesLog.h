#pragma once

#include "data/ConnectionSource.h"
#include "data/mysqlDb.h"

#include <wx/log.h>
#include <wx/string.h>

// The warnings that the unit of work's operations share.

inline const char* RecordNotLoadedText()
{
    return "Record can't be loaded\nChanges won't be saved";
}

// Whether a statement's failure is still to be told: a server that did not answer, or let the
// connection go, was named once for the whole action, and the statement it left unanswered
// (its SQL text, its record not loaded) tells the user nothing more.
inline bool SqlFailureToTell()
{
    return !mysqlDb::ServerLost() && !mysqlDb::LastBusy() && !ServerAction::Failed();
}

// Warns of a statement that failed, unless the server's silence was told already.
template <typename... Args>
void LogSqlFailure(const wxString& format, Args... args)
{
    if (SqlFailureToTell())
        wxLogWarning("%s", wxString::Format(format, args...));
}

inline void LogSqlFailure(const wxString& text)
{
    if (SqlFailureToTell())
        wxLogWarning("%s", text);
}

inline void LogQueryFailure(const wxString& from, const wxString& where, const wxString& order)
{
    LogSqlFailure("Error executing SQL Query - FROM : %s - WHERE : %s - ORDER %s", from, where, order);
}
