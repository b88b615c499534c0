#ifndef ZAV_DATA_ENCODER_H
#define ZAV_DATA_ENCODER_H

#include <cstddef>

#include <wx/string.h>

// Enciphers short texts (card numbers, each with a vector of its own) and deciphers web-order
// files. Cipher texts and vectors travel as base64 text; the plain texts are the program's
// 8-bit (Mac Roman) bytes.
class Encoder
{
public:
    // 0 selects the key for cards, any other value the key for files.
    explicit Encoder(int which);
    virtual ~Encoder();

    // Enciphers *text in place and puts the fresh vector into *iv, both base64.
    // Plain texts longer than 189 bytes do not fit the stored columns and are refused.
    bool Encode(wxString* text, wxString* iv);
    // Deciphers a base64 text made by Encode with the vector stored beside it.
    bool Decode(wxString* text, const wxString& iv);
    // Deciphers a web-order file with its vector file, always with the key for files. The
    // result is the whole file's text, NUL bytes included: whether it is the text of an order
    // is for the reader of the order to judge. On failure the cause goes to *why when given,
    // for the caller to report, and is logged otherwise.
    bool DecodeFile(wxString* result, const wxString& zavPath, const wxString& vecPath,
                    wxString* why = nullptr);

    // RFC 4648 base64, no line breaks. Both end their output with a NUL when there is room.
    static bool Encode64(const unsigned char* in, size_t len, char* out, size_t outSize,
                         size_t* outLen);
    static bool Decode64(const char* in, size_t len, unsigned char* out, size_t outSize,
                         size_t* outLen);
    // Each group of three decimal digits gives the character of that code.
    static wxString ConvertStr(const char* digits, size_t len);

private:
    const wxString& Key() const;
    wxString KeyName() const;

    int m_which;
};

#endif
