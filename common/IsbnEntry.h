#pragma once

#include <wx/string.h>

// What the ISBN entry accepts. A typed or scanned entry is an ISBN-10 (ten characters of "0"
// to "9" and "X") or the 13 digits of an EAN-13, whose check digits must be right.
namespace IsbnEntry
{
// The characters that can be typed.
wxString AllowedChars();
// The book ISBN the entry stands for (see Isbn::FromCode), or "" with the reason in *problem.
wxString Accept(const wxString& text, wxString* problem);
} // namespace IsbnEntry
