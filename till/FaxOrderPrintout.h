#pragma once

#include "till/LinesPrintout.h"

#include <wx/arrstr.h>

#include <vector>

class ArrayOfValueRows;
class PhonesListCtrl;

// A purchase order to fax to a supplier: date, addressee, subject, order reference and the
// supplier's phones, then one row per order line in the columns of the column table. Each
// line comes as its fields, so that a ";" inside a title cannot move the columns. It reads
// the column table, the lines and the phones list while printing and owns none of them.
class FaxOrderPrintout : public LinesPrintout
{
public:
    explicit FaxOrderPrintout(const wxString& title);

    // Each row: id the column width in percent of the line, label the heading.
    void SetListHeader(const ArrayOfValueRows* columns) { m_columns = columns; }
    void SetData(const std::vector<wxArrayString>* lines, int reference, const wxString& addressee,
                 const PhonesListCtrl* phones);

    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    wxDC* InitDC() override;

    // Each column's width on the page, once laid out.
    const std::vector<int>& GetColumnWidths() const { return m_widths; }

protected:
    // The ISBN, the quantity and the line reference take what their values need, whole; the
    // title takes the rest of the line (see ShareLine).
    void LayOut(wxDC* dc) override;

private:
    // A label in bold and its value right after it, cut to the line.
    void DrawLabelled(wxDC* dc, const wxString& label, const wxString& value, int y, int contentWidth);
    void DrawFaxHeader(wxDC* dc, int& y, int contentWidth);
    void DrawHeading(wxDC* dc, int& y, int contentWidth);
    void DrawRows(wxDC* dc, int page, int& y, int contentWidth);

    wxFont m_listFont;
    wxFont m_headerFont;
    wxFont m_phoneFont;
    const ArrayOfValueRows* m_columns = nullptr;
    const std::vector<wxArrayString>* m_lines = nullptr;
    int m_reference = 0;
    wxString m_addressee;
    const PhonesListCtrl* m_phones = nullptr;
    std::vector<int> m_widths;
    int m_gap = 0;
    bool m_laidOut = false;
};
