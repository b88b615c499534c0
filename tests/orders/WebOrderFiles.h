#pragma once

// Web-order files made at test time, enciphered as the shop's web site does: 8-bit CFB with
// the 128-bit block cipher and the shop's file key, the vector in a file of its own.

#include <mcrypt.h>

#include <fstream>
#include <string>

namespace weborder
{
inline std::string Encipher(std::string bytes, const std::string& key, const std::string& vector)
{
    char cipher[] = "rijndael-128";
    char mode[] = "cfb";
    MCRYPT td = mcrypt_module_open(cipher, nullptr, mode, nullptr);
    if (td == MCRYPT_FAILED)
        return std::string();
    // The key as it stands: the library pads a short one up to a key size it supports.
    std::string fullKey = key;
    std::string iv = vector;
    mcrypt_generic_init(td, &fullKey[0], static_cast<int>(fullKey.size()), &iv[0]);
    if (!bytes.empty())
        mcrypt_generic(td, &bytes[0], static_cast<int>(bytes.size()));
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return bytes;
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
} // namespace weborder
