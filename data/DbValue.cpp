#include "data/DbValue.h"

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

void SetText(char* buffer, size_t size, const wxString& text)
{
    if (buffer == nullptr || size == 0)
        return;
    const std::string bytes = ToMacRoman(text);
    const size_t n = std::min(bytes.size(), size - 1);
    std::memcpy(buffer, bytes.data(), n);
    buffer[n] = '\0';
}

wxString GetText(const char* buffer)
{
    if (buffer == nullptr)
        return wxString();
    return FromMacRoman(buffer, std::strlen(buffer));
}

wxDateTime GetDate(const MYSQL_TIME& value)
{
    if (value.year == 0 || value.month < 1 || value.month > 12 || value.day < 1)
        return wxDateTime();
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(value.day),
                      static_cast<wxDateTime::Month>(value.month - 1), static_cast<int>(value.year),
                      static_cast<wxDateTime::wxDateTime_t>(value.hour),
                      static_cast<wxDateTime::wxDateTime_t>(value.minute),
                      static_cast<wxDateTime::wxDateTime_t>(value.second));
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
