#include "catalogue/CoverImage.h"

#include <wx/mstream.h>
#include <wx/protocol/http.h>
#include <wx/url.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

wxString PercentEncode(const wxString& text)
{
    wxString encoded;
    const wxScopedCharBuffer bytes = text.utf8_str();
    for (size_t i = 0; i < bytes.length(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(bytes.data()[i]);
        if (IsUnreserved(c))
            encoded += static_cast<char>(c);
        else
            encoded += wxString::Format("%%%02X", c);
    }
    return encoded;
}

// Length of "scheme:" when the text starts with one followed by "/", else 0.
size_t SchemeLength(const wxString& url)
{
    const size_t colon = url.find(':');
    if (colon == wxString::npos || colon == 0 || colon + 1 >= url.length() || url[colon + 1] != '/')
        return 0;
    for (size_t i = 0; i < colon; ++i)
        if (!wxIsalpha(url[i]) && url[i] != '+' && url[i] != '-' && url[i] != '.')
            return 0;
    return colon + 1;
}

unsigned BigEndian16(const unsigned char* p)
{
    return (p[0] << 8) | p[1];
}

unsigned long BigEndian32(const unsigned char* p)
{
    return (static_cast<unsigned long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// The picture size a PNG, GIF or JPEG header declares; false when none can be read, so that
// a small file cannot make the decoder reserve memory for a giant picture.
bool DeclaredSize(const std::vector<char>& data, unsigned long* width, unsigned long* height)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data());
    const size_t n = data.size();
    if (n >= 24 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0)
    {
        *width = BigEndian32(p + 16);
        *height = BigEndian32(p + 20);
        return true;
    }
    if (n >= 10 && std::memcmp(p, "GIF8", 4) == 0)
    {
        *width = p[6] | (p[7] << 8);
        *height = p[8] | (p[9] << 8);
        return true;
    }
    if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8)
    {
        // Walk the segments to the frame header (SOF0 to SOF15 but DHT, JPG and DAC).
        for (size_t i = 2; i + 9 < n;)
        {
            if (p[i] != 0xFF)
                return false;
            const unsigned char marker = p[i + 1];
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            {
                *height = BigEndian16(p + i + 5);
                *width = BigEndian16(p + i + 7);
                return true;
            }
            i += 2 + BigEndian16(p + i + 2);
        }
    }
    return false;
}

bool ReadAll(wxInputStream& stream, std::vector<char>* bytes)
{
    char chunk[8192];
    while (true)
    {
        stream.Read(chunk, sizeof chunk);
        const size_t got = stream.LastRead();
        if (got == 0)
            return stream.Eof() || stream.GetLastError() == wxSTREAM_EOF;
        if (bytes->size() + got > CoverImage::kMaxBytes)
            return false;
        bytes->insert(bytes->end(), chunk, chunk + got);
    }
}
} // namespace

namespace CoverImage
{
wxBitmapType TypeOf(int setting)
{
    switch (setting)
    {
    case 0: return wxBITMAP_TYPE_PNG;
    case 1: return wxBITMAP_TYPE_GIF;
    case 2: return wxBITMAP_TYPE_JPEG;
    default: return wxBITMAP_TYPE_INVALID;
    }
}

wxString Url(const wxString& server, const wxString& isbn, int setting)
{
    static const char* const extensions[] = {".png", ".gif", ".jpg"};
    const wxString extension = setting >= 0 && setting <= 2 ? extensions[setting] : "";
    const wxString url = server + "/" + PercentEncode(isbn) + extension;

    const size_t scheme = SchemeLength(url);
    wxString rest = url.Mid(scheme);
    while (rest.Replace("//", "/") > 0)
    {
    }
    // The authority after a scheme keeps its two slashes.
    return scheme > 0 ? url.Left(scheme) + "/" + rest : rest;
}

wxSize ShownSize(int width, int height)
{
    const int longer = width > height ? width : height;
    if (longer <= kSide)
        return wxSize(width, height);
    const double factor = static_cast<double>(kSide) / longer;
    return wxSize(static_cast<int>(width * factor), static_cast<int>(height * factor));
}

bool Fetch(const wxString& address, wxBitmapType type, wxImage* image, int timeoutSeconds)
{
    *image = wxImage();
    if (type == wxBITMAP_TYPE_INVALID)
        return false;
    wxURL url(address);
    if (url.GetError() != wxURL_NOERR)
        return false;
    wxProtocol& protocol = url.GetProtocol();
    protocol.SetTimeout(timeoutSeconds);
    // Waiting for the server must not run other events of the window being opened.
    protocol.SetFlags(wxSOCKET_BLOCK | wxSOCKET_WAITALL);

    std::unique_ptr<wxInputStream> stream(url.GetInputStream());
    if (!stream)
        return false;
    if (wxHTTP* http = dynamic_cast<wxHTTP*>(&protocol))
        if (http->GetResponse() != 200)
            return false;
    std::vector<char> bytes;
    if (!ReadAll(*stream, &bytes) || bytes.empty())
        return false;

    unsigned long width = 0, height = 0;
    if (!DeclaredSize(bytes, &width, &height) || width == 0 || height == 0 || width > kMaxSide ||
        height > kMaxSide)
        return false;

    wxMemoryInputStream memory(bytes.data(), bytes.size());
    wxImage loaded;
    if (!loaded.LoadFile(memory, type) || !loaded.IsOk() || loaded.GetWidth() <= 0 || loaded.GetHeight() <= 0)
        return false;
    wxSize shown = ShownSize(loaded.GetWidth(), loaded.GetHeight());
    // A sliver of a picture keeps one pixel across rather than none.
    shown.x = wxMax(shown.x, 1);
    shown.y = wxMax(shown.y, 1);
    if (shown != loaded.GetSize())
        loaded.Rescale(shown.x, shown.y, wxIMAGE_QUALITY_NORMAL);
    *image = loaded;
    return true;
}
} // namespace CoverImage
