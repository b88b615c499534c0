#include "mail/MailText.h"

#include "mail/wxBase64.h"

#include <algorithm>

namespace
{
// 42 bytes make 56 base64 characters; with "=?iso-8859-1?B?" and "?=" the word stays within 75.
const size_t g_wordBytes = 42;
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

bool MailText::HasLineBreakOrNul(const wxString& text)
{
    for (wxUniChar c : text)
        if (c == '\r' || c == '\n' || c == '\0')
            return true;
    return false;
}

std::string MailText::EncodeHeaderText(const wxString& text)
{
    if (IsAscii(text))
        return ToLatin1(text);
    const std::string bytes = ToLatin1(text);
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += g_wordBytes)
    {
        if (i > 0)
            out += "\r\n ";
        std::string word = wxBase64::Encode(bytes.data() + i, std::min(g_wordBytes, bytes.size() - i));
        out += "=?iso-8859-1?B?" + word + "?=";
    }
    return out;
}

std::string MailText::EncodeAddress(const wxString& address)
{
    if (IsAscii(address))
        return ToLatin1(address);
    const int angle = address.Find('<');
    if (angle == wxNOT_FOUND)
        return ToLatin1(address);
    wxString name = address.Left(angle);
    name.Trim(true).Trim(false);
    if (name.empty())
        return ToLatin1(address.Mid(angle));
    return EncodeHeaderText(name) + " " + ToLatin1(address.Mid(angle));
}
