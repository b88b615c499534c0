#pragma once

#include "data/Money.h"

#include <wx/string.h>

// One catalogue record as the book editor shows it. Texts longer than their columns are cut
// when saved (255 for title and keywords, 2048 for the note, 63 for the rest).
struct BookRecord
{
    wxString isbn;
    wxString title;
    wxString keyword;
    wxString level;
    wxString edition;
    wxString volume;
    wxString note;
    Money price;
    int publisherId = 0;
    int categoryId = 0;
    int displayCategoryId = 0;
    int bindingId = 0;
    int vatId = 0;
    int supplierId = 0;
    int stock = 0;
    int shippingCategory = 0;
    bool hideInWebsite = false;
    bool toppick = false;
    int listAuthorsId = 0;
};

namespace BookStore
{
// Reads the book through a unit of work of its own. False when the book is not stored or
// there is no connection; the failure is logged.
bool Load(const wxString& isbn, BookRecord* record);

// Writes the record through a unit of work of its own; true when committed, else nothing is
// written. A new book is inserted with record.stock. An existing book keeps the stock that
// sales and check-ins made while it was edited: when record.stock equals loadedStock its
// stock is left alone, otherwise the difference is added to the stock it has now, in one
// statement that stops at 0 and at 65535.
bool Save(const BookRecord& record, bool isNew, int loadedStock);

// The integer a stock field holds: its leading digits with their sign, 0 for other text.
int ParseStock(const wxString& text);
} // namespace BookStore
