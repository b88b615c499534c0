#pragma once

#include <wx/string.h>

// What the ISBN entry accepts. A typed or scanned entry is either an ISBN-10 (ten characters
// of "0" to "9" and "X") or, from a scanner's Enter, the 13 digits of an EAN-13.
namespace IsbnEntry
{
// The characters that can be typed.
wxString AllowedChars();
// OK accepts only a complete ISBN-10 as typed.
bool AcceptsOnOk(const wxString& text);
// Enter also converts an EAN-13; the ISBN-10 to keep, or "" when the entry is refused.
wxString FromEnter(const wxString& text);
} // namespace IsbnEntry
