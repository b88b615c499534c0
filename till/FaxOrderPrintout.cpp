#include "till/FaxOrderPrintout.h"

#include "common/PhonesListCtrl.h"
#include "common/ValueRow.h"
#include "common/ZAVListCtrl.h"
#include "till/LineShares.h"

#include <wx/datetime.h>
#include <wx/dc.h>

#include <algorithm>

namespace
{
// An order line has four fields; columns past them stay empty.
const size_t kOrderFields = 4;
// The field that holds the title: the one text among codes and numbers.
const size_t kTitleField = 1;
} // namespace

FaxOrderPrintout::FaxOrderPrintout(const wxString& title)
    : LinesPrintout(title),
      m_listFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL),
      m_headerFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD),
      m_phoneFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL)
{
}

void FaxOrderPrintout::SetData(const std::vector<wxArrayString>* lines, int reference,
                               const wxString& addressee, const PhonesListCtrl* phones)
{
    m_lines = lines;
    m_reference = reference;
    m_addressee = addressee;
    m_phones = phones;
}

bool FaxOrderPrintout::HasPage(int page)
{
    if (!m_lines)
        return false;
    return HasLinesFor(page, static_cast<int>(m_lines->size()));
}

wxDC* FaxOrderPrintout::InitDC()
{
    return InitLines(m_listFont, 18, 2);
}

void FaxOrderPrintout::LayOut(wxDC* dc)
{
    m_laidOut = true;
    m_widths.clear();
    if (!m_columns)
        return;
    const size_t columns = m_columns->GetCount();
    std::vector<ColumnNeed> needs(columns);
    wxFont font(m_listFont);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    dc->SetFont(font);
    m_gap = Extent(dc, "M").x;
    for (size_t c = 0; c < columns; ++c)
    {
        ColumnNeed& need = needs[c];
        need.percent = (*m_columns)[c].id;
        need.fit = c < kOrderFields && c != kTitleField ? CellFit::Whole : CellFit::Text;
        if (c == kTitleField)
            need.least = Extent(dc, wxString(ZAVListCtrl::kTitleShownAtLeast) + wxString::FromUTF8("\xE2\x80\xA6")).x;
        if (need.fit == CellFit::Whole && m_lines)
            for (const wxArrayString& fields : *m_lines)
                if (c < fields.GetCount())
                    need.least = std::max(need.least, Extent(dc, fields[c]).x);
    }
    font.SetWeight(wxFONTWEIGHT_BOLD);
    dc->SetFont(font);
    for (size_t c = 0; c < columns; ++c)
        needs[c].least = std::max(needs[c].least, Extent(dc, (*m_columns)[c].label).x) + m_gap;
    m_widths = ShareLine(needs, std::max(0, LogicalWidthLess(80)));
}

bool FaxOrderPrintout::OnPrintPage(int page)
{
    wxDC* dc = InitDC();
    if (!dc)
        return false;
    const int contentWidth = std::max(0, LogicalWidthLess(80));
    int y = StartPage(dc, page);
    if (page == 1)
        DrawFaxHeader(dc, y, contentWidth);
    dc->SetFont(m_listFont);
    if (!m_columns)
        return true;
    if (!m_laidOut)
        LayOut(dc);
    DrawHeading(dc, y, contentWidth);
    DrawRows(dc, page, y, contentWidth);
    return true;
}

void FaxOrderPrintout::DrawLabelled(wxDC* dc, const wxString& label, const wxString& value, int y,
                                    int contentWidth)
{
    dc->DrawText(label, 40, y);
    const int labelWidth = Extent(dc, label).x;
    if (!value.empty())
        DrawString(dc, value, 40 + labelWidth, y, contentWidth - labelWidth);
}

void FaxOrderPrintout::DrawFaxHeader(wxDC* dc, int& y, int contentWidth)
{
    if (!m_phones)
        return;
    dc->SetFont(m_headerFont);
    dc->DrawLine(40, y, contentWidth + 40, y);
    y += m_lineHeight;
    DrawLabelled(dc, "Date: ", wxDateTime::Today().Format("%d-%m-%Y"), y, contentWidth);
    y += m_lineHeight;
    DrawLabelled(dc, "To: ", m_addressee, y, contentWidth);
    y += m_lineHeight;
    DrawLabelled(dc, "Subject: order", wxString(), y, contentWidth);
    y += m_lineHeight;
    DrawLabelled(dc, "Order reference: ", wxString::Format("%04d", m_reference), y, contentWidth);
    y += m_lineHeight;
    dc->SetFont(m_phoneFont);
    y += m_lineHeight;
    for (const auto& phone : m_phones->GetRows())
    {
        DrawString(dc, wxString::Format("%s: %s", phone->type, phone->number), 40, y, contentWidth);
        y += m_lineHeight;
    }
    dc->SetFont(m_headerFont);
    // The rows start at the same height whatever the number of phones.
    y = 200 + 16 * m_lineHeight;
}

void FaxOrderPrintout::DrawHeading(wxDC* dc, int& y, int contentWidth)
{
    m_listFont.SetWeight(wxFONTWEIGHT_BOLD);
    dc->SetFont(m_listFont);
    int x = 40;
    for (size_t c = 0; c < m_columns->GetCount() && c < m_widths.size(); ++c)
    {
        DrawString(dc, (*m_columns)[c].label, x, y, m_widths[c] - m_gap);
        x += m_widths[c];
    }
    y += m_lineHeight;
    dc->DrawLine(40, y, contentWidth + 40, y);
    y += m_lineHeight;
}

void FaxOrderPrintout::DrawRows(wxDC* dc, int page, int& y, int contentWidth)
{
    m_listFont.SetWeight(wxFONTWEIGHT_NORMAL);
    dc->SetFont(m_listFont);
    const int lineCount = m_lines ? static_cast<int>(m_lines->size()) : 0;
    const int first = FirstLineOf(page);
    const int slots = LinesOn(page);
    for (int slot = 0; slot < slots; ++slot)
    {
        const int index = first + slot;
        if (index < lineCount)
        {
            const wxArrayString& fields = (*m_lines)[static_cast<size_t>(index)];
            int x = 40;
            for (size_t c = 0; c < m_columns->GetCount() && c < m_widths.size(); ++c)
            {
                if (c < kOrderFields && c < fields.GetCount())
                    DrawString(dc, fields[c], x, y, m_widths[c] - m_gap);
                x += m_widths[c];
            }
        }
        y += m_lineHeight;
    }
    y += m_lineHeight;
    dc->DrawLine(40, y, contentWidth + 40, y);
}
