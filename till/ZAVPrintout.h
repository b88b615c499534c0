#pragma once

#include <wx/font.h>
#include <wx/prntbase.h>

class wxDC;

// Base of every printout. It lays pages out in logical units equal to screen pixels, so that
// one layout serves paper and preview, draws the page and label headers and clips text to
// columns.
class ZAVPrintout : public wxPrintout
{
public:
    explicit ZAVPrintout(const wxString& title);

    // Measures the page and scales the device context for one page; null without a context.
    virtual wxDC* InitDC();

    // Logo and header lines at the top left of a page.
    void DrawHeader(wxDC* dc);
    // Label logo and at most four label header lines; *position receives the y below them.
    void DrawLabelHeader(wxDC* dc, int* position);
    // The text cut at its end until it fits the width, left-aligned.
    void DrawString(wxDC* dc, wxString text, int x, int y, int width);
    // Right-aligned, ending one "M" short of the column's right edge.
    void DrawStringRight(wxDC* dc, wxString text, int x, int y, int width, bool clip);
    void DrawStringCenter(wxDC* dc, wxString text, int x, int y, int width, bool clip);

protected:
    // The logical page size less a margin on both sides: trunc(device size / scale - margin).
    int LogicalWidthLess(int margin) const;
    int LogicalHeightLess(int margin) const;
    // The logical page height, unrounded.
    float LogicalHeight() const;

    wxFont m_baseFont;
    float m_scale = 1.0f;
    float m_overallScale = 1.0f;
    int m_devWidth = 0;
    int m_devHeight = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_pageCount = 1;
    bool m_pageCountKnown = false;
    wxString m_currency;
};
