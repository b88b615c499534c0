#pragma once

#include "data/ReadOutcome.h"
#include "data/RecordFields.h"

#include <wx/string.h>

class KeyedSave;

// Writing and deleting entries of the lookup tables, each in one unit of work that is
// committed whole or rolled back whole. Failures are logged as warnings.
namespace ValueEdits
{
enum class DeleteResult
{
    Deleted,
    InUse,  // still referenced, or the check could not tell: nothing deleted
    Failed, // the delete itself failed and was rolled back
};

// One value of the small tables 1 to 13 (id 0: a new value): its name, or for the VAT rates
// its rate as read ("7.60").
struct Value
{
    int id = 0;
    wxString text;
    bool isDefault = false;
};

// The fields of a value its dialog edits, as the save writes them (KeyedSave::Shows).
RecordFields<Value> ValueFields(int tableNumber);
// NotFound when the row is not stored, Unread when it could not be read; written only once read.
ReadOutcome LoadValue(int tableNumber, int id, Value* value);
// Through the window's keyed save, which tells the user what became of it: true once stored,
// a new value's id then written to typed->id. A stored value writes only what the user changed
// since the window showed `*shown` (the save was told it), never over another station's
// change; where another station changed the same field, *typed becomes what the window shows
// next (KeyedSave::MetOtherChange). *shown follows what the window shows of the server.
// A value made the default takes the default from the other values of its table, or of its
// kind for the address and phone types, in the same transaction.
bool SaveValue(KeyedSave& save, int tableNumber, Value* shown, Value* typed);
DeleteResult DeleteValue(int tableNumber, int id);

struct Place
{
    int id = 0;
    wxString postcode;
    wxString place;
    int countryId = 0;
};

struct Author
{
    int id = 0;
    wxString lastName;
    wxString firstName;
    wxString note;
};

// The fields their dialogs edit, as the saves write them (KeyedSave::Shows).
const RecordFields<Place>& PlaceFields();
const RecordFields<Author>& AuthorFields();

// Loads: NotFound when the row is not stored, Unread when it could not be read; `place` or
// `author` is written only once read.
ReadOutcome LoadPlace(int id, Place* place);
// Through the window's keyed save, which tells the user what became of it: true once
// stored, a new row's id then written back. A stored row writes only what the user changed
// since the window showed it, as SaveValue does; where another station changed the same
// field, the record becomes what the window shows next.
bool SavePlace(KeyedSave& save, Place* place);
DeleteResult DeletePlace(int id);

ReadOutcome LoadAuthor(int id, Author* author);
bool SaveAuthor(KeyedSave& save, Author* author);
DeleteResult DeleteAuthor(int id);
} // namespace ValueEdits
