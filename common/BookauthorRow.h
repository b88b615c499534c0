#pragma once

#include "common/ZAVRow.h"

#include <wx/string.h>

// One author of a book, as the book's authors list shows it.
class BookauthorRow : public ZAVRow
{
public:
    int authorId = 0;
    wxString type;     // author type of the link, empty when the link has none
    wxString lastName; // followed by " *" when the book is listed under this author
    wxString firstName;
    bool hasNote = false;

private:
    wxDECLARE_DYNAMIC_CLASS(BookauthorRow);
};

using ArrayOfBookauthorRows = ZAVRowArray<BookauthorRow>;
