#include "mail/SmtpReply.h"

namespace
{
// The longest reply line the mail rules allow, its code and line end included: a server's words
// are shown whole up to it.
const size_t g_shownLength = 512;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

bool ParseSmtpReplyLine(const std::string& line, SmtpReplyLine& reply)
{
    if (line.size() < 3 || line[0] < '2' || line[0] > '5' || !IsDigit(line[1]) || !IsDigit(line[2]))
        return false;
    if (line.size() > 3 && line[3] != '-' && line[3] != ' ')
        return false;
    reply.code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    reply.more = line.size() > 3 && line[3] == '-';
    reply.text = line.size() > 4 ? line.substr(4) : std::string();
    return true;
}

wxString ShownServerLine(const std::string& line)
{
    wxString shown;
    for (size_t i = 0; i < line.size() && i < g_shownLength; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // Latin-1: each byte is the character of that number. Made from a char, the character
        // would go through the C library's locale, which has none for most bytes above 0x7f.
        if (c < 0x20 || c == 0x7f)
            shown += wxString::Format("\\x%02x", unsigned(c));
        else
            shown += wxUniChar(unsigned(c));
    }
    if (line.size() > g_shownLength)
        shown += "...";
    return shown;
}
