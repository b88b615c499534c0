#include "till/LinesPrintout.h"

#include <wx/dc.h>

#include <algorithm>

namespace
{
// Where the lines start: below the header on the first page, below the top margin on the others.
const int kFirstPageTop = 200;
const int kTop = 40;
} // namespace

wxDC* LinesPrintout::InitLines(const wxFont& font, int firstReserve, int otherReserve)
{
    wxDC* dc = ZAVPrintout::InitDC();
    if (!dc)
        return nullptr;
    dc->SetFont(font);
    const wxSize letter = Extent(dc, "M");
    m_letterWidth = letter.x;
    m_lineHeight = letter.y;
    const int h = std::max(1, m_lineHeight);
    const float firstArea = LogicalHeight() - kTop - kFirstPageTop;
    m_rowsFirstPage = std::max(0, (static_cast<int>(firstArea) - firstReserve * h) / h);
    m_rowsOtherPages = std::max(0, (LogicalHeightLess(80) - otherReserve * h) / h);
    return dc;
}

int LinesPrintout::StartPage(wxDC* dc, int page)
{
    if (page != 1)
        return kTop;
    DrawHeader(dc);
    return kFirstPageTop;
}

bool LinesPrintout::HasLinesFor(int page, int lineCount) const
{
    return page < 2 || lineCount > FirstLineOf(page);
}

int LinesPrintout::FirstLineOf(int page) const
{
    return page < 2 ? 0 : (page - 2) * m_rowsOtherPages + m_rowsFirstPage;
}

int LinesPrintout::LinesOn(int page) const
{
    return page < 2 ? m_rowsFirstPage : m_rowsOtherPages;
}
