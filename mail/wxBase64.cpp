#include "mail/wxBase64.h"

#include "data/Base64.h"

#include <algorithm>

namespace
{
const size_t g_lineLength = 72;
} // namespace

std::string wxBase64::Encode(const void* bytes, size_t length)
{
    const std::string text = Base64::Encode(bytes, length);
    std::string out;
    out.reserve(text.size() + 2 * (text.size() / g_lineLength));
    // A line that is full ends with CR LF, the last one included.
    for (size_t start = 0; start < text.size(); start += g_lineLength)
    {
        const size_t count = std::min(g_lineLength, text.size() - start);
        out.append(text, start, count);
        if (count == g_lineLength)
            out += "\r\n";
    }
    return out;
}

std::string wxBase64::Decode(const std::string& text)
{
    size_t end = 0;
    while (end < text.size() && Base64::Value(text[end]) >= 0)
        ++end;
    // A final group cut short still carries its whole bytes; a lone character carries none.
    std::string groups = text.substr(0, end - (end % 4 == 1 ? 1 : 0));
    if (groups.size() % 4 != 0)
        groups.append(4 - groups.size() % 4, '=');
    std::string bytes;
    Base64::Decode(groups.data(), groups.size(), &bytes);
    return bytes;
}
