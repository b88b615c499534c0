#include "till/LabelPrintout.h"

#include "deliveries/CheckInRow.h"

#include <wx/dc.h>

#include <algorithm>

LabelPrintout::LabelPrintout(const wxString& title)
    : ZAVPrintout(title),
      m_labelFont(7, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL),
      m_codeFont(6, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD)
{
    // One label until the page is measured and a name or an address needs more.
    m_pageCountKnown = true;
}

void LabelPrintout::SetData(const CheckInRow* row, int kind)
{
    m_row = row;
    m_kind = kind;
}

bool LabelPrintout::HasPage(int page)
{
    return m_row != nullptr && page >= 1 && page <= (m_kind == 0 ? 1 : m_labels);
}

wxDC* LabelPrintout::InitDC()
{
    wxDC* dc = ZAVPrintout::InitDC();
    if (!dc)
        return nullptr;
    m_labelFont.SetPointSize(7);
    dc->SetFont(m_labelFont);
    const wxSize letter = Extent(dc, "M");
    m_letterWidth = letter.x;
    m_lineHeight = letter.y;
    return dc;
}

void LabelPrintout::LayOut(wxDC* dc)
{
    m_items.clear();
    m_codeLines.clear();
    m_labels = 1;
    if (!m_row || m_kind == 0)
        return;
    const int right = 10 + LogicalWidthLess(20);
    // The texts start below the label's top margin and end above the collection code, or at
    // the label's bottom margin; a label before the last keeps the code's room blank.
    int room = LogicalHeightLess(2 * kLabelMargin);
    if (m_row->coId != 0)
    {
        dc->SetFont(m_codeFont);
        int lines = 0;
        for (const Placed& piece : Flow(dc, {CollectionCode()}, 10, right, 0, &lines))
            m_codeLines.push_back(piece.text);
        room -= static_cast<int>(m_codeLines.size()) * Extent(dc, "M").y;
    }
    // The label's own type where the texts fit it; else as large a type as fits them; else
    // the smallest, over as many labels as they need.
    const int largest = 9;
    const int smallest = 6;
    for (int points = largest; points >= smallest; --points)
    {
        int bottom = 0;
        m_items = m_kind == 2 ? AddressItems(dc, points, &bottom) : CollectItems(dc, points, &bottom);
        if (bottom <= room)
            return;
    }
    // A line goes whole onto the label where it starts.
    int top = 0;
    for (Item& item : m_items)
    {
        if (item.y > top && item.y - top + item.height > room)
        {
            ++m_labels;
            top = item.y;
        }
        item.page = m_labels;
        item.y -= top;
    }
}

bool LabelPrintout::OnPrintPage(int page)
{
    wxDC* dc = InitDC();
    if (!dc)
        return false;
    if (m_row && m_kind != 0)
        LayOut(dc);
    if (!HasPage(page))
        return true;
    if (m_kind == 0)
    {
        int headerBottom = 0;
        DrawLabelHeader(dc, &headerBottom);
        DrawStockLabel(dc, headerBottom);
        return true;
    }
    for (const Item& item : m_items)
        if (item.page == page)
        {
            UseLabelFont(dc, item.points);
            dc->DrawText(item.text, item.x, kLabelMargin + item.y);
        }
    // The collection code at the foot of the last label, where the name and the address end.
    if (page != m_labels)
        return true;
    dc->SetFont(m_codeFont);
    const int hM = Extent(dc, "M").y;
    int y = LogicalHeightLess(20) - hM + 10 - (static_cast<int>(m_codeLines.size()) - 1) * hM;
    for (const wxString& line : m_codeLines)
    {
        dc->DrawText(line, 10, y);
        y += hM;
    }
    return true;
}

void LabelPrintout::UseLabelFont(wxDC* dc, int points)
{
    m_labelFont.SetPointSize(points);
    dc->SetFont(m_labelFont);
    const wxSize letter = Extent(dc, "I");
    m_letterWidth = letter.x;
    m_lineHeight = letter.y;
}

int LabelPrintout::Place(wxDC* dc, std::vector<Item>& items, const std::vector<wxString>& runs, int x, int top)
{
    int lines = 0;
    const int points = m_labelFont.GetPointSize();
    for (const Placed& piece : Flow(dc, runs, x, 10 + LogicalWidthLess(20), m_letterWidth, &lines))
    {
        Item item;
        item.text = piece.text;
        item.x = piece.x;
        item.y = top + piece.line * m_lineHeight;
        item.height = m_lineHeight;
        item.points = points;
        items.push_back(item);
    }
    return lines;
}

std::vector<LabelPrintout::Item> LabelPrintout::CollectItems(wxDC* dc, int points, int* bottom)
{
    std::vector<Item> items;
    UseLabelFont(dc, points);
    // The title and the name on one line, a letter apart, going on below where they need to.
    const int nameHeight = Place(dc, items, {m_row->clientTitle, m_row->clientName}, 10, 0) * m_lineHeight;
    UseLabelFont(dc, points - 1);
    const int h8 = m_lineHeight;
    const char* const ticks[] = {"Email", "Tel", "Fax", "Post"};
    for (int i = 0; i < 4; ++i)
        Place(dc, items, {ticks[i]}, 20, nameHeight + (i + 1) * h8);
    *bottom = nameHeight + 5 * h8;
    return items;
}

std::vector<LabelPrintout::Item> LabelPrintout::AddressItems(wxDC* dc, int points, int* bottom)
{
    std::vector<Item> items;
    UseLabelFont(dc, points);
    const int wI = m_letterWidth;
    const int hI = m_lineHeight;
    const int right = 10 + LogicalWidthLess(20);
    int x = 20;
    int y = 0;
    if (!m_row->clientName.empty())
        y += Place(dc, items, {m_row->clientTitle, m_row->clientName}, 20, 0) * hI;
    else if (!m_row->clientTitle.empty())
    {
        // Without a name the address stands beside the title, where the title leaves it room.
        const int lines = Place(dc, items, {m_row->clientTitle}, 20, 0);
        const int end = items.empty() ? 20 : items.back().x + Extent(dc, items.back().text).x;
        if (lines <= 1 && end + wI <= 20 + (right - 20) / 2)
            x = end + wI;
        else
            y += lines * hI;
    }
    for (const wxString* street : {&m_row->street1, &m_row->street2, &m_row->street3})
        y += Place(dc, items, {*street}, x, y) * hI;
    // The postcode and the place on one line, the country below them; without a place the
    // country follows the postcode.
    if (m_row->place.empty())
        y += Place(dc, items, {m_row->postcode, m_row->country}, x, y) * hI;
    else
    {
        y += Place(dc, items, {m_row->postcode, m_row->place}, x, y) * hI;
        y += Place(dc, items, {m_row->country}, 20, y) * hI;
    }
    *bottom = 0;
    for (const Item& item : items)
        *bottom = std::max(*bottom, item.y + item.height);
    return items;
}

void LabelPrintout::DrawStockLabel(wxDC* dc, int headerBottom)
{
    const int width = LogicalWidthLess(20);
    dc->SetFont(wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    DrawStringRight(dc, wxString::Format("%s %s", m_row->price.Format2(), m_currency), 10, 10, width,
                    false);

    // The code lines are set in the small bold font but spaced by the label font's lines.
    dc->SetFont(m_labelFont);
    dc->SetFont(m_codeFont);
    const int h = m_lineHeight;
    int y = std::max(headerBottom, 2 * h + 10);
    DrawString(dc, m_row->category, 10, y, width);
    y += h;
    DrawString(dc, m_row->displayCategory, 10, y, width);
    y += h;
    DrawString(dc, "ISBN " + m_row->isbn, 10, y, width);
    DrawStringRight(dc, wxString::Format("%04d%s", m_row->supplierId, m_row->date.Format("%y%m%d")),
                    10, y, width, false);
}

wxString LabelPrintout::CollectionCode() const
{
    // The price in whole cents.
    const long long cents = m_row->price.Cents();
    return wxString::Format("%04d%s-%04d-%s-%lld-%d-%s", m_row->supplierId, m_row->date.Format("%y%m%d"),
                            m_row->coId, m_row->isbn, cents, m_row->qty, m_row->treatment);
}
