#pragma once

#include <wx/font.h>
#include <wx/prntbase.h>

#include <memory>
#include <vector>

class wxDC;
class wxMemoryDC;

// Base of every printout. It lays pages out in logical units equal to screen pixels, so that
// one layout serves paper and preview, draws the page and label headers and clips text to
// columns.
class ZAVPrintout : public wxPrintout
{
public:
    explicit ZAVPrintout(const wxString& title);
    ~ZAVPrintout() override;

    // Measures the page and scales the device context for one page, its logical origin at the
    // paper's top left corner whatever margins the print dialog's page setup carried; null
    // without a context.
    virtual wxDC* InitDC();

    // Whether copies of it come out collated whatever the print dialog says: each copy of a
    // label's pages is one parcel's address.
    virtual bool CollatesCopies() const { return false; }

    // The toolkit's first steps. GTK's own printing fixes the number of pages from the first
    // GetPageInfo after the preparation and prints that many whatever HasPage says later, so
    // the pages are counted in the preparation, or at the first question once a device
    // context is there; until then the range offered is 1 to 1000.
    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    int GetPageCount() const { return m_pageCount; }

    // Logo and header lines at the top left of a page.
    void DrawHeader(wxDC* dc);
    // What a label keeps clear on every side: a label printer cannot print its paper's edges.
    static constexpr int kLabelMargin = 10;
    // Label logo and at most four label header lines, inside the label's margins; *position
    // receives the y below them.
    void DrawLabelHeader(wxDC* dc, int* position);
    // Left-aligned; a text wider than the column is cut at its end and ends with an ellipsis.
    void DrawString(wxDC* dc, wxString text, int x, int y, int width);
    // Left-aligned, the text as it fits the width: cut with an ellipsis where it is wider.
    wxString Fitted(wxDC* dc, const wxString& text, int width);
    // The text's extent in the DC's current font as it prints on paper. GTK's printing places
    // a text's letters on whole logical units (screen pixels): the digits of a collection
    // code's 6 pt bold print 8 % wider than their finer width, so a context finer than that
    // measures texts short. A context at one logical unit a pixel measures what is printed,
    // while a preview's small bitmap rounds every letter to its own few pixels: every printout
    // measures on that one context, so that the preview lays out what is printed.
    wxSize Extent(wxDC* dc, const wxString& text);
    // Right-aligned, ending one "M" short of the column's right edge; clipped as DrawString.
    void DrawStringRight(wxDC* dc, wxString text, int x, int y, int width, bool clip);
    void DrawStringCenter(wxDC* dc, wxString text, int x, int y, int width, bool clip);
    // Where a text goes when it is laid out whole: its line (from 0) and its left edge.
    struct Placed
    {
        wxString text;
        int x = 0;
        int line = 0;
    };
    // Lays runs of words (a title, then a name; a postcode, then a place) out whole from x to
    // right: the words of a run a space apart, a run `gap` after the one before it on the same
    // line, a line broken between words wherever the next does not fit, and a word wider than
    // a whole line broken inside it. Nothing is cut: every letter is placed, inside the
    // width. *lines receives the lines taken (0 for nothing).
    std::vector<Placed> Flow(wxDC* dc, const std::vector<wxString>& runs, int x, int right, int gap,
                             int* lines);
    // A word in pieces each as wide as fits the width, broken after a separator ("@.-_/" or
    // a space) where one falls in the piece's second half; the word alone when it fits, and
    // at least one letter a piece, so that every piece moves on.
    std::vector<wxString> Pieces(wxDC* dc, const wxString& word, int width);

protected:
    // Called with the measured context before the pages are counted, for a printout whose
    // HasPage needs the whole document laid out first.
    virtual void LayOut(wxDC* dc);

    // The logical page size less a margin on both sides: trunc(device size / scale - margin).
    int LogicalWidthLess(int margin) const;
    int LogicalHeightLess(int margin) const;
    // The logical page height, unrounded.
    float LogicalHeight() const;

    wxFont m_baseFont;
    float m_scale = 1.0f;
    float m_overallScale = 1.0f;
    int m_devWidth = 0;
    int m_devHeight = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_pageCount = 1;
    bool m_pageCountKnown = false;
    wxString m_currency;

private:
    std::unique_ptr<wxMemoryDC> m_measure;
    wxFont m_measureFont;

    // Measures the page and counts the pages HasPage admits, at most 1000.
    void CountPages();
};
