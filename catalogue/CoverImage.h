#pragma once

#include <wx/image.h>
#include <wx/string.h>

// Book covers served over HTTP by the configured image server, one file per ISBN.
namespace CoverImage
{
// A cover is never waited for longer than this, nor read beyond kMaxBytes.
constexpr int kTimeoutSeconds = 5;
constexpr size_t kMaxBytes = 2 * 1024 * 1024;
// Nor decoded when its header announces a side longer than this.
constexpr unsigned long kMaxSide = 5000;
// The longer side of a shown cover.
constexpr int kSide = 100;

// Image type of the setting: 0 PNG, 1 GIF, 2 JPEG; wxBITMAP_TYPE_INVALID otherwise.
wxBitmapType TypeOf(int setting);
// The server address, "/", the ISBN (percent-encoded) and the type's extension (none for an
// unknown type). Doubled slashes collapse except the one after the scheme.
wxString Url(const wxString& server, const wxString& isbn, int setting);
// The size a cover is shown at: the longer side brought down to kSide, never up.
wxSize ShownSize(int width, int height);
// Fetches and decodes the image at the address as the given type, scaled to its shown
// size. The bytes come from outside: anything but a complete image of that type within the
// limits (a PNG, GIF or JPEG header is required) gives false and leaves the image invalid.
bool Fetch(const wxString& url, wxBitmapType type, wxImage* image,
           int timeoutSeconds = kTimeoutSeconds);
} // namespace CoverImage
