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

// Runs `work`, a delete the user asked for, with whatever else it writes, in a keyed unit of
// work of its own (RunKeyedUnitOfWork) with a key made for this delete: so a delete whose
// answer was lost is asked about by its key, as a sale is, the server waiting for a COMMIT
// still on its way and never taking another station's change for the delete. A delete asked
// again gets a key of its own: a row already gone is not found again, so a repeat does no
// harm. `what` names what is deleted, as the user knows it ("Delivery n° 0005", "the
// address"); the try is kept on the station's disk as "The deletion of <what> of 12:04" while
// its outcome is not known.
//
// A delete found stored after its answer was lost is told as done, never as an error; one
// found not stored, that it can be tried again; one the server cannot be asked about, that it
// may have been deleted: no window holds it, it is looked for as soon as the server answers
// again and the user then reads what became of it. The client library's words about the lost
// answer never reach the user; any other failure is told as the work told it, with the
// record another station held.
DeleteOutcome RunDelete(const std::function<bool(ZAVTables&)>& work, const wxString& what);
