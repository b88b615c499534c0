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
// Whether a whole deciphered file is an order's text: some text, then nothing but NUL padding;
// no control character within the text but tab, line feed, vertical tab, form feed and carriage
// return. A stream cipher cannot tell a wrong key from the right one, but the bytes it then gives
// are not text, and the longer the file the surer that shows.
bool IsOrderText(const wxString& deciphered);
// Deciphers the pair with the key for files into the order's text, without its padding. False
// after the error "Decypher failed" followed by the cause: a file that cannot be read, a short
// vector, an empty order or, when what comes out is not an order's text, the key.
bool Read(const wxString& orderPath, const wxString& vectorPath, wxString* text);
} // namespace WebOrder
