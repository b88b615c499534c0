#pragma once

#include "till/LinesPrintout.h"

class ResearchFrame;

// One research: its number, nickname, client and date, then the lines of its note. It reads
// the editor while printing, so the editor must outlive the printout.
class ResearchPrintout : public LinesPrintout
{
public:
    explicit ResearchPrintout(const wxString& title);

    void SetData(ResearchFrame* frame) { m_frame = frame; }

    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    wxDC* InitDC() override;

private:
    void DrawResearchHeader(wxDC* dc, int& y);
    void DrawNote(wxDC* dc, int page, int& y);
    int NoteLineCount() const;

    wxFont m_font;
    ResearchFrame* m_frame = nullptr;
};
