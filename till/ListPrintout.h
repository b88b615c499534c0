#pragma once

#include "till/LinesPrintout.h"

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

private:
    void DrawHeading(wxDC* dc, int& y, int contentWidth);
    void DrawRows(wxDC* dc, int page, int& y, int contentWidth);

    wxFont m_listFont;
    ZAVListCtrl* m_list;
};
