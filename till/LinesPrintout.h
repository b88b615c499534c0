#pragma once

#include "till/ZAVPrintout.h"

// A printout of lines one under another, below the shop's header on the first page: it
// measures a line and how many lines each page holds, less those its headings take.
class LinesPrintout : public ZAVPrintout
{
public:
    using ZAVPrintout::ZAVPrintout;

protected:
    // The device context of the page, with the lines' font measured; firstReserve lines of
    // the first page (below the header) and otherReserve of every other page are kept free.
    wxDC* InitLines(const wxFont& font, int firstReserve, int otherReserve);
    // Draws the shop's header on the first page; the y at which the page's content starts.
    int StartPage(wxDC* dc, int page);
    // Whether the page shows any of lineCount lines; the first page is always printed.
    bool HasLinesFor(int page, int lineCount) const;
    // The index of the page's first line, and how many lines the page holds.
    int FirstLineOf(int page) const;
    int LinesOn(int page) const;

    int m_rowsFirstPage = 0;
    int m_rowsOtherPages = 0;
    int m_lineHeight = 0;
    int m_letterWidth = 0;
};
