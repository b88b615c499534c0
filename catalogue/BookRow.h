#pragma once

#include "common/ZAVRow.h"
#include "data/Money.h"

#include <wx/string.h>

// One book found by the books page's search.
class BookRow : public ZAVRow
{
public:
    BookRow() = default;

    wxString isbn;
    wxString title;
    wxString author; // the list author: "Last, First", or only the last name
    wxString level;
    wxString binding;
    Money price;
    int stock = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(BookRow);
};

using ArrayOfBookRows = ZAVRowArray<BookRow>;
