#pragma once

#include <wx/string.h>

#include <string>

// Outgoing mail is 8-bit ISO-8859-1: these turn the program's texts into the bytes that go on
// the wire.
namespace MailText
{
// Characters beyond Latin-1 become "?".
std::string ToLatin1(const wxString& text);
bool IsAscii(const wxString& text);
// True when the text holds CR, LF or NUL, which would let a header value start a line of its own.
bool HasLineBreakOrNul(const wxString& text);
// A header value: plain ASCII as it is, anything else as RFC 2047 encoded words, folded so that
// no encoded word is longer than 75 characters.
std::string EncodeHeaderText(const wxString& text);
// An address such as "Zoé Martin <zoe@example.org>": only the display name is encoded.
std::string EncodeAddress(const wxString& address);
} // namespace MailText
