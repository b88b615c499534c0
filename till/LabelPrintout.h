#pragma once

#include "till/ZAVPrintout.h"

class CheckInRow;

// One label on one page: 0 a stock label, 2 an address label, any other kind a
// client-collect label.
class LabelPrintout : public ZAVPrintout
{
public:
    explicit LabelPrintout(const wxString& title);

    // The record is read while printing, so it must outlive the printing.
    void SetData(const CheckInRow* row, int kind);

    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    wxDC* InitDC() override;

private:
    void DrawStockLabel(wxDC* dc, int headerBottom);
    void DrawCollectLabel(wxDC* dc);
    void DrawAddressLabel(wxDC* dc);
    void DrawCollectionCode(wxDC* dc);
    // Selects the label font at that size and measures "I" into m_letterWidth/m_lineHeight.
    void UseLabelFont(wxDC* dc, int points);

    int m_kind = 0;
    const CheckInRow* m_row = nullptr;
    wxFont m_labelFont;
    wxFont m_codeFont;
    int m_letterWidth = 0;
    int m_lineHeight = 0;
};
