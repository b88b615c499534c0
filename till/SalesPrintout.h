#pragma once

#include "till/ZAVPrintout.h"

class SalesDlg;

// One page: the day totals the day sales view shows.
class SalesPrintout : public ZAVPrintout
{
public:
    explicit SalesPrintout(const wxString& title);

    void SetData(SalesDlg* dlg) { m_dialog = dlg; }

    wxDC* InitDC() override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

private:
    void DrawSales(wxDC* dc, int y);
    wxString LabelText(int id, bool* exists = nullptr) const;

    wxFont m_font;
    SalesDlg* m_dialog = nullptr;
    int m_h = 0;
    int m_mWidth = 0;
};
