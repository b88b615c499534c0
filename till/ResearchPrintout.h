#pragma once

#include "till/ZAVPrintout.h"

class ResearchFrame;

// One research: its number, nickname, client and date, then the lines of its note. It reads
// the editor while printing, so the editor must outlive the printout.
class ResearchPrintout : public ZAVPrintout
{
public:
    explicit ResearchPrintout(const wxString& title);

    void SetData(ResearchFrame* frame) { m_frame = frame; }

    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    wxDC* InitDC() override;

private:
    void DrawResearchHeader(wxDC* dc, int& y);
    void DrawNote(wxDC* dc, int page, int& y);
    int NoteLineCount() const;

    wxFont m_font;
    ResearchFrame* m_frame = nullptr;
    int m_rowsFirstPage = 0;
    int m_rowsOtherPages = 0;
    int m_lineHeight = 0;
    int m_letterWidth = 0;
};
