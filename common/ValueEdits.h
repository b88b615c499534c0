#pragma once

#include "data/ReadOutcome.h"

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

// One value of the small tables 1 to 13 (id 0: a new value). A default value takes the
// default from the other values of its table, or of its kind for the address and phone
// types, in the same transaction. Through the window's keyed save, which tells the user what
// became of it: true once stored, a new value's id then written to *id.
bool SaveValue(KeyedSave& save, int tableNumber, int* id, const wxString& text, bool isDefault);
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

// Loads: NotFound when the row is not stored, Unread when it could not be read; `place` or
// `author` is written only once read.
ReadOutcome LoadPlace(int id, Place* place);
// Through the window's keyed save, which tells the user what became of it: true once
// stored, a new row's id then written back.
bool SavePlace(KeyedSave& save, Place* place);
DeleteResult DeletePlace(int id);

ReadOutcome LoadAuthor(int id, Author* author);
bool SaveAuthor(KeyedSave& save, Author* author);
DeleteResult DeleteAuthor(int id);
} // namespace ValueEdits
