#include "till/ListPrintout.h"

#include "common/ZAVListCtrl.h"

#include <wx/dc.h>

#include <algorithm>

namespace
{
// A column's share of the line; never negative, even on a page narrower than its margins.
int ColumnWidth(int contentWidth, int percent)
{
    return std::max(0, contentWidth * percent / 100);
}
} // namespace

ListPrintout::ListPrintout(const wxString& title, ZAVListCtrl* list)
    : LinesPrintout(title),
      m_listFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL),
      m_list(list)
{
    if (m_list)
        m_list->InitPrintValue();
}

bool ListPrintout::HasPage(int page)
{
    if (!m_list)
        return false;
    return HasLinesFor(page, m_list->GetProceedCount());
}

wxDC* ListPrintout::InitDC()
{
    return InitLines(m_listFont, 2, 2);
}

bool ListPrintout::OnPrintPage(int page)
{
    wxDC* dc = InitDC();
    if (!dc)
        return false;
    int y = StartPage(dc, page);
    dc->SetFont(m_listFont);
    if (!m_list)
        return true;
    const int contentWidth = std::max(0, LogicalWidthLess(80));
    DrawHeading(dc, y, contentWidth);
    DrawRows(dc, page, y, contentWidth);
    return true;
}

void ListPrintout::DrawHeading(wxDC* dc, int& y, int contentWidth)
{
    m_listFont.SetWeight(wxFONTWEIGHT_BOLD);
    dc->SetFont(m_listFont);
    int x = 40;
    const int columns = m_list->GetColProceedCount();
    for (int i = 0; i < columns; ++i)
    {
        wxString label;
        int percent = 0;
        m_list->GetColHeader(i, &label, &percent);
        const int width = ColumnWidth(contentWidth, percent);
        DrawString(dc, label, x, y, width);
        x += width;
    }
    y += m_lineHeight;
    dc->DrawLine(40, y, contentWidth + 40, y);
    y += m_lineHeight;
}

void ListPrintout::DrawRows(wxDC* dc, int page, int& y, int contentWidth)
{
    m_listFont.SetWeight(wxFONTWEIGHT_NORMAL);
    dc->SetFont(m_listFont);
    long row = m_list->GetNext(-1);
    const int skip = FirstLineOf(page);
    for (int i = 0; i < skip && row != -1; ++i)
        row = m_list->GetNext(row);
    const int slots = LinesOn(page);
    const int columns = m_list->GetColProceedCount();
    for (int slot = 0; slot < slots; ++slot)
    {
        if (row != -1)
        {
            int x = 40;
            for (int i = 0; i < columns; ++i)
            {
                wxString text;
                int percent = 0;
                bool rightAlign = false;
                bool clip = true;
                m_list->GetColValue(row, i, &text, &percent, &rightAlign, &clip);
                const int width = ColumnWidth(contentWidth, percent);
                if (rightAlign)
                    DrawStringRight(dc, text, x, y, width, clip);
                else
                    DrawString(dc, text, x, y, width);
                x += width;
            }
            row = m_list->GetNext(row);
        }
        y += m_lineHeight;
    }
    // The closing rule stands at the same height on every page, below the empty slots.
    y += m_lineHeight;
    dc->DrawLine(40, y, contentWidth + 40, y);
}
