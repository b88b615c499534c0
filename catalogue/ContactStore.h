#pragma once

#include "data/Money.h"
#include "data/ReadOutcome.h"
#include "data/UnitOfWork.h"

#include <wx/string.h>

#include <functional>

class ContactsTable;
class RowImage;
class ZAVTables;

// What the client and supplier records share when they are read and written.
namespace ContactStore
{
// Appends "column = 'value'" to a SET list, escaped; an empty value is written too (a card
// number emptied), where wxSQL::Set leaves it out.
void Set(wxString* set, const char* column, const wxString& value);

// A unit of work able to read and write contacts; logs why not otherwise.
bool Usable(const ZAVTables& tables);

// Reads one contact by id into the unit of work's contacts object: NotFound when it does not
// exist ("Record can't be loaded\nChanges won't be saved"), Unread when it could not be read.
ReadOutcome Read(ZAVTables& tables, int id);

// A new contact the contacts object `fillNew` fills, inserted through the editor's keyed
// `save` (KeyedSave::SaveNew, `typed` being the form as saved) and noted with its key: once
// stored, *id is its number, made now or by an earlier try whose answer was lost. A try found
// stored whose number cannot be read is held (Unknown), never inserted again. The failure is
// told.
UnitOutcome SaveNew(KeyedSave& save, int* id, const RowImage& typed,
                    const std::function<void(ContactsTable&)>& fillNew);

// In a unit of work, updates the columns of the SET list of contact `id`, while `condition`
// (an SQL condition on the stored row, when given) holds as the statement runs: *met is false
// when it met no row, nothing being written then, and nothing logged. False, logged, when the
// statement failed.
bool Update(ZAVTables& tables, int id, const wxString& set, const wxString& condition, bool* met);
} // namespace ContactStore
