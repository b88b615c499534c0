#include "data/DbValue.h"

#include "data/LocalDate.h"

#include <wx/strconv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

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

// Decodes well-formed UTF-8 straight onto the end of the text, which a list of a million rows notices
// beside the toolkit's general conversion (a buffer of its own, then a copy). False for
// anything else (a NUL, an overlong form, a surrogate, a sequence cut or broken), which the
// toolkit's conversion then reads as it always did.
bool AppendWellFormed(const char* bytes, size_t length, wxString* text)
{
    static_assert(sizeof(wchar_t) == 4, "a character beyond the first plane needs a 32-bit wchar_t");
    constexpr size_t kOnStack = 256;
    wchar_t onStack[kOnStack];
    std::vector<wchar_t> onHeap;
    wchar_t* out = onStack;
    if (length > kOnStack)
    {
        onHeap.resize(length);
        out = onHeap.data();
    }
    size_t n = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* const end = p + length;
    while (p < end)
    {
        const unsigned lead = *p;
        if (lead >= 0x01 && lead < 0x80)
        {
            out[n++] = static_cast<wchar_t>(lead);
            ++p;
            continue;
        }
        size_t more;
        unsigned code;
        unsigned least;
        if (lead >= 0xC2 && lead <= 0xDF)
            more = 1, code = lead & 0x1F, least = 0x80;
        else if (lead >= 0xE0 && lead <= 0xEF)
            more = 2, code = lead & 0x0F, least = 0x800;
        else if (lead >= 0xF0 && lead <= 0xF4)
            more = 3, code = lead & 0x07, least = 0x10000;
        else
            return false;
        if (static_cast<size_t>(end - p) <= more)
            return false;
        for (size_t i = 1; i <= more; ++i)
        {
            if (!IsContinuation(p[i]))
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        out[n++] = static_cast<wchar_t>(code);
        p += more + 1;
    }
    text->append(out, n);
    return true;
}
} // namespace

std::string ToDbText(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxString FromDbText(const char* bytes, size_t length)
{
    wxString text;
    AppendDbText(bytes, length, &text);
    return text;
}

void AppendDbText(const char* bytes, size_t length, wxString* text)
{
    if (bytes == nullptr || length == 0)
        return;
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
    if (AppendWellFormed(bytes, end, text))
        return;
    const wxString read = wxString::FromUTF8(bytes, end);
    text->append(read.empty() && end > 0 ? FromMacRoman(bytes, end) : read);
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
