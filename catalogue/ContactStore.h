#pragma once

#include "data/Money.h"
#include "data/ReadOutcome.h"
#include "data/UnitOfWork.h"

#include <wx/string.h>

#include <functional>

class ContactsTable;
class ZAVTables;

// What the client and supplier records share when they are read and written.
namespace ContactStore
{
// Appends "column = 'value'" to a SET list, escaped; an empty value is written too.
void Set(wxString* set, const char* column, const wxString& value);
void Set(wxString* set, const char* column, int value);
void SetMoney(wxString* set, const char* column, Money value);
// Appends "column = column + change": the server applies the change to what is stored then.
void AddMoney(wxString* set, const char* column, Money change);

// A unit of work able to read and write contacts; logs why not otherwise.
bool Usable(const ZAVTables& tables);

// Usable, and the contact about to be saved (id not 0) is still in the database: the warning
// "Record not found in the database\nChanges won't be saved" otherwise.
bool Writable(ZAVTables& tables, int id);

// Reads one contact by id into the unit of work's contacts object: NotFound when it does not
// exist ("Record can't be loaded\nChanges won't be saved"), Unread when it could not be read.
ReadOutcome Read(ZAVTables& tables, int id);

// Writes a contact with the editor's `key`, in a keyed unit of work of its own (run again
// after a deadlock), kept on disk with `tried` while its outcome is not known: an existing one
// (id not 0), still in the database, by the SET list alone, so that the columns of its other
// role are left as they are; a new one by inserting the contacts object `fillNew` fills,
// after which *id holds the new id. The failure is told. A save the server stored for an
// earlier try of the key, whose answer was lost, is not written again: it is told as stored,
// with *id the record it made. The key is renewed once the save is stored.
//
// An existing one is written only while `condition` (an SQL condition on the stored row, when
// given) holds as the statement runs: otherwise nothing is written, nothing is logged, and
// *refused is set.
//
// *outcome, when given, is what became of the save. A window holding an unconfirmed try asks
// the server first (ServerCanTell), so that NotStored is never said of a try that may be
// stored.
bool Write(ActionKey* key, const TryWords& tried, int* id, const wxString& set,
           const std::function<void(ContactsTable&)>& fillNew,
           const wxString& condition = wxString(), bool* refused = nullptr, UnitOutcome* outcome = nullptr);

// The integer a number field holds; text that is not a number gives 0.
int ParseInt(const wxString& text);
} // namespace ContactStore
