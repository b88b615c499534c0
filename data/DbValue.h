#pragma once

#include <mysql.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <cstddef>
#include <string>

// The database connection speaks UTF-8 ("utf8mb4"), so any text the staff type is stored and
// read back as typed. Statements, escaped values and column buffers all carry UTF-8 bytes.
std::string ToDbText(const wxString& text);
wxString FromDbText(const char* bytes, size_t length);
wxString FromDbText(const std::string& bytes);
// The same text added to the end of *text, which then needs no copy of its own: a list of
// thousands of rows makes each of its texts in place.
void AppendDbText(const char* bytes, size_t length, wxString* text);

// The byte formats that stay 8-bit (order log, CSV files, card numbers and web-order files
// through the cipher) use Mac Roman. A character that Mac Roman lacks becomes "?", so a text
// never turns empty because of one odd character. Convert only where such bytes are written
// or read.
std::string ToMacRoman(const wxString& text);
wxString FromMacRoman(const char* bytes, size_t length);
wxString FromMacRoman(const std::string& bytes);

// The size of a column buffer for a text column of `chars` characters. UTF-8 takes up to four
// bytes a character; the buffer holds one character more than the column so that a text too
// long for the column reaches the server whole enough to be refused there (the session is
// strict) instead of being cut here without a word; and the terminating NUL.
constexpr size_t TextBytes(size_t chars)
{
    return 4 * (chars + 1) + 1;
}

// The number of characters the column of a buffer made with TextBytes holds.
constexpr size_t TextChars(size_t bytes)
{
    return (bytes - 1) / 4 - 1;
}

// Copies a text into a column buffer of `size` bytes as UTF-8. A text that does not fit is cut
// at a character boundary so that the buffer always ends with a NUL.
void SetText(char* buffer, size_t size, const wxString& text);

template <size_t N>
void SetText(char (&buffer)[N], const wxString& text)
{
    SetText(buffer, N, text);
}

// The text of a NUL-terminated column buffer. A character cut short at the end (a fetch into a
// buffer too small for the value) is left out.
wxString GetText(const char* buffer);

// Date columns: an all-zero value (a cleared buffer, or NULL) gives an invalid wxDateTime.
wxDateTime GetDate(const MYSQL_TIME& value);
void SetDate(MYSQL_TIME& value, const wxDateTime& date, bool withTime = false);
