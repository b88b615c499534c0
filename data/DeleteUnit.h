#pragma once

#include <wx/string.h>

#include <functional>

class ZAVTables;

// What became of a delete the user asked for.
enum class DeleteOutcome
{
    Deleted,
    // Nothing of it was deleted: it can be tried again.
    NotDeleted,
    // The server did not confirm its commit and could not be asked since.
    MaybeDeleted
};

// Runs `work`, a delete that a repeat cannot make wrong (RunIdempotentUnitOfWork: a row
// already gone is not deleted again). When the server's answer to its COMMIT was lost, the
// server is asked at once, on a connection of its own, whether the rows are gone:
// `remaining` is a statement that counts those of the rows `work` deletes that are still
// there. A delete found stored is told as done, never as an error; one found not stored, that
// it can be tried again; one the server cannot be asked about, that it may have been deleted.
// `what` names what was deleted, as the user knows it ("Delivery n° 0005", "the address").
// The client library's words about the lost answer never reach the user; any other failure is
// told as the work told it.
DeleteOutcome RunDelete(const std::function<bool(ZAVTables&)>& work, const wxString& remaining, const wxString& what);
