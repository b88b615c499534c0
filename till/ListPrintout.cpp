#include "till/ListPrintout.h"

#include "common/ZAVListCtrl.h"

#include <wx/dc.h>

#include <algorithm>
#include <numeric>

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
    if (!m_laidOut)
        LayOut(dc);
    DrawHeading(dc, y);
    DrawRows(dc, page, y);
    return true;
}

std::vector<int> ListPrintout::WidestValues(wxDC* dc, const std::vector<bool>& whole) const
{
    const int columns = static_cast<int>(whole.size());
    std::vector<int> widest(whole.size(), 0);
    std::vector<size_t> longest(whole.size(), 0);
    if (std::find(whole.begin(), whole.end(), true) == whole.end())
        return widest;
    // No more rows than the pages a printout may have; a value is measured only when it has
    // at least the characters of the longest one so far, as digits are of one width.
    const long rows = static_cast<long>(m_rowsFirstPage) + static_cast<long>(m_rowsOtherPages) * 999;
    long row = m_list->GetNext(-1);
    for (long seen = 0; row != -1 && seen < rows; ++seen, row = m_list->GetNext(row))
        for (int i = 0; i < columns; ++i)
        {
            if (!whole[i])
                continue;
            wxString text;
            int percent = 0;
            bool rightAlign = false;
            bool clip = true;
            m_list->GetColValue(row, i, &text, &percent, &rightAlign, &clip);
            if (text.length() + 1 < longest[i])
                continue;
            longest[i] = std::max(longest[i], text.length());
            widest[i] = std::max(widest[i], dc->GetTextExtent(text).x);
        }
    return widest;
}

void ListPrintout::LayOut(wxDC* dc)
{
    m_laidOut = true;
    m_widths.clear();
    m_contentWidth = std::max(0, LogicalWidthLess(80));
    if (!m_list)
        return;
    const int columns = m_list->GetColProceedCount();
    std::vector<wxString> labels(columns);
    std::vector<wxString> longest(columns);
    std::vector<wxString> atLeast(columns);
    std::vector<int> percents(columns, 0);
    std::vector<bool> whole(columns, false);
    for (int i = 0; i < columns; ++i)
    {
        int printPercent = 0;
        m_list->GetColHeader(i, &labels[i], &printPercent);
        m_list->GetColNeeds(i, &longest[i], &atLeast[i], &percents[i]);
        whole[i] = !longest[i].empty();
    }

    wxFont font(m_listFont);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    dc->SetFont(font);
    // One letter apart from the next column; a right-aligned value ends that far from its edge.
    const int gap = dc->GetTextExtent("M").x;
    const std::vector<int> widest = WidestValues(dc, whole);
    std::vector<int> least(columns, 0);
    for (int i = 0; i < columns; ++i)
    {
        // A cut title or name ends with an ellipsis.
        const wxString sample = whole[i] ? longest[i] : atLeast[i] + wxString::FromUTF8("\xE2\x80\xA6");
        least[i] = whole[i] || !atLeast[i].empty() ? dc->GetTextExtent(sample).x : 0;
        least[i] = std::max(least[i], widest[i]);
    }
    font.SetWeight(wxFONTWEIGHT_BOLD);
    dc->SetFont(font);
    for (int i = 0; i < columns; ++i)
        least[i] = std::max(least[i], dc->GetTextExtent(labels[i]).x) + gap;

    // The whole columns first; the text columns share what is left by their percents, and one
    // whose share would not hold its least takes that and leaves the rest to the others.
    m_widths = least;
    std::vector<bool> sharing(columns, false);
    for (int i = 0; i < columns; ++i)
        sharing[i] = !whole[i];
    // A list of numbers and dates alone widens them to fill the line.
    if (std::find(sharing.begin(), sharing.end(), true) == sharing.end())
        sharing.assign(columns, true);
    int left = m_contentWidth;
    for (int i = 0; i < columns; ++i)
        if (!sharing[i])
            left -= least[i];
    for (bool pinned = true; pinned;)
    {
        pinned = false;
        long shares = 0;
        int sharers = 0;
        for (int i = 0; i < columns; ++i)
            if (sharing[i])
            {
                shares += percents[i];
                ++sharers;
            }
        for (int i = 0; i < columns && !pinned; ++i)
        {
            if (!sharing[i])
                continue;
            const long room = std::max(0, left);
            m_widths[i] = static_cast<int>(shares > 0 ? room * percents[i] / shares : room / sharers);
            if (m_widths[i] < least[i])
            {
                m_widths[i] = least[i];
                left -= least[i];
                sharing[i] = false;
                pinned = true;
            }
        }
    }
    // A page too narrow for every column's least shrinks them all alike rather than print
    // past its edge.
    const long total = std::accumulate(m_widths.begin(), m_widths.end(), 0L);
    if (total > m_contentWidth)
        for (int& width : m_widths)
            width = static_cast<int>(static_cast<long>(width) * m_contentWidth / total);
}

void ListPrintout::DrawHeading(wxDC* dc, int& y)
{
    m_listFont.SetWeight(wxFONTWEIGHT_BOLD);
    dc->SetFont(m_listFont);
    int x = 40;
    for (size_t i = 0; i < m_widths.size(); ++i)
    {
        wxString label;
        int percent = 0;
        m_list->GetColHeader(static_cast<int>(i), &label, &percent);
        DrawString(dc, label, x, y, m_widths[i]);
        x += m_widths[i];
    }
    y += m_lineHeight;
    dc->DrawLine(40, y, m_contentWidth + 40, y);
    y += m_lineHeight;
}

void ListPrintout::DrawRows(wxDC* dc, int page, int& y)
{
    m_listFont.SetWeight(wxFONTWEIGHT_NORMAL);
    dc->SetFont(m_listFont);
    long row = m_list->GetNext(-1);
    const int skip = FirstLineOf(page);
    for (int i = 0; i < skip && row != -1; ++i)
        row = m_list->GetNext(row);
    const int slots = LinesOn(page);
    for (int slot = 0; slot < slots; ++slot)
    {
        if (row != -1)
        {
            int x = 40;
            for (size_t i = 0; i < m_widths.size(); ++i)
            {
                wxString text;
                int percent = 0;
                bool rightAlign = false;
                bool clip = true;
                m_list->GetColValue(row, static_cast<int>(i), &text, &percent, &rightAlign, &clip);
                if (rightAlign)
                    DrawStringRight(dc, text, x, y, m_widths[i], clip);
                else
                    DrawString(dc, text, x, y, m_widths[i]);
                x += m_widths[i];
            }
            row = m_list->GetNext(row);
        }
        y += m_lineHeight;
    }
    // The closing rule stands at the same height on every page, below the empty slots.
    y += m_lineHeight;
    dc->DrawLine(40, y, m_contentWidth + 40, y);
}
