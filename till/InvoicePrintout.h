#pragma once

#include "data/Money.h"

#include "till/InvoiceLayout.h"
#include "till/ZAVPrintout.h"

#include <vector>

class TransactionsDlg;

// The till receipt (7-point, client name and payments) or the invoice (10-point, address,
// number and due date) of the cart the till shows. It prints what the till displays.
class InvoicePrintout : public ZAVPrintout
{
public:
    InvoicePrintout(const wxString& title, bool till);

    void SetData(TransactionsDlg* dlg) { m_dialog = dlg; }

    // The cart columns' widths on the page, once laid out.
    const std::vector<int>& GetColumnWidths() const { return m_columnWidths; }

    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    // What falls on a page: cart lines, sub-total block, total block.
    void CheckPosition(int page, bool* rowsHere, bool* subTotalHere, bool* totalHere) const;

private:
    void LayOut(wxDC* dc) override;
    bool HasCart() const;
    void Measure(wxDC* dc);
    // The cart columns' widths: the ISBN and the numbers as wide as their widest value and
    // heading, whole; the title the rest of the line (see ShareLine).
    void LayOutColumns(wxDC* dc);
    void SetWeight(wxDC* dc, bool bold);
    wxString FieldText(int id) const;
    // The title and the name, as one line to wrap.
    wxString Addressee() const;
    // The receipt's addressee, or the invoice's address block, laid out whole from its left
    // edge to the page's right margin; *lines receives the lines it takes.
    std::vector<Placed> AddressBlock(wxDC* dc, int* lines);
    Money FieldAmount(int id) const;
    bool ExemptTicked() const;
    int GlobalDiscount() const;

    int DrawTillHeader(wxDC* dc);
    int DrawInvoiceHeader(wxDC* dc);
    int DrawRowHeader(wxDC* dc, int y);
    int DrawRows(wxDC* dc, int y, const InvoicePage& page);
    int DrawSubTotal(wxDC* dc, int y0);
    int DrawTotal(wxDC* dc, int y0);
    int DrawEndBlock(wxDC* dc, int y0);
    void DrawVatLines(wxDC* dc, int y);
    void DrawBand(wxDC* dc, int y);
    void DrawRule(wxDC* dc, int y);
    void DrawFooter(wxDC* dc, int page);

    void LabelLeft(wxDC* dc, const wxString& text, int y);
    void LabelRight(wxDC* dc, const wxString& text, int y, bool amount);
    void Value(wxDC* dc, const wxString& text, int y);

    bool m_till;
    TransactionsDlg* m_dialog = nullptr;
    int m_endBlockLines = 0;
    wxFont m_invoiceFont;
    int m_h = 0;
    int m_w = 0;
    int m_headerLines = 0;
    int m_rowsFirstPage = 0;
    int m_rowsOtherPages = 0;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    int m_cw = 0;
    int m_a = 0;
    int m_l = 0;
    int m_v = 0;
    int m_r = 0;
    std::vector<InvoicePage> m_pages;
    std::vector<int> m_columnWidths;
    bool m_columnsLaidOut = false;
};
