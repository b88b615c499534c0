#pragma once

// Renders printout pages onto a memory bitmap at a fixed resolution and finds what was drawn:
// a text counts as drawn at (x, y) when the page's pixels over its extent are exactly those
// of the same text drawn alone at that place.

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/prntbase.h>

namespace printtest
{
constexpr int kDpi = 96;

struct Page
{
    bool printed = false;
    wxImage image;
};

// Prints one page as the toolkit's preview does: onto a bitmap `zoom` times the page's size,
// the page itself as the printer measures it.
inline Page RenderPreview(wxPrintout& printout, int page, const wxSize& size, double zoom)
{
    const wxSize shown(static_cast<int>(size.x * zoom), static_cast<int>(size.y * zoom));
    wxBitmap bitmap(shown, 24);
    Page result;
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout.SetDC(&dc);
        printout.SetPPIScreen(kDpi, kDpi);
        printout.SetPPIPrinter(kDpi, kDpi);
        printout.SetPageSizePixels(size.x, size.y);
        printout.SetPaperRectPixels(wxRect(size));
        result.printed = printout.OnPrintPage(page);
        printout.SetDC(nullptr);
    }
    result.image = bitmap.ConvertToImage();
    return result;
}

// Prints one page as a printer of the screen's resolution whose page is the bitmap.
inline Page RenderPage(wxPrintout& printout, int page, const wxSize& size = wxSize(600, 800))
{
    return RenderPreview(printout, page, size, 1.0);
}

inline bool SamePixels(const wxImage& a, const wxImage& b, const wxRect& area)
{
    const wxRect rect = area.Intersect(wxRect(a.GetSize()));
    for (int y = rect.y; y < rect.GetBottom() + 1; ++y)
        for (int x = rect.x; x < rect.GetRight() + 1; ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                return false;
    return true;
}

inline bool IsBlank(const wxImage& image, const wxRect& area)
{
    const wxRect rect = area.Intersect(wxRect(image.GetSize()));
    for (int y = rect.y; y < rect.GetBottom() + 1; ++y)
        for (int x = rect.x; x < rect.GetRight() + 1; ++x)
            if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 ||
                image.GetBlue(x, y) != 255)
                return false;
    return true;
}

// A text's extent as the printouts measure it for their layout: on a context of one logical
// unit a pixel, as GTK's printing places letters, whatever the page it is drawn on.
inline wxSize TextSize(const wxFont& font, const wxString& text)
{
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    return dc.GetTextExtent(text);
}

inline bool DrawnAt(const wxImage& page, const wxFont& font, const wxString& text, int x, int y)
{
    wxBitmap bitmap(page.GetSize(), 24);
    wxSize extent;
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.DrawText(text, x, y);
        extent = dc.GetTextExtent(text);
    }
    const wxImage alone = bitmap.ConvertToImage();
    const wxRect area(x, y, extent.x, extent.y);
    return !IsBlank(alone, area) && SamePixels(page, alone, area);
}

inline wxFont Swiss(int points, bool bold = false)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                  bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
}
} // namespace printtest
