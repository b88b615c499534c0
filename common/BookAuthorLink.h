#pragma once

#include "data/ReadOutcome.h"
#include "data/RecordFields.h"

#include <wx/string.h>

class KeyedSave;

// One author link of a book (book_has_author), read and written in a unit of work of its own.
namespace BookAuthorLink
{
struct Link
{
    wxString isbn;
    int authorId = 0;       // 0 for a new link, until one is chosen
    int typeId = 0;         // 0 when no type is chosen
    bool listUnder = false; // the book is listed under this author
};

// The fields of the link its dialog edits, as a save writes them (KeyedSave::Shows). Whether
// the book is listed under the author is the book's, written by the save on its own.
const RecordFields<Link>& LinkFields();

// The author type of the stored link: NotFound when there is no such link, Unread when it
// could not be read.
ReadOutcome Load(const wxString& isbn, int authorId, int* typeId);

// Inserts a new link (`shown` holds no author) or changes the stored one (also its author),
// and when the user ticked "List under", or changed the author of a link listed under, makes
// the author the book's list author, all in one transaction. Refused without a chosen author;
// a link that would repeat an existing one fails and is rolled back. A stored link writes only
// what the user changed since the window showed `*shown` (the save was told it), never over
// another station's change; where another station changed the same field, *typed becomes what
// the window shows next (KeyedSave::MetOtherChange). *shown follows what the window shows of
// the server. Through the window's keyed save, which tells the user what became of it
// (`record` names a stored link): true once stored; *listed then tells whether the book is
// now listed under the author by this save.
bool Save(KeyedSave& save, Link* shown, Link* typed, const wxString& record, bool* listed);
} // namespace BookAuthorLink
