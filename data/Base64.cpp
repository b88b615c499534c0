#include "data/Base64.h"

namespace
{
const char g_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
} // namespace

namespace Base64
{
std::string Encode(const void* bytes, size_t length)
{
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    // Written in place: mail attachments run to megabytes.
    std::string out(4 * ((length + 2) / 3), '=');
    char* o = &out[0];
    for (size_t i = 0; i < length; i += 3, o += 4)
    {
        const size_t left = length - i;
        const unsigned group = (unsigned(in[i]) << 16) | (left > 1 ? unsigned(in[i + 1]) << 8 : 0) |
                               (left > 2 ? unsigned(in[i + 2]) : 0);
        o[0] = g_alphabet[(group >> 18) & 0x3F];
        o[1] = g_alphabet[(group >> 12) & 0x3F];
        if (left > 1)
            o[2] = g_alphabet[(group >> 6) & 0x3F];
        if (left > 2)
            o[3] = g_alphabet[group & 0x3F];
    }
    return out;
}

bool Decode(const char* text, size_t length, std::string* bytes)
{
    bytes->clear();
    bytes->reserve(length / 4 * 3);
    for (size_t i = 0; i + 4 <= length; i += 4)
    {
        const int v0 = Value(text[i]);
        const int v1 = Value(text[i + 1]);
        const bool pad2 = text[i + 2] == '=';
        const bool pad3 = text[i + 3] == '=';
        const int v2 = pad2 ? 0 : Value(text[i + 2]);
        const int v3 = pad3 ? 0 : Value(text[i + 3]);
        if (v0 < 0 || v1 < 0 || v2 < 0 || v3 < 0)
            return false;
        const size_t count = pad2 ? 1 : pad3 ? 2 : 3;
        *bytes += char((v0 << 2) | (v1 >> 4));
        if (count > 1)
            *bytes += char(((v1 & 0x0F) << 4) | (v2 >> 2));
        if (count > 2)
            *bytes += char(((v2 & 0x03) << 6) | v3);
    }
    return true;
}

int Value(char c)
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
} // namespace Base64
