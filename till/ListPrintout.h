#pragma once

#include "till/LinesPrintout.h"

#include <vector>

class ZAVListCtrl;

// Prints a list: the columns it marks for printing, its selected rows or all rows. It pulls
// everything from the list while printing, so the list must outlive the printout.
class ListPrintout : public LinesPrintout
{
public:
    ListPrintout(const wxString& title, ZAVListCtrl* list);

    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    wxDC* InitDC() override;

    // Each printed column's width on the page, once laid out.
    const std::vector<int>& GetColumnWidths() const { return m_widths; }

protected:
    // Gives each printed column its width on the page, once for the whole printout (see
    // ShareLine): a column of numbers or dates the width of its heading and of its widest
    // value; a column of codes what its widest value needs where the line has room; text
    // columns the room left, by the percents the list declared (not by what a narrow screen
    // left them), each at least its heading, its one-word values and the start of a title or a
    // name; a name keeps its first letters as long as a code beside it can go on over more
    // lines. A code wider than its column goes on over the next lines of its row, and the pages
    // are counted in lines. On a line too short for that, headings of several words take two
    // lines.
    void LayOut(wxDC* dc) override;

private:
    void DrawHeading(wxDC* dc, int& y);
    // The width a heading needs over two lines, broken between two of its words; the whole
    // heading's for one word.
    int OnTwoLines(wxDC* dc, const wxString& label);
    void DrawRows(wxDC* dc, int page, int& y);
    // The widest text, in the DC's font, among the values of the rows the printout can hold
    // (of the first pages' rows for a text column); *oneWord receives a text column's widest
    // value of one word, *usual a code column's widest value no wider than the longest its
    // list usually shows.
    std::vector<int> WidestValues(wxDC* dc, const std::vector<bool>& whole, std::vector<int>* oneWord,
                                  std::vector<int>* usual);
    // The pieces of a code, each as wide as fits the width, broken after a separator where
    // one falls in the line's second half.
    std::vector<wxString> CodeLines(wxDC* dc, const wxString& code, int width);
    // The lines each row takes and the first row of each page, once a code goes on over
    // more than one line.
    void CountLines(wxDC* dc);
    wxString CellText(long row, int column) const;

    // Each printed column's width, and the line they fill.
    std::vector<int> m_widths;
    std::vector<bool> m_code;
    int m_contentWidth = 0;
    int m_gap = 0;
    int m_headingLines = 1;
    bool m_laidOut = false;
    // Empty while every row takes one line; else the lines of each row printed, and the
    // index among them of each page's first.
    std::vector<int> m_rowLines;
    std::vector<int> m_pageFirst;

    wxFont m_listFont;
    ZAVListCtrl* m_list;
};
