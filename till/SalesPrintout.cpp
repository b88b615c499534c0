#include "till/SalesPrintout.h"

#include "till/SalesDlg.h"
#include "till/TillIds.h"
#include "till/TillTotals.h"

#include <wx/calctrl.h>
#include <wx/dc.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

SalesPrintout::SalesPrintout(const wxString& title)
    : ZAVPrintout(title), m_font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS))
{
    // One page, known before any page is measured.
    m_pageCountKnown = true;
}

wxDC* SalesPrintout::InitDC()
{
    wxDC* dc = ZAVPrintout::InitDC();
    if (!dc)
        return nullptr;
    dc->SetFont(m_font);
    const wxSize letter = Extent(dc, "M");
    m_mWidth = letter.x;
    m_h = letter.y;
    return dc;
}

bool SalesPrintout::HasPage(int page)
{
    return page < 2 && m_dialog;
}

bool SalesPrintout::OnPrintPage(int page)
{
    wxDC* dc = InitDC();
    if (!dc)
        return false;
    if (page == 1)
    {
        DrawHeader(dc);
        DrawSales(dc, 200);
    }
    return true;
}

wxString SalesPrintout::LabelText(int id, bool* exists) const
{
    auto* label = m_dialog ? wxDynamicCast(m_dialog->FindWindow(id), wxStaticText) : nullptr;
    if (exists)
        *exists = label != nullptr;
    return label ? label->GetLabel() : wxString();
}

void SalesPrintout::DrawSales(wxDC* dc, int y)
{
    if (!m_dialog)
        return;
    m_font.SetWeight(wxFONTWEIGHT_BOLD);
    dc->SetFont(m_font);
    const wxString dateLabel = "Date: ";
    dc->DrawText(dateLabel, 40, y);
    if (auto* calendar = wxDynamicCast(m_dialog->FindWindow(ID_SALES_CALENDAR), wxCalendarCtrlBase))
        dc->DrawText(calendar->GetDate().Format("%d-%m-%Y"), 40 + Extent(dc, dateLabel).x, y);

    m_font.SetWeight(wxFONTWEIGHT_NORMAL);
    dc->SetFont(m_font);
    const int m = Extent(dc, "M").x;
    const int valueX = 10 * m + 40;
    const int valueWidth = 7 * m;
    auto line = [&](const wxString& label, const wxString& value, bool shown) {
        dc->DrawText(label, 40, y);
        if (shown)
            DrawStringRight(dc, value, valueX, y, valueWidth, false);
    };
    bool exists = false;
    y += 2 * m_h;
    const wxString cash = LabelText(ID_SALES_CASH, &exists);
    line("Cash: ", cash, exists);
    y += m_h;
    bool ccExists = false, dcExists = false;
    const wxString cc = LabelText(ID_SALES_CC, &ccExists);
    line("Credit card: ", cc, ccExists);
    y += m_h;
    const wxString debit = LabelText(ID_SALES_DC, &dcExists);
    line("Debit card: ", debit, dcExists);
    y += m_h;
    bool otherExists = false, totalExists = false;
    const wxString other = LabelText(ID_SALES_OTHER, &otherExists);
    line("Other: ", other, otherExists);
    y += 2 * m_h;
    const wxString total = LabelText(ID_SALES_TOTAL, &totalExists);
    line("Total: ", total, totalExists);
    y += m_h;
    line("Total by card: ", (ShownAmount(cc) + ShownAmount(debit)).Format2(),
         ccExists && dcExists);
    y += m_h;
    line("Total without other: ", (ShownAmount(total) - ShownAmount(other)).Format2(),
         totalExists && otherExists);
    y += 2 * m_h;
    dc->DrawLine(40, y, LogicalWidthLess(80) + 40, y);
    y += m_h;
    dc->DrawText("VAT:", 40, y);
    y += m_h + m_h / 2;
    if (auto* vat = wxDynamicCast(m_dialog->FindWindow(ID_SALES_VAT), wxListBox))
    {
        for (unsigned i = 0; i < vat->GetCount(); ++i)
        {
            dc->DrawText(vat->GetString(i), 80, y);
            y += m_h;
        }
    }
}
