#pragma once

#include "catalogue/BookRow.h"
#include "data/ReadOutcome.h"

#include <wx/string.h>

class mysqlDb;

// What the books page's search form holds. A choice contributes the value of its selected
// entry (without the default mark) or, with no entry selected, the text typed into it.
struct BookCriteria
{
    wxString isbn;
    wxString title;
    wxString author;
    wxString level;
    wxString keyword;
    wxString category;
    wxString binding;
    wxString displayCategory;
};

namespace BookSearch
{
// The ISBN to search for: hyphens left out, and a whole EAN-13 as the ISBN its book is kept
// under. False, with the reason, when a whole ISBN-10 or EAN-13 has a wrong check digit.
bool SearchedIsbn(const wxString& typed, wxString* isbn, wxString* problem);

// The search condition; empty when nothing is given, which finds every book. Every field but
// the keyword matches at the start of the column; the ISBN is the one SearchedIsbn gives (a
// refused code matches as typed). An author matches any author linked to the book, through a
// subquery: the books themselves are never joined to their authors, so no book repeats and
// nothing needs grouping.
wxString Condition(const BookCriteria& criteria);

// The whole statement: the columns the list shows, with the list author and the binding.
wxString Statement(const wxString& condition, const wxString& order);

// Replaces the rows by the books the statement finds, in one statement whose rows are read
// as they arrive: Read however few were found, Unread (the rows left empty) when there is no
// connection or the statement failed, however far its rows had come.
ReadOutcome Load(const wxString& condition, const wxString& order, ArrayOfBookRows* rows);
ReadOutcome Load(mysqlDb* db, const wxString& condition, const wxString& order, ArrayOfBookRows* rows);
} // namespace BookSearch
