#pragma once

#include "data/Money.h"
#include "data/ReadOutcome.h"

#include <wx/string.h>

class KeyedSave;
class RowImage;

// One catalogue record as the book editor shows it. The editor checks that each text fits its
// column (see BooksTable) before it saves.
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
// Reads the book through a unit of work of its own: NotFound when it is not stored, Unread
// when it could not be read; *record is written only once read.
ReadOutcome Load(const wxString& isbn, BookRecord* record);

// The fields the editor writes as it shows them, as a save compares them: the editor's save is
// told it after every load (KeyedSave::Shows). The stock is no field of it, and neither is the
// author the book is listed under, which the book's author links store.
RowImage Image(const BookRecord& record);

// Writes the record through the editor's keyed save, which tells the user what became of it;
// true once stored (also by an earlier try whose answer was lost). A new book is inserted with
// record.stock. An existing book gets only the fields the user changed since the editor showed
// them (KeyedSave::Shows), never over another station's change: where another station changed
// a field the user changed too, nothing is written and *record becomes what the editor shows
// next (save.MetOtherChange()); a book deleted meanwhile is told (save.MetNoRow()). It keeps
// the stock that sales and check-ins made while it was edited: when record->stock equals
// loadedStock its stock is left alone, otherwise the difference is added to the stock it has
// now, in one statement that stops at 0 and at 65535.
bool Save(KeyedSave& save, BookRecord* record, bool isNew, int loadedStock);
} // namespace BookStore
