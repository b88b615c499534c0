#include "mail/wxBase64.h"

namespace
{
const char g_base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const size_t g_lineLength = 72;

int AlphabetIndex(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

std::string wxBase64::Encode(const void* bytes, size_t length)
{
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    std::string out;
    out.reserve(length * 4 / 3 + length / 36 + 8);
    size_t lineChars = 0;
    auto put = [&](char c) {
        out += c;
        if (++lineChars == g_lineLength)
        {
            out += "\r\n";
            lineChars = 0;
        }
    };
    for (size_t i = 0; i < length; i += 3)
    {
        const size_t left = length - i;
        const unsigned group = (in[i] << 16) | (left > 1 ? in[i + 1] << 8 : 0) | (left > 2 ? in[i + 2] : 0);
        put(g_base64Alphabet[(group >> 18) & 0x3F]);
        put(g_base64Alphabet[(group >> 12) & 0x3F]);
        put(left > 1 ? g_base64Alphabet[(group >> 6) & 0x3F] : '=');
        put(left > 2 ? g_base64Alphabet[group & 0x3F] : '=');
    }
    return out;
}

std::string wxBase64::Decode(const std::string& text)
{
    std::string out;
    unsigned group = 0;
    int count = 0;
    for (char c : text)
    {
        const int value = AlphabetIndex(c);
        if (value < 0)
            break;
        group = (group << 6) | unsigned(value);
        if (++count == 4)
        {
            out += char((group >> 16) & 0xFF);
            out += char((group >> 8) & 0xFF);
            out += char(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // A final group cut short by "=" still carries its whole bytes.
    if (count == 2)
        out += char((group >> 4) & 0xFF);
    else if (count == 3)
    {
        out += char((group >> 10) & 0xFF);
        out += char((group >> 2) & 0xFF);
    }
    return out;
}
