#include "till/ResearchPrintout.h"

#include "orders/ResearchFrame.h"

#include <wx/dc.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

ResearchPrintout::ResearchPrintout(const wxString& title)
    : LinesPrintout(title), m_font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL)
{
}

int ResearchPrintout::NoteLineCount() const
{
    wxTextCtrl* note = m_frame ? m_frame->GetTcNote() : nullptr;
    return note ? note->GetNumberOfLines() : 0;
}

bool ResearchPrintout::HasPage(int page)
{
    if (!m_frame || !m_frame->GetTcNote())
        return false;
    return HasLinesFor(page, NoteLineCount());
}

wxDC* ResearchPrintout::InitDC()
{
    return InitLines(m_font, 5, 0);
}

bool ResearchPrintout::OnPrintPage(int page)
{
    wxDC* dc = InitDC();
    if (!dc)
        return false;
    int y = StartPage(dc, page);
    if (page == 1)
        DrawResearchHeader(dc, y);
    dc->SetFont(m_font);
    DrawNote(dc, page, y);
    return true;
}

void ResearchPrintout::DrawResearchHeader(wxDC* dc, int& y)
{
    if (!m_frame)
        return;
    m_font.SetWeight(wxFONTWEIGHT_BOLD);
    dc->SetFont(m_font);
    const auto line = [&](const wxString& label, const wxString& value) {
        dc->DrawText(label, 40, y);
        dc->DrawText(value, 40 + Extent(dc, label).x, y);
    };
    line(L"Research n\u00b0 : ", m_frame->GetResearchIdStr());
    y += m_lineHeight;
    if (wxTextCtrl* nickname = m_frame->GetTcNickname())
        line("Nickname : ", nickname->GetValue());
    y += m_lineHeight;
    if (wxStaticText* client = m_frame->GetTxClient())
        line("Client : ", client->GetLabel());
    y += m_lineHeight;
    if (wxStaticText* date = m_frame->GetTxDate())
        line("Date : ", date->GetLabel());
    y += 2 * m_lineHeight;
    dc->DrawLine(40, y, std::max(0, LogicalWidthLess(80)) + 40, y);
    y += m_lineHeight;
    m_font.SetWeight(wxFONTWEIGHT_NORMAL);
}

void ResearchPrintout::DrawNote(wxDC* dc, int page, int& y)
{
    wxTextCtrl* note = m_frame ? m_frame->GetTcNote() : nullptr;
    if (!note)
        return;
    m_font.SetWeight(wxFONTWEIGHT_NORMAL);
    dc->SetFont(m_font);
    const int first = FirstLineOf(page);
    const int slots = LinesOn(page);
    const int count = note->GetNumberOfLines();
    for (int i = first; i < first + slots; ++i)
    {
        if (i < count)
            dc->DrawText(note->GetLineText(i), 40, y);
        y += m_lineHeight;
    }
    y += m_lineHeight;
}
