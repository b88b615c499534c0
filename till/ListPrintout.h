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

protected:
    // Gives each printed column its width on the page, once for the whole printout: a column
    // of codes, numbers or dates the width of its heading and of its widest value, whole; text
    // columns the room left, by the percents the list declared (not by what a narrow screen
    // left them), each at least its heading and the start of a title or a name.
    void LayOut(wxDC* dc) override;

private:
    void DrawHeading(wxDC* dc, int& y);
    void DrawRows(wxDC* dc, int page, int& y);
    // The widest text, in the DC's font, among the values of the rows the printout can hold.
    std::vector<int> WidestValues(wxDC* dc, const std::vector<bool>& whole) const;

    // Each printed column's width, and the line they fill.
    std::vector<int> m_widths;
    int m_contentWidth = 0;
    bool m_laidOut = false;

    wxFont m_listFont;
    ZAVListCtrl* m_list;
};
