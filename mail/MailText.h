#pragma once

#include <wx/string.h>

#include <ctime>
#include <string>
#include <vector>

struct MailAddress;

// Turns the program's texts into the bytes of a message: ISO-8859-1 when the text fits in it,
// UTF-8 otherwise, and the mail rules' encodings for headers and parameters.
namespace MailText
{
// Characters beyond Latin-1 become "?". For texts that are ASCII by rule (types, addresses).
std::string ToLatin1(const wxString& text);
bool IsAscii(const wxString& text);
// "iso-8859-1" when every character of the text fits in it, "utf-8" otherwise.
const char* Charset(const wxString& text);
// The text's bytes in the charset that Charset names for it.
std::string Encode(const wxString& text);
// The text's bytes in the given charset, as Charset named it for a larger text holding this one.
std::string Encode(const wxString& text, const char* charset);
// True when the text holds CR, LF or NUL, which would let a header value start a line of its own.
bool HasLineBreakOrNul(const wxString& text);

// A free-text header value (a subject): plain ASCII as it is, anything else as RFC 2047 encoded
// words of at most 75 characters, folded onto lines of their own.
std::string EncodeHeaderText(const wxString& text);
// A mailbox for an address header: the display name quoted or encoded as needed, then the
// address in angle brackets; the bare address when there is no name.
std::string EncodeMailbox(const MailAddress& mailbox);
// "; attribute=value" for a header parameter: quoted when short and ASCII, otherwise in the
// RFC 2231 form (charset, percent-encoded bytes, split into numbered sections on folded lines).
std::string EncodeParameter(const char* attribute, const wxString& value);
// One line of text as quoted-printable lines of at most 76 characters, all but the last ended by
// a soft line break "=".
std::vector<std::string> QuotedPrintable(const std::string& line);

// The date as a Date header wants it: "Tue, 14 Nov 2023 23:13:20 +0100", local time and its offset.
std::string DateHeader(std::time_t when);
// A new identifier "<...@domain>", unique across messages, processes and stations.
std::string NewMessageId(const wxString& domain);
} // namespace MailText
