#include "mail/MailText.h"

#include "mail/MailAddress.h"
#include "mail/wxBase64.h"

#include <atomic>
#include <cstdio>
#include <sys/random.h>
#include <unistd.h>

namespace
{
// An encoded word is at most 75 characters, its charset and markers included.
const size_t g_wordLength = 75;
// Quoted parameters longer than this are split into sections, so that header lines stay short.
const size_t g_parameterLength = 60;
// A plain header value longer than this could not stay within the line limit once folded.
const size_t g_plainHeaderLength = 900;

bool FitsLatin1(const wxString& text)
{
    for (wxUniChar c : text)
        if (c.GetValue() >= 256)
            return false;
    return true;
}

void AppendUtf8(std::string& out, wxUint32 v)
{
    if (v < 0x80)
        out += char(v);
    else if (v < 0x800)
    {
        out += char(0xC0 | (v >> 6));
        out += char(0x80 | (v & 0x3F));
    }
    else if (v < 0x10000)
    {
        out += char(0xE0 | (v >> 12));
        out += char(0x80 | ((v >> 6) & 0x3F));
        out += char(0x80 | (v & 0x3F));
    }
    else
    {
        out += char(0xF0 | (v >> 18));
        out += char(0x80 | ((v >> 12) & 0x3F));
        out += char(0x80 | ((v >> 6) & 0x3F));
        out += char(0x80 | (v & 0x3F));
    }
}

std::string CharBytes(wxUniChar c, bool latin1)
{
    std::string bytes;
    if (latin1)
        bytes += char(c.GetValue());
    else
        AppendUtf8(bytes, c.GetValue());
    return bytes;
}

// Encoded words that never cut a character in two.
std::string EncodedWords(const wxString& text)
{
    const std::string charset = MailText::Charset(text);
    const bool latin1 = charset == "iso-8859-1";
    const std::string prefix = "=?" + charset + "?B?";
    const size_t maxBytes = (g_wordLength - prefix.size() - 2) / 4 * 3;
    std::string out, chunk;
    const auto flush = [&] {
        if (chunk.empty())
            return;
        if (!out.empty())
            out += "\r\n ";
        out += prefix + wxBase64::Encode(chunk.data(), chunk.size()) + "?=";
        chunk.clear();
    };
    for (wxUniChar c : text)
    {
        const std::string bytes = CharBytes(c, latin1);
        if (chunk.size() + bytes.size() > maxBytes)
            flush();
        chunk += bytes;
    }
    flush();
    return out;
}

bool IsAtext(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    return (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9') ||
           (v > 0 && v < 128 && wxString("!#$%&'*+-/=?^_`{|}~").Find(wxUniChar(v)) != wxNOT_FOUND);
}

// What RFC 2231 lets stand unencoded in a parameter value.
bool IsAttributeChar(unsigned char c)
{
    if (c <= 32 || c >= 127)
        return false;
    return std::string("*'%()<>@,;:\\\"/[]?=").find(char(c)) == std::string::npos;
}

std::string Hex(unsigned char c)
{
    static const char digits[] = "0123456789ABCDEF";
    return std::string(1, digits[c >> 4]) + digits[c & 15];
}
} // namespace

std::string MailText::ToLatin1(const wxString& text)
{
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar c : text)
        bytes += c.GetValue() < 256 ? char(c.GetValue()) : '?';
    return bytes;
}

bool MailText::IsAscii(const wxString& text)
{
    for (wxUniChar c : text)
        if (c.GetValue() >= 128)
            return false;
    return true;
}

const char* MailText::Charset(const wxString& text)
{
    return FitsLatin1(text) ? "iso-8859-1" : "utf-8";
}

std::string MailText::Encode(const wxString& text)
{
    return Encode(text, Charset(text));
}

std::string MailText::Encode(const wxString& text, const char* charset)
{
    if (std::string(charset) == "iso-8859-1")
        return ToLatin1(text);
    std::string bytes;
    bytes.reserve(text.length() + text.length() / 2);
    for (wxUniChar c : text)
        AppendUtf8(bytes, c.GetValue());
    return bytes;
}

bool MailText::HasLineBreakOrNul(const wxString& text)
{
    for (wxUniChar c : text)
        if (c == '\r' || c == '\n' || c == '\0')
            return true;
    return false;
}

std::string MailText::EncodeHeaderText(const wxString& text)
{
    bool plain = IsAscii(text) && text.length() <= g_plainHeaderLength && text.Find("=?") == wxNOT_FOUND;
    for (wxUniChar c : text)
        plain = plain && (c.GetValue() >= 32 || c == '\t') && c.GetValue() != 127;
    return plain ? ToLatin1(text) : EncodedWords(text);
}

std::string MailText::EncodeMailbox(const MailAddress& mailbox)
{
    const std::string address = ToLatin1(mailbox.address);
    if (mailbox.name.empty())
        return address;
    std::string name;
    if (!IsAscii(mailbox.name) || mailbox.name.Find("=?") != wxNOT_FOUND)
        name = EncodedWords(mailbox.name);
    else
    {
        bool atoms = true;
        for (wxUniChar c : mailbox.name)
            atoms = atoms && (IsAtext(c) || c == ' ');
        if (atoms)
            name = ToLatin1(mailbox.name);
        else
        {
            name = "\"";
            for (char c : ToLatin1(mailbox.name))
                name += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
            name += "\"";
        }
    }
    return name + " <" + address + ">";
}

std::string MailText::EncodeParameter(const char* attribute, const wxString& value)
{
    bool plain = IsAscii(value) && value.length() <= g_parameterLength;
    for (wxUniChar c : value)
        plain = plain && c.GetValue() >= 32 && c.GetValue() != 127;
    if (plain)
    {
        std::string quoted;
        for (char c : ToLatin1(value))
            quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        return std::string("; ") + attribute + "=\"" + quoted + "\"";
    }

    // Sections of whole characters, the first one led by the charset: readers that decode each
    // section on its own still get every character.
    const bool latin1 = std::string(Charset(value)) == "iso-8859-1";
    std::vector<std::string> sections(1, std::string(Charset(value)) + "''");
    for (wxUniChar c : value)
    {
        std::string piece;
        for (unsigned char byte : CharBytes(c, latin1))
            piece += IsAttributeChar(byte) ? std::string(1, char(byte)) : "%" + Hex(byte);
        if (sections.back().size() + piece.size() > g_parameterLength)
            sections.emplace_back();
        sections.back() += piece;
    }
    std::string out;
    if (sections.size() == 1)
        return std::string(";\r\n ") + attribute + "*=" + sections[0];
    for (size_t i = 0; i < sections.size(); ++i)
        out += std::string(";\r\n ") + attribute + "*" + std::to_string(i) + "*=" + sections[i];
    return out;
}

std::vector<std::string> MailText::QuotedPrintable(const std::string& line)
{
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < line.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        const bool last = i + 1 == line.size();
        std::string piece;
        if ((c == ' ' || c == '\t') && !last)
            piece = char(c);
        else if (c >= 33 && c <= 126 && c != '=')
            piece = char(c);
        else
            piece = "=" + Hex(c);
        // 75 characters and the soft break make the 76 the rules allow.
        if (current.size() + piece.size() > 75)
        {
            lines.push_back(current + "=");
            current.clear();
        }
        current += piece;
    }
    lines.push_back(current);
    return lines;
}

std::string MailText::DateHeader(std::time_t when)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&when, &local);
    const long offset = local.tm_gmtoff / 60;
    const long minutes = offset < 0 ? -offset : offset;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday % 7],
                  local.tm_mday, months[local.tm_mon % 12], local.tm_year + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec, offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

std::string MailText::NewMessageId(const wxString& domain)
{
    static std::atomic<unsigned> counter{0};
    unsigned long long random = 0;
    if (getrandom(&random, sizeof random, 0) != ssize_t(sizeof random))
        random = (unsigned long long)(std::time(nullptr)) * 2654435761u ^ (unsigned long long)getpid() << 32;
    char text[96];
    std::snprintf(text, sizeof text, "%llx.%x.%x.%016llx", (unsigned long long)std::time(nullptr),
                  unsigned(getpid()), counter++, random);
    const std::string right = domain.empty() ? std::string("tallydesk.localhost") : ToLatin1(domain);
    return "<" + std::string(text) + "@" + right + ">";
}
