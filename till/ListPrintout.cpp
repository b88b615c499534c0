#include "till/ListPrintout.h"

#include "common/ZAVListCtrl.h"
#include "till/LineShares.h"

#include <wx/dc.h>

#include <algorithm>

namespace
{
// A code shows at least this much on each of its lines, however crowded the page.
const char* const kCodeLineAtLeast = "9999-9999";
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
    if (!m_pageFirst.empty())
        return page <= 1 || page <= static_cast<int>(m_pageFirst.size());
    return HasLinesFor(page, m_list->GetProceedCount());
}

wxDC* ListPrintout::InitDC()
{
    // The headings' lines and the rule's.
    return InitLines(m_listFont, m_headingLines + 1, m_headingLines + 1);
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

wxString ListPrintout::CellText(long row, int column) const
{
    wxString text;
    int percent = 0;
    bool rightAlign = false;
    bool clip = true;
    m_list->GetColValue(static_cast<int>(row), column, &text, &percent, &rightAlign, &clip);
    return text;
}

std::vector<int> ListPrintout::WidestValues(wxDC* dc, const std::vector<bool>& whole, std::vector<int>* oneWord,
                                            std::vector<int>* usual)
{
    const int columns = static_cast<int>(whole.size());
    std::vector<int> widest(whole.size(), 0);
    oneWord->assign(whole.size(), 0);
    // A code's usual length, as its list declares it.
    std::vector<int> usualCap(whole.size(), 0);
    for (int i = 0; i < columns; ++i)
        if (m_code[i])
        {
            wxString longestUsual;
            wxString atLeast;
            int percent = 0;
            m_list->GetColNeeds(i, &longestUsual, &atLeast, &percent);
            usualCap[i] = Extent(dc, longestUsual).x;
        }
    usual->assign(whole.size(), 0);
    std::vector<size_t> longest(whole.size(), 0);
    // No more rows than the pages a printout may have; a number is measured only when it has
    // at least the characters of the longest one so far, as digits are of one width. Codes
    // and postcodes mix narrow and wide letters: each is measured. Texts only share the room
    // better for it: those of the first pages are enough.
    std::vector<bool> mixed(whole.size(), false);
    for (int i = 0; i < columns; ++i)
        mixed[i] = m_code[i] || m_list->GetColHolds(i) == ColumnHolds::Postcode;
    const long rows = static_cast<long>(m_rowsFirstPage) + static_cast<long>(m_rowsOtherPages) * 999;
    const long textRows = static_cast<long>(m_rowsFirstPage) + static_cast<long>(m_rowsOtherPages) * 9;
    long row = m_list->GetNext(-1);
    for (long seen = 0; row != -1 && seen < rows; ++seen, row = m_list->GetNext(row))
        for (int i = 0; i < columns; ++i)
        {
            const bool text = !whole[i];
            if (text && seen >= textRows)
                continue;
            const wxString value = CellText(row, i);
            if (!text && !mixed[i] && value.length() + 1 < longest[i])
                continue;
            longest[i] = std::max(longest[i], value.length());
            const int width = Extent(dc, value).x;
            widest[i] = std::max(widest[i], width);
            if (m_code[i] && width <= usualCap[i])
                (*usual)[i] = std::max((*usual)[i], width);
            if (text && value.Strip(wxString::both).Find(' ') == wxNOT_FOUND)
                (*oneWord)[i] = std::max((*oneWord)[i], width);
        }
    return widest;
}

void ListPrintout::LayOut(wxDC* dc)
{
    m_laidOut = true;
    m_widths.clear();
    m_code.clear();
    m_rowLines.clear();
    m_pageFirst.clear();
    m_contentWidth = std::max(0, LogicalWidthLess(80));
    if (!m_list)
        return;
    const int columns = m_list->GetColProceedCount();
    std::vector<wxString> labels(columns);
    std::vector<wxString> longest(columns);
    std::vector<wxString> atLeast(columns);
    std::vector<ColumnNeed> needs(columns);
    std::vector<bool> whole(columns, false);
    m_code.assign(columns, false);
    for (int i = 0; i < columns; ++i)
    {
        int printPercent = 0;
        m_list->GetColHeader(i, &labels[i], &printPercent);
        m_list->GetColNeeds(i, &longest[i], &atLeast[i], &needs[i].percent);
        m_code[i] = m_list->GetColHolds(i) == ColumnHolds::Code;
        whole[i] = !longest[i].empty();
        needs[i].fit = m_code[i] ? CellFit::Code : (whole[i] ? CellFit::Whole : CellFit::Text);
    }

    wxFont font(m_listFont);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    dc->SetFont(font);
    // One letter apart from the next column; a right-aligned value ends that far from its edge.
    m_gap = Extent(dc, "M").x;
    std::vector<int> oneWord;
    std::vector<int> usual;
    const std::vector<int> widest = WidestValues(dc, whole, &oneWord, &usual);
    for (int i = 0; i < columns; ++i)
    {
        ColumnNeed& need = needs[i];
        if (need.fit == CellFit::Code)
        {
            // Whole, its widest value; on one line before the texts' start, its widest value
            // of the usual length.
            need.least = Extent(dc, kCodeLineAtLeast).x;
            need.usual = usual[i];
            need.wanted = widest[i];
        }
        else if (need.fit == CellFit::Whole)
            need.least = std::max(Extent(dc, longest[i]).x, widest[i]);
        else
        {
            need.wanted = widest[i];
            // A cut title or name ends with an ellipsis; a one-word value (a binding, a level)
            // is never cut.
            if (!atLeast[i].empty())
                need.least = Extent(dc, atLeast[i] + wxString::FromUTF8("\xE2\x80\xA6")).x;
            need.least = std::max(need.least, oneWord[i]);
            need.floor = oneWord[i];
            if (m_list->GetColHolds(i) == ColumnHolds::Name)
                need.readable =
                    Extent(dc, wxString(ZAVListCtrl::kNamePrintedAtLeast) + wxString::FromUTF8("\xE2\x80\xA6")).x;
        }
        if (need.fit == CellFit::Whole)
            need.floor = need.least;
    }
    font.SetWeight(wxFONTWEIGHT_BOLD);
    dc->SetFont(font);
    std::vector<int> oneLine(columns);
    std::vector<int> twoLines(columns);
    for (int i = 0; i < columns; ++i)
    {
        oneLine[i] = Extent(dc, labels[i]).x;
        twoLines[i] = OnTwoLines(dc, labels[i]);
    }
    const auto withHeadings = [&](const std::vector<int>& headings) {
        std::vector<ColumnNeed> all = needs;
        for (int i = 0; i < columns; ++i)
        {
            ColumnNeed& need = all[i];
            const int heading = headings[i];
            need.least = std::max(need.least, heading) + m_gap;
            need.wanted = std::max(need.wanted, heading) + m_gap;
            need.floor = std::max(need.floor, heading) + m_gap;
            need.heading = heading + m_gap;
            if (need.fit == CellFit::Code)
                need.usual = std::max(need.usual, heading) + m_gap;
            // Names shorter than the start a name keeps need no more than themselves.
            if (need.fit == CellFit::Text)
                need.least = std::min(need.least, need.wanted);
            if (need.readable > 0)
                need.readable = std::min(std::max(need.readable, heading) + m_gap, need.least);
        }
        return all;
    };
    // A line too short for its columns' usual values beside headings of several words takes
    // those headings over two lines, a row less on each page.
    std::vector<ColumnNeed> shared = withHeadings(oneLine);
    const int headingLines = ShortOfRoom(shared, m_contentWidth) && twoLines != oneLine ? 2 : 1;
    if (headingLines == 2)
        shared = withHeadings(twoLines);
    if (headingLines != m_headingLines)
    {
        m_headingLines = headingLines;
        // The rows each page holds, less the headings' lines.
        InitDC();
    }
    m_widths = ShareLine(shared, m_contentWidth);

    font.SetWeight(wxFONTWEIGHT_NORMAL);
    dc->SetFont(font);
    for (int i = 0; i < columns; ++i)
        if (m_code[i] && widest[i] > m_widths[i] - m_gap)
        {
            CountLines(dc);
            break;
        }
}

int ListPrintout::OnTwoLines(wxDC* dc, const wxString& label)
{
    // The narrowest of the splits between two words: its wider half.
    int narrowest = Extent(dc, label).x;
    for (size_t at = label.find(' '); at != wxString::npos; at = label.find(' ', at + 1))
        narrowest = std::min(narrowest, std::max(Extent(dc, label.Left(at).Strip(wxString::trailing)).x,
                                                 Extent(dc, label.Mid(at + 1).Strip(wxString::leading)).x));
    return narrowest;
}

std::vector<wxString> ListPrintout::CodeLines(wxDC* dc, const wxString& code, int width)
{
    return Pieces(dc, code, width);
}

void ListPrintout::CountLines(wxDC* dc)
{
    const int columns = static_cast<int>(m_widths.size());
    const long rows = static_cast<long>(m_rowsFirstPage) + static_cast<long>(m_rowsOtherPages) * 999;
    long row = m_list->GetNext(-1);
    for (long seen = 0; row != -1 && seen < rows; ++seen, row = m_list->GetNext(row))
    {
        int lines = 1;
        for (int i = 0; i < columns; ++i)
            if (m_code[i])
                lines = std::max(lines, static_cast<int>(CodeLines(dc, CellText(row, i), m_widths[i] - m_gap).size()));
        m_rowLines.push_back(lines);
    }
    // A row goes whole onto the page where it starts, unless it is taller than a page.
    m_pageFirst.push_back(0);
    int used = 0;
    for (size_t i = 0; i < m_rowLines.size(); ++i)
    {
        const int page = static_cast<int>(m_pageFirst.size());
        const int room = std::max(1, LinesOn(page));
        if (used > 0 && used + m_rowLines[i] > room)
        {
            if (page >= 1000)
            {
                m_rowLines.resize(i);
                break;
            }
            m_pageFirst.push_back(static_cast<int>(i));
            used = 0;
        }
        used += m_rowLines[i];
    }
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
        // Whole over the headings' lines; cut on the first where even they cannot hold it.
        int lines = 0;
        const std::vector<Placed> placed = Flow(dc, {label}, x, x + m_widths[i] - m_gap, 0, &lines);
        if (lines <= m_headingLines)
            for (const Placed& piece : placed)
                dc->DrawText(piece.text, piece.x, y + piece.line * m_lineHeight);
        else
            DrawString(dc, label, x, y, m_widths[i] - m_gap);
        x += m_widths[i];
    }
    y += m_headingLines * m_lineHeight;
    dc->DrawLine(40, y, m_contentWidth + 40, y);
    y += m_lineHeight;
}

void ListPrintout::DrawRows(wxDC* dc, int page, int& y)
{
    m_listFont.SetWeight(wxFONTWEIGHT_NORMAL);
    dc->SetFont(m_listFont);
    const bool counted = !m_pageFirst.empty();
    int first = FirstLineOf(page);
    int last = first + LinesOn(page);
    if (counted)
    {
        const int pages = static_cast<int>(m_pageFirst.size());
        first = page <= pages ? m_pageFirst[page - 1] : static_cast<int>(m_rowLines.size());
        last = page < pages ? m_pageFirst[page] : static_cast<int>(m_rowLines.size());
    }
    long row = m_list->GetNext(-1);
    for (int i = 0; i < first && row != -1; ++i)
        row = m_list->GetNext(row);
    const int bottom = y + LinesOn(page) * m_lineHeight;
    for (int index = first; index < last && row != -1 && y < bottom; ++index)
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
            else if (m_code[i])
            {
                int lineY = y;
                for (const wxString& line : CodeLines(dc, text, m_widths[i] - m_gap))
                {
                    if (lineY >= bottom)
                        break;
                    dc->DrawText(line, x, lineY);
                    lineY += m_lineHeight;
                }
            }
            else
                DrawString(dc, text, x, y, m_widths[i] - m_gap);
            x += m_widths[i];
        }
        y += (counted ? m_rowLines[index] : 1) * m_lineHeight;
        row = m_list->GetNext(row);
    }
    // The closing rule stands at the same height on every page, below the empty slots.
    y = bottom + m_lineHeight;
    dc->DrawLine(40, y, m_contentWidth + 40, y);
}
