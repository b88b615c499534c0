#pragma once

#include <wx/string.h>

#include <string>

// One line of a mail server's reply as the mail rules write it: a three-digit code whose first
// digit is 2 to 5, then nothing, or "-" (more lines of the same reply follow) or a space, then any
// text.
struct SmtpReplyLine
{
    int code = 0;
    bool more = false; // not the last line of its reply
    std::string text;  // what follows the code and its separator, possibly nothing
};

// False, leaving the reply as it was, when the line is not a reply line.
bool ParseSmtpReplyLine(const std::string& line, SmtpReplyLine& reply);

// A server's line as the user may read it in a message: Latin-1, control characters as escapes,
// cut only past the longest line the mail rules allow.
wxString ShownServerLine(const std::string& line);
