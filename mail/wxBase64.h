#pragma once

#include <cstddef>
#include <string>

// Base64 of RFC 4648 as mail attachments carry it: the encoded text is broken into lines of
// 72 characters, each ended by CR LF.
class wxBase64
{
public:
    static std::string Encode(const void* bytes, size_t length);
    // The reverse for unbroken text; decoding stops at the first "=".
    static std::string Decode(const std::string& text);
};
