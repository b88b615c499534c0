#pragma once

#include "data/ReadOutcome.h"

#include <wx/string.h>

class KeyedSave;

// One author link of a book (book_has_author), read and written in a unit of work of its own.
namespace BookAuthorLink
{
struct Link
{
    wxString isbn;
    int loadedAuthorId = 0; // the author of the stored link; 0 for a new link
    int authorId = 0;       // the author chosen now
    int typeId = 0;         // 0 when no type is chosen
    bool listUnder = false; // the book is listed under this author
};

// The author type of the stored link: NotFound when there is no such link, Unread when it
// could not be read.
ReadOutcome Load(const wxString& isbn, int authorId, int* typeId);

// Inserts a new link or changes the stored one (also its author), and with listUnder makes
// the author the book's list author, all in one transaction. Refused without a chosen
// author; a link that would repeat an existing one fails and is rolled back. False when
// nothing was written; the reason is logged. Through the window's keyed save, which tells the
// user what became of it (`record` names a stored link that was busy): true once stored.
bool Save(KeyedSave& save, const Link& link, const wxString& record);
} // namespace BookAuthorLink
