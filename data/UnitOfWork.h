#pragma once

#include <functional>

class ZAVTables;

// Runs `work` in a unit of work of its own and commits when it returns true; rolls back and
// returns false otherwise. When the server ends the transaction as the victim of a deadlock
// (two stations locking the same rows in another order), the work is run once more from its
// start on a fresh unit of work, and what it logged on the first run is never shown. It
// stays all or nothing: true only when everything it wrote was committed.
//
// `work` must keep to the database: it may run twice, and must not ask the user anything it
// cannot ask again.
bool RunUnitOfWork(const std::function<bool(ZAVTables&)>& work);
