#pragma once

// Web-order files made at test time, enciphered as the shop's web site does: 8-bit CFB with
// the 128-bit block cipher and a 32-byte key, the vector in a file of its own.

#include <mcrypt.h>

#include <wx/utils.h>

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
    std::string fullKey = key;
    fullKey.resize(static_cast<size_t>(mcrypt_enc_get_key_size(td)), '\0');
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
inline std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes)
    {
        hex += digits[c >> 4];
        hex += digits[c & 0x0F];
    }
    return hex;
}

// Enciphers the file `in` into `out` as a web shop does with openssl's AES-256-CFB8; the key is
// padded with zeros to its 32 bytes.
inline bool OpensslEncipher(const std::string& in, std::string key, const std::string& vector,
                            const std::string& out)
{
    key.resize(32, '\0');
    const std::string keyHex = Hex(key), ivHex = Hex(vector.substr(0, 16));
    const char* argv[] = {"openssl", "enc", "-aes-256-cfb8", "-nosalt", "-K", keyHex.c_str(), "-iv",
                          ivHex.c_str(), "-in", in.c_str(), "-out", out.c_str(), nullptr};
    return wxExecute(argv, wxEXEC_SYNC | wxEXEC_NOEVENTS) == 0;
}
} // namespace weborder
