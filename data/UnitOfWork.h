#pragma once

#include <wx/string.h>

#include <functional>

class ZAVTables;

// How many times a unit of work the server ended as a deadlock's victim is run again.
constexpr int kDeadlockReruns = 3;

// Why a unit of work failed, for a message that names what was busy: the server's error
// number and text of the last failure on its connection (0 and empty when the work refused
// on its own), and whether the connection was lost during the COMMIT, so that the server
// may have stored the work without confirming it.
struct UnitFailure
{
    unsigned error = 0;
    wxString message;
    bool commitUnconfirmed = false;
};

// Runs `work` in a unit of work of its own and commits when it returns true; rolls back and
// returns false otherwise. When the server ends the transaction as the victim of a deadlock
// (two stations locking the same rows in another order), the work is run again from its
// start on a fresh unit of work, up to kDeadlockReruns times, each after a short random
// pause; what it logged on a deadlocked run is never shown, but for the last. It stays all
// or nothing: true only when everything it wrote was committed. `failure`, when given,
// tells why it failed.
//
// `work` must keep to the database: it may run several times, and must not ask the user
// anything it cannot ask again.
bool RunUnitOfWork(const std::function<bool(ZAVTables&)>& work, UnitFailure* failure = nullptr);

// The same, but always rolled back: for work that tries its writes to learn whether they
// would pass and to read what they leave, without keeping anything.
bool TryUnitOfWork(const std::function<bool(ZAVTables&)>& work, UnitFailure* failure = nullptr);

// The line that names a record another station held, with the server's reason:
// "<record> is in use at another station:\n<reason>" ("A record" when none is named).
wxString BusyText(const wxString& record, const wxString& serverText);

// The line the user reads beside the caller's own message when a unit of work failed: the
// record another station held (`record`, named by the work as it went) when the server gave
// up waiting for it or deadlocked on every run, or that the server did not confirm the
// commit of `what` ("sale", "order"), which may have been stored. Empty for other failures,
// which the work logged itself.
wxString FailureNote(const UnitFailure& failure, const wxString& record, const wxString& what);

// Warns of a failed unit of work: the caller's own `text`, then the FailureNote when there is
// one; when the commit was not confirmed, the note alone, as the work may have been stored.
void WarnUnitFailure(const wxString& text, const UnitFailure& failure, const wxString& record, const wxString& what);
