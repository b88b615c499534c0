#pragma once

#include <wx/string.h>

// Reading a web order apart from any window: where its vector file is looked for, and the
// deciphering of the pair into the text of a research.
namespace WebOrder
{
// The order file's name without folder and extension.
wxString BaseName(const wxString& orderPath);
// The vector folder, "/", the order file's base name and ".vec".
wxString VectorPath(const wxString& orderPath, const wxString& vectorFolder);
// A deciphered order is text: no control character but tab, line feed and carriage return.
// A stream cipher cannot tell a wrong key from the right one, but the bytes it then gives
// are not text.
bool IsOrderText(const wxString& text);
// Deciphers the pair with the key for files; false after the error "Decypher failed" when a
// file cannot be read, the vector is short or what comes out is no order text.
bool Read(const wxString& orderPath, const wxString& vectorPath, wxString* text);
} // namespace WebOrder
