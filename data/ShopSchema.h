#pragma once

#include <wx/string.h>

class mysqlDb;

// Whether the shop's database holds what this version of the program keeps there. A database
// made by an earlier version lacks it until its administrator brings it up to date with
// data/upgrade.sql: the keys of the units of work that were stored (their table, and the record
// each notes) and the shop's identity. Each is the newest change of its kind, which the step
// makes along with everything before it.

// What a station is told once, at its start, of a database that lacks any of them: that its
// administrator must bring it up to date, and what the station cannot do until then. Empty
// when it lacks none, or when the server could not be asked (the start's next steps say so).
wxString ShopSchemaNote(mysqlDb& db);

// Whether the server's `error` says that a statement named a table or a column the shop's
// database does not hold.
bool LacksSchema(unsigned error);
