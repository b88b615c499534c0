#include "till/LabelPrintout.h"

#include "deliveries/CheckInRow.h"

#include <wx/dc.h>

#include <algorithm>

LabelPrintout::LabelPrintout(const wxString& title)
    : ZAVPrintout(title),
      m_labelFont(7, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL),
      m_codeFont(6, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD)
{
    // One page, known before any page is measured.
    m_pageCountKnown = true;
}

void LabelPrintout::SetData(const CheckInRow* row, int kind)
{
    m_row = row;
    m_kind = kind;
}

bool LabelPrintout::HasPage(int page)
{
    return page < 2 && m_row != nullptr;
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

bool LabelPrintout::OnPrintPage(int page)
{
    wxDC* dc = InitDC();
    if (!dc)
        return false;
    if (page != 1 || !m_row)
        return true;
    if (m_kind == 0)
    {
        int headerBottom = 0;
        DrawLabelHeader(dc, &headerBottom);
        DrawStockLabel(dc, headerBottom);
    }
    else if (m_kind == 2)
        DrawAddressLabel(dc);
    else
        DrawCollectLabel(dc);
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

void LabelPrintout::DrawCollectLabel(wxDC* dc)
{
    UseLabelFont(dc, 9);
    int x = 10;
    int nameHeight = 0;
    if (!m_row->clientTitle.empty())
    {
        dc->DrawText(m_row->clientTitle, 10, 0);
        x = 10 + m_letterWidth + Extent(dc, m_row->clientTitle).x;
    }
    if (!m_row->clientName.empty())
    {
        dc->DrawText(m_row->clientName, x, 0);
        nameHeight = m_lineHeight;
    }

    UseLabelFont(dc, 8);
    const int h8 = m_lineHeight;
    const char* const ticks[] = {"Email", "Tel", "Fax", "Post"};
    for (int i = 0; i < 4; ++i)
        dc->DrawText(ticks[i], 20, nameHeight + (i + 1) * h8);

    if (m_row->coId != 0)
        DrawCollectionCode(dc);
}

void LabelPrintout::DrawAddressLabel(wxDC* dc)
{
    UseLabelFont(dc, 9);
    const int wI = m_letterWidth;
    const int hI = m_lineHeight;
    int x = 20;
    int y = 0;
    if (!m_row->clientTitle.empty())
    {
        dc->DrawText(m_row->clientTitle, 20, 0);
        x = 20 + wI + Extent(dc, m_row->clientTitle).x;
    }
    if (!m_row->clientName.empty())
    {
        dc->DrawText(m_row->clientName, x, 0);
        y = hI;
        x = 20;
    }
    for (const wxString* street : {&m_row->street1, &m_row->street2, &m_row->street3})
    {
        if (street->empty())
            continue;
        dc->DrawText(*street, x, y);
        y += hI;
    }
    if (!m_row->postcode.empty())
    {
        dc->DrawText(m_row->postcode, x, y);
        x += wI + Extent(dc, m_row->postcode).x;
    }
    if (!m_row->place.empty())
    {
        dc->DrawText(m_row->place, x, y);
        x = 20;
        y += hI;
    }
    if (!m_row->country.empty())
        dc->DrawText(m_row->country, x, y);

    if (m_row->coId != 0)
        DrawCollectionCode(dc);
}

void LabelPrintout::DrawCollectionCode(wxDC* dc)
{
    dc->SetFont(m_codeFont);
    const int hM = Extent(dc, "M").y;
    // The price in whole cents.
    const long long cents = m_row->price.Cents();
    const wxString code = wxString::Format("%04d%s-%04d-%s-%lld-%d-%s", m_row->supplierId,
                                           m_row->date.Format("%y%m%d"), m_row->coId, m_row->isbn,
                                           cents, m_row->qty, m_row->treatment);
    const int labelHeight = LogicalHeightLess(20);
    DrawString(dc, code, 10, labelHeight - hM + 10, LogicalWidthLess(20));
}
