#pragma once

#include "till/ZAVPrintout.h"

#include <vector>

class CheckInRow;

// One label from a record: 0 a stock label, 2 an address label, any other kind a
// client-collect label. A client's name and address print whole: wrapped over the lines they
// need, in a smaller type where the label is too small for them, and on a further label only
// where even the smallest type does not hold them. Every line stays a margin clear of the
// label's edges, its top edge too.
class LabelPrintout : public ZAVPrintout
{
public:
    explicit LabelPrintout(const wxString& title);

    // The record is read while printing, so it must outlive the printing.
    void SetData(const CheckInRow* row, int kind);

    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    wxDC* InitDC() override;
    // An address over two labels printed twice comes out 1, 2, 1, 2: peeled in order, each
    // parcel gets a whole address.
    bool CollatesCopies() const override { return true; }

protected:
    void LayOut(wxDC* dc) override;

private:
    // A text of a client-collect or address label, in the label font at `points`, where it
    // prints: y from the top of the whole text, below the label's top margin, before it is
    // shared out over labels.
    struct Item
    {
        wxString text;
        int x = 0;
        int y = 0;
        int height = 0;
        int points = 9;
        int page = 1;
    };

    void DrawStockLabel(wxDC* dc, int headerBottom);
    // The client-collect or address label's texts at a type size; *bottom receives the
    // lowest edge they reach.
    std::vector<Item> CollectItems(wxDC* dc, int points, int* bottom);
    std::vector<Item> AddressItems(wxDC* dc, int points, int* bottom);
    // Places runs (see Flow) from x to the label's right margin, their first line at `top`,
    // in the current label font; answers the lines taken.
    int Place(wxDC* dc, std::vector<Item>& items, const std::vector<wxString>& runs, int x, int top);
    wxString CollectionCode() const;
    // Selects the label font at that size and measures "I" into m_letterWidth/m_lineHeight.
    void UseLabelFont(wxDC* dc, int points);

    int m_kind = 0;
    const CheckInRow* m_row = nullptr;
    wxFont m_labelFont;
    wxFont m_codeFont;
    int m_letterWidth = 0;
    int m_lineHeight = 0;
    // The client-collect or address label as laid out for the page size: its texts, its
    // collection code's lines at the foot of the last label, and the labels it takes.
    std::vector<Item> m_items;
    std::vector<wxString> m_codeLines;
    int m_labels = 1;
};
