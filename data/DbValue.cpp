#include "data/DbValue.h"

#include "data/LocalDate.h"

#include <wx/strconv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

namespace
{
// Both directions of the Mac Roman table, built once from the toolkit's converter.
struct MacRomanTable
{
    std::array<wchar_t, 256> toUnicode{};
    std::unordered_map<wchar_t, char> fromUnicode;

    MacRomanTable()
    {
        wxCSConv conv("macintosh");
        for (int byte = 0; byte < 256; ++byte)
        {
            wchar_t wc = static_cast<wchar_t>(byte);
            if (byte >= 0x80 && conv.IsOk())
            {
                const char in[2] = {static_cast<char>(byte), 0};
                wchar_t out[4] = {0};
                if (conv.ToWChar(out, 4, in, 1) != wxCONV_FAILED && out[0] != 0)
                    wc = out[0];
                else
                    wc = L'?';
            }
            toUnicode[byte] = wc;
            fromUnicode.emplace(wc, static_cast<char>(byte));
        }
    }
};

const MacRomanTable& Table()
{
    static const MacRomanTable table;
    return table;
}
} // namespace

std::string ToMacRoman(const wxString& text)
{
    const MacRomanTable& table = Table();
    std::string bytes;
    bytes.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wchar_t wc = static_cast<wchar_t>((*it).GetValue());
        if (wc < 0x80)
        {
            bytes += static_cast<char>(wc);
            continue;
        }
        auto found = table.fromUnicode.find(wc);
        bytes += found != table.fromUnicode.end() ? found->second : '?';
    }
    return bytes;
}

wxString FromMacRoman(const char* bytes, size_t length)
{
    const MacRomanTable& table = Table();
    wxString text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i)
        text += table.toUnicode[static_cast<unsigned char>(bytes[i])];
    return text;
}

wxString FromMacRoman(const std::string& bytes)
{
    return FromMacRoman(bytes.data(), bytes.size());
}

namespace
{
bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the longest start of `bytes` (at most `limit` bytes) that ends on a character
// boundary.
size_t WholeCharacters(const std::string& bytes, size_t limit)
{
    if (bytes.size() <= limit)
        return bytes.size();
    size_t n = limit;
    while (n > 0 && IsContinuation(static_cast<unsigned char>(bytes[n])))
        --n;
    return n;
}
} // namespace

std::string ToDbText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxString FromDbText(const char* bytes, size_t length)
{
    if (bytes == nullptr || length == 0)
        return wxString();
    // Drop a character cut short at the end. Bytes that are not UTF-8 at all (which the server
    // never sends on this connection) are read as 8-bit rather than losing the whole text.
    size_t end = length;
    size_t start = end;
    while (start > 0 && IsContinuation(static_cast<unsigned char>(bytes[start - 1])))
        --start;
    if (start > 0)
    {
        const unsigned char lead = static_cast<unsigned char>(bytes[start - 1]);
        const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (need > 1 && end - (start - 1) < need)
            end = start - 1;
    }
    const wxString text = wxString::FromUTF8(bytes, end);
    if (text.empty() && end > 0)
        return FromMacRoman(bytes, end);
    return text;
}

wxString FromDbText(const std::string& bytes)
{
    return FromDbText(bytes.data(), bytes.size());
}

void SetText(char* buffer, size_t size, const wxString& text)
{
    if (buffer == nullptr || size == 0)
        return;
    const std::string bytes = ToDbText(text);
    const size_t n = WholeCharacters(bytes, size - 1);
    std::memcpy(buffer, bytes.data(), n);
    buffer[n] = '\0';
}

wxString GetText(const char* buffer)
{
    if (buffer == nullptr)
        return wxString();
    return FromDbText(buffer, std::strlen(buffer));
}

wxDateTime GetDate(const MYSQL_TIME& value)
{
    if (value.year == 0 || value.month < 1 || value.month > 12 || value.day < 1)
        return wxDateTime();
    return LocalDate::Make(static_cast<int>(value.year), static_cast<int>(value.month), static_cast<int>(value.day),
                           static_cast<int>(value.hour), static_cast<int>(value.minute),
                           static_cast<int>(value.second));
}

void SetDate(MYSQL_TIME& value, const wxDateTime& date, bool withTime)
{
    std::memset(&value, 0, sizeof(value));
    if (!date.IsValid())
        return;
    value.year = static_cast<unsigned>(date.GetYear());
    value.month = static_cast<unsigned>(date.GetMonth()) + 1;
    value.day = date.GetDay();
    if (withTime)
    {
        value.hour = date.GetHour();
        value.minute = date.GetMinute();
        value.second = date.GetSecond();
        value.time_type = MYSQL_TIMESTAMP_DATETIME;
    }
    else
        value.time_type = MYSQL_TIMESTAMP_DATE;
}
