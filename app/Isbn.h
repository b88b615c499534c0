#pragma once

#include <wx/string.h>

// Book numbers as the staff type or scan them. A book's ISBN is kept in one of two forms:
// ten characters (an ISBN-10: nine digits and a check character, "X" standing for 10) or,
// for books of the 979 range that have no ISBN-10, the thirteen digits of their EAN-13.
namespace Isbn
{
// Nine digits and a check character "0" to "9" or "X" that make the sum weighted 10 down to 1
// a multiple of 11.
bool IsValidIsbn10(const wxString& text);

// Thirteen digits whose check digit makes the sum weighted 1, 3, 1, 3 ... a multiple of 10.
bool IsValidEan13(const wxString& text);

// The ISBN-10 of the nine digits, with its check character.
wxString WithIsbn10Check(const wxString& nineDigits);

// The ISBN a typed or scanned code stands for: a valid ISBN-10 as it is, a valid EAN-13 of the
// 978 range as its ISBN-10, one of the 979 range as its thirteen digits. Anything else gives
// an empty text and, when `problem` is given, the reason in words for the user.
wxString FromCode(const wxString& code, wxString* problem = nullptr);

// The book ISBN of an EAN-13 (978 as ISBN-10, 979 kept whole); empty for a text that is not
// a valid EAN-13 of a book.
wxString FromEan13(const wxString& ean, wxString* problem = nullptr);

// Whether a text of ten or thirteen characters, which a search field may hold, is a code
// typed whole and therefore worth checking: ten characters not beginning with 979 (which
// may be the start of a 979 ISBN), or thirteen.
bool IsWholeCode(const wxString& text);
} // namespace Isbn
