#include "data/Encoder.h"

#include "app/CipherKeys.h"
#include "app/GB.h"
#include "data/Base64.h"
#include "data/DbValue.h"

#include <mcrypt.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <wx/file.h>
#include <wx/log.h>
#include <wx/translation.h>

namespace
{
// Cipher and mode names, kept as character codes: "rijndael-128" in 8-bit CFB. With a 32-byte
// key this is AES-256-CFB8, so cipher texts are as long as their plain texts and a web shop
// can make order files with `openssl enc -aes-256-cfb8`.
const char kCipherCodes[] = "114105106110100097101108045049050056";
const char kModeCodes[] = "099102098";

// Letters and digits the vectors of stored card numbers are made of.
const char kVectorPool[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz123456789";
const size_t kVectorPoolSize = sizeof(kVectorPool) - 1;

// Stored cipher texts and vectors go through buffers of this size, NUL included.
const size_t kTextBuffer = 255;
const size_t kFileLimit = 10240;

// The text of the bytes up to the first NUL, never past the end.
wxString FromBytes(const std::string& bytes)
{
    const size_t end = bytes.find('\0');
    return FromMacRoman(bytes.data(), end == std::string::npos ? bytes.size() : end);
}

bool RandomVector(size_t size, std::string* vector)
{
    vector->clear();
    // Rejection keeps the draw uniform over the pool.
    const unsigned limit = 256 - 256 % kVectorPoolSize;
    unsigned char chunk[64];
    while (vector->size() < size)
    {
        const ssize_t got = getrandom(chunk, sizeof(chunk), 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t i = 0; i < got && vector->size() < size; ++i)
            if (chunk[i] < limit)
                vector->push_back(kVectorPool[chunk[i] % kVectorPoolSize]);
    }
    return true;
}

bool ToBase64(const std::string& bytes, wxString* text)
{
    char buffer[kTextBuffer];
    size_t len = 0;
    if (!Encoder::Encode64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                           buffer, sizeof(buffer), &len))
        return false;
    *text = wxString::FromAscii(buffer, len);
    return true;
}

bool FromBase64(const wxString& text, std::string* bytes)
{
    const std::string ascii = text.ToStdString(wxConvUTF8);
    unsigned char buffer[kTextBuffer];
    size_t len = 0;
    if (!Encoder::Decode64(ascii.data(), ascii.size(), buffer, sizeof(buffer), &len))
        return false;
    bytes->assign(reinterpret_cast<const char*>(buffer), len);
    return true;
}

enum class FileRead
{
    Read,
    CannotOpen,
    TooLarge,
    CutShort
};

// Reads a whole file of at most `limit` bytes. A larger file is not read at all, and a file
// that yields fewer bytes than its size says is refused: a web order is taken whole or not
// at all, never as the part that happened to be read.
FileRead ReadWhole(const wxString& path, size_t limit, std::string* bytes)
{
    wxFile file;
    {
        // The caller reports a file that cannot be opened in its own words.
        wxLogNull quiet;
        if (!file.Open(path, wxFile::read))
            return FileRead::CannotOpen;
    }
    const wxFileOffset length = file.Length();
    if (length == wxInvalidOffset)
        return FileRead::CannotOpen;
    if (static_cast<unsigned long long>(length) > limit)
        return FileRead::TooLarge;
    // One byte more than the size asks for shows a file that grew meanwhile.
    bytes->assign(static_cast<size_t>(length) + 1, '\0');
    const ssize_t got = file.Read(&(*bytes)[0], bytes->size());
    if (got == wxInvalidOffset)
        return FileRead::CannotOpen;
    if (static_cast<size_t>(got) != static_cast<size_t>(length))
        return got < length ? FileRead::CutShort : FileRead::TooLarge;
    bytes->resize(static_cast<size_t>(got));
    return FileRead::Read;
}

// Why a web-order file was not read, and at which level it is logged; empty when it was read.
wxString FileProblem(FileRead result, const wxString& what, const wxString& path, wxLogLevel* level)
{
    switch (result)
    {
    case FileRead::Read:
        break;
    case FileRead::CannotOpen:
        *level = wxLOG_Message;
        return wxString::Format(_("Error opening %s file '%s'"), what, path);
    case FileRead::TooLarge:
        *level = wxLOG_Warning;
        return wxString::Format(_("The %s file '%s' is larger than %u bytes: it is not read"), what, path,
                                static_cast<unsigned>(kFileLimit));
    case FileRead::CutShort:
        *level = wxLOG_Warning;
        return wxString::Format(_("The %s file '%s' is shorter than its size says: it is not read"), what, path);
    }
    return wxString();
}

// Hands the cause of a failure to a caller who reports it, or logs it; false in every case.
bool Refuse(wxString* why, wxLogLevel level, const wxString& problem)
{
    if (why != nullptr)
        *why = problem;
    else
        wxLogGeneric(level, "%s", problem);
    return false;
}

// One cipher handle, released on every path.
class Cipher
{
public:
    Cipher()
    {
        std::string cipher = Encoder::ConvertStr(kCipherCodes, strlen(kCipherCodes)).ToStdString();
        std::string mode = Encoder::ConvertStr(kModeCodes, strlen(kModeCodes)).ToStdString();
        m_td = mcrypt_module_open(&cipher[0], nullptr, &mode[0], nullptr);
    }
    ~Cipher()
    {
        if (m_initialised)
            mcrypt_generic_deinit(m_td);
        if (m_td != MCRYPT_FAILED)
            mcrypt_module_close(m_td);
    }
    Cipher(const Cipher&) = delete;
    Cipher& operator=(const Cipher&) = delete;

    bool IsOpen() const { return m_td != MCRYPT_FAILED; }
    bool HasVector() const { return mcrypt_enc_mode_has_iv(m_td) != 0; }
    size_t VectorSize() const { return static_cast<size_t>(mcrypt_enc_get_iv_size(m_td)); }

    // The key is padded with zeros or cut to the cipher's key size; the vector must hold at
    // least the cipher's vector size.
    bool Init(const std::string& key, const std::string& vector)
    {
        std::string fullKey = key;
        fullKey.resize(static_cast<size_t>(mcrypt_enc_get_key_size(m_td)), '\0');
        std::string iv = vector;
        if (HasVector() && iv.size() < VectorSize())
            return false;
        m_initialised = mcrypt_generic_init(m_td, &fullKey[0], static_cast<int>(fullKey.size()),
                                            iv.empty() ? nullptr : &iv[0]) >= 0;
        return m_initialised;
    }
    bool Encipher(std::string* bytes)
    {
        return bytes->empty() ||
               mcrypt_generic(m_td, &(*bytes)[0], static_cast<int>(bytes->size())) == 0;
    }
    bool Decipher(std::string* bytes)
    {
        return bytes->empty() ||
               mdecrypt_generic(m_td, &(*bytes)[0], static_cast<int>(bytes->size())) == 0;
    }

private:
    MCRYPT m_td = MCRYPT_FAILED;
    bool m_initialised = false;
};
} // namespace

Encoder::Encoder(int which) : m_which(which)
{
}

Encoder::~Encoder() = default;

const wxString& Encoder::Key() const
{
    CipherKeys::Read();
    return m_which == 0 ? GB::s_key1 : GB::s_key2;
}

wxString Encoder::KeyName() const
{
    return m_which == 0 ? _("key for cards") : _("key for files");
}

bool Encoder::Encode(wxString* text, wxString* iv)
{
    if (text == nullptr || iv == nullptr)
        return false;
    const std::string key = ToMacRoman(Key());
    if (key.empty())
    {
        wxLogWarning(_("The %s is not set: nothing can be enciphered."), KeyName());
        return false;
    }
    Cipher cipher;
    if (!cipher.IsOpen())
        return false;
    std::string vector;
    if (cipher.HasVector() && !RandomVector(cipher.VectorSize(), &vector))
        return false;
    std::string bytes = ToMacRoman(*text);
    if (!cipher.Init(key, vector) || !cipher.Encipher(&bytes))
        return false;
    wxString cipherText, vectorText;
    if (!ToBase64(bytes, &cipherText) || !ToBase64(vector, &vectorText))
        return false;
    *text = cipherText;
    *iv = vectorText;
    return true;
}

bool Encoder::Decode(wxString* text, const wxString& iv)
{
    if (text == nullptr)
        return false;
    const std::string key = ToMacRoman(Key());
    if (key.empty())
    {
        wxLogWarning(_("The %s is not set: nothing can be deciphered."), KeyName());
        return false;
    }
    std::string bytes, vector;
    if (!FromBase64(*text, &bytes) || !FromBase64(iv, &vector))
        return false;
    Cipher cipher;
    if (!cipher.IsOpen() || !cipher.Init(key, vector) || !cipher.Decipher(&bytes))
        return false;
    *text = FromBytes(bytes);
    return true;
}

bool Encoder::DecodeFile(wxString* result, const wxString& zavPath, const wxString& vecPath, wxString* why)
{
    if (result == nullptr)
        return false;
    wxLogLevel level = wxLOG_Message;
    std::string bytes;
    wxString problem = FileProblem(ReadWhole(zavPath, kFileLimit, &bytes), "zav", zavPath, &level);
    if (!problem.empty())
        return Refuse(why, level, problem);
    std::string vector;
    problem = FileProblem(ReadWhole(vecPath, kFileLimit, &vector), "vec", vecPath, &level);
    if (!problem.empty())
        return Refuse(why, level, problem);
    Cipher cipher;
    if (!cipher.IsOpen())
        return Refuse(why, wxLOG_Error, _("The cipher could not be opened."));
    if (vector.size() < cipher.VectorSize())
        return Refuse(why, wxLOG_Message,
                      wxString::Format(_("The vec file '%s' is too short: it holds %u bytes, the key vector needs %u"),
                                       vecPath, static_cast<unsigned>(vector.size()),
                                       static_cast<unsigned>(cipher.VectorSize())));
    CipherKeys::Read();
    const std::string key = ToMacRoman(GB::s_key2);
    if (key.empty())
        return Refuse(why, wxLOG_Warning,
                      wxString::Format(_("The %s is not set: nothing can be deciphered."), _("key for files")));
    if (!cipher.Init(key, vector) || !cipher.Decipher(&bytes))
        return Refuse(why, wxLOG_Error, _("The cipher could not decipher the file."));
    *result = FromMacRoman(bytes);
    return true;
}

bool Encoder::Encode64(const unsigned char* in, size_t len, char* out, size_t outSize,
                       size_t* outLen)
{
    const size_t needed = 4 * ((len + 2) / 3);
    if (outLen != nullptr)
        *outLen = needed;
    if (needed > outSize || (len > 0 && (in == nullptr || out == nullptr)))
        return false;
    const std::string text = Base64::Encode(in, len);
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    if (out != nullptr && text.size() < outSize)
        out[text.size()] = '\0';
    return true;
}

bool Encoder::Decode64(const char* in, size_t len, unsigned char* out, size_t outSize,
                       size_t* outLen)
{
    if ((len > 0 && in == nullptr) || out == nullptr)
        return false;
    std::string bytes;
    // The NUL after the bytes must fit as well.
    if (!Base64::Decode(in, len, &bytes) || bytes.size() >= outSize)
        return false;
    if (!bytes.empty())
        std::memcpy(out, bytes.data(), bytes.size());
    out[bytes.size()] = '\0';
    if (outLen != nullptr)
        *outLen = bytes.size();
    return true;
}

wxString Encoder::ConvertStr(const char* digits, size_t len)
{
    wxString text;
    for (size_t i = 0; i + 3 <= len; i += 3)
    {
        const int code = (digits[i] - '0') * 100 + (digits[i + 1] - '0') * 10 + (digits[i + 2] - '0');
        text += wxUniChar(code);
    }
    return text;
}
