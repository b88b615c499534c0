#pragma once

#include <mysql.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <cstddef>
#include <string>

// The database connection speaks Mac Roman ("macroman"): every text crosses the boundary
// between the program's Unicode strings and the server as Mac Roman bytes. A character that
// Mac Roman lacks becomes "?", so a text never turns empty because of one odd character.

std::string ToMacRoman(const wxString& text);
wxString FromMacRoman(const char* bytes, size_t length);
wxString FromMacRoman(const std::string& bytes);

// Copies a text into a column buffer of `size` bytes, cut so that the buffer always ends
// with a NUL (a 64-byte buffer holds 63 characters).
void SetText(char* buffer, size_t size, const wxString& text);

template <size_t N>
void SetText(char (&buffer)[N], const wxString& text)
{
    SetText(buffer, N, text);
}

// The text of a NUL-terminated column buffer.
wxString GetText(const char* buffer);

// Date columns: an all-zero value (a cleared buffer, or NULL) gives an invalid wxDateTime.
wxDateTime GetDate(const MYSQL_TIME& value);
void SetDate(MYSQL_TIME& value, const wxDateTime& date, bool withTime = false);
