#pragma once

#include <cstddef>
#include <string>

// Base64 of RFC 4648, standard alphabet, with "=" padding and no line breaks: the one coding
// behind stored cipher texts and mail attachments.
namespace Base64
{
std::string Encode(const void* bytes, size_t length);

// Decodes whole groups of four characters; a trailing partial group is ignored. False, with
// *bytes unspecified, when a character is outside the alphabet or "=" stands where a group
// must carry data.
bool Decode(const char* text, size_t length, std::string* bytes);

// Value of one alphabet character, -1 for any other character.
int Value(char c);
} // namespace Base64
