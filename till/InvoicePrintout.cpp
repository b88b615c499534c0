#include "till/InvoicePrintout.h"

#include "app/GB.h"
#include "data/TypedNumber.h"
#include "common/ValuesBox.h"
#include "till/CartsListCtrl.h"
#include "till/LineShares.h"
#include "till/TillIds.h"
#include "till/TransactionsDlg.h"

#include <wx/checkbox.h>
#include <wx/dc.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

InvoicePrintout::InvoicePrintout(const wxString& title, bool till)
    : ZAVPrintout(title),
      m_till(till),
      m_invoiceFont(wxFontInfo(till ? 7 : 10).Family(wxFONTFAMILY_SWISS))
{
}

bool InvoicePrintout::HasCart() const
{
    return m_dialog && m_dialog->GetCartList() && m_dialog->GetCartList()->GetCartRows();
}

void InvoicePrintout::Measure(wxDC* dc)
{
    dc->SetFont(m_invoiceFont);
    const wxSize letter = Extent(dc, "I");
    m_w = letter.x;
    m_h = letter.y > 0 ? letter.y : 1;
    m_contentWidth = LogicalWidthLess(80);
    m_contentHeight = LogicalHeightLess(80);
    m_cw = m_contentWidth - 40;
    m_a = m_cw * 60 / 100;
    m_l = m_cw * 45 / 100 + 60;
    m_v = m_cw * 85 / 100 + 60;
    m_r = m_contentWidth + 20;
    // The cart starts a blank line below the addressee, however many lines it takes: the
    // receipt's from line 12, the invoice's from line 8.
    int lines = 0;
    AddressBlock(dc, &lines);
    m_headerLines = m_till ? std::max(15, 13 + lines) : std::max(18, 10 + lines);
    m_rowsFirstPage = (m_contentHeight - (m_headerLines + 2) * m_h) / m_h - 1;
    m_rowsOtherPages = (m_contentHeight - 2 * m_h) / m_h - 1;
}

void InvoicePrintout::LayOutColumns(wxDC* dc)
{
    m_columnsLaidOut = true;
    m_columnWidths.clear();
    const CartsListCtrl* list = m_dialog ? m_dialog->GetCartList() : nullptr;
    if (!list)
        return;
    const ArrayOfValueRows& columns = list->GetPrintColumns();
    const size_t count = columns.GetCount();
    const long rows = list->GetCartRows() ? static_cast<long>(list->GetCartRows()->GetCount()) : 0;
    std::vector<ColumnNeed> needs(count);
    SetWeight(dc, false);
    const int gap = Extent(dc, "M").x;
    for (size_t c = 0; c < count; ++c)
    {
        ColumnNeed& need = needs[c];
        need.percent = columns[c].id;
        const ColumnHolds holds = list->GetColumnHolds(static_cast<int>(c));
        need.fit = holds == ColumnHolds::Text || holds == ColumnHolds::Title || holds == ColumnHolds::Name
                       ? CellFit::Text
                       : CellFit::Whole;
        if (holds == ColumnHolds::Title)
            need.least = Extent(dc, wxString(ZAVListCtrl::kTitleShownAtLeast) + wxString::FromUTF8("\xE2\x80\xA6")).x;
        // A number, or a text of one word, prints whole.
        for (long row = 0; row < rows; ++row)
        {
            const wxString value = list->OnGetItemText(row, static_cast<long>(c));
            if (need.fit == CellFit::Whole || value.Strip(wxString::both).Find(' ') == wxNOT_FOUND)
                need.floor = std::max(need.floor, Extent(dc, value).x);
        }
        need.least = std::max(need.least, need.floor) + gap;
        need.floor += gap;
    }
    // A heading ends one bold letter short of its column's edge.
    SetWeight(dc, true);
    const int boldGap = Extent(dc, "M").x;
    for (size_t c = 0; c < count; ++c)
    {
        const int heading = Extent(dc, columns[c].label).x + boldGap;
        needs[c].least = std::max(needs[c].least, heading);
        needs[c].heading = heading;
        needs[c].floor = needs[c].fit == CellFit::Whole ? needs[c].least : std::max(needs[c].floor, heading);
    }
    SetWeight(dc, false);
    m_columnWidths = ShareLine(needs, m_cw);
}

void InvoicePrintout::LayOut(wxDC* dc)
{
    Measure(dc);
    LayOutColumns(dc);
    m_pages.clear();
    if (!HasCart())
        return;
    m_endBlockLines = (m_till ? 9 : 5) + m_dialog->GetVatRates().GetRowCount();
    const int rows = static_cast<int>(m_dialog->GetCartList()->GetCartRows()->GetCount());
    // The page count comes from laying the pages out, so that every block that is drawn has
    // its page, whatever the paper.
    m_pages = LayoutInvoice(rows, m_rowsFirstPage, m_rowsOtherPages, m_endBlockLines);
}

bool InvoicePrintout::HasPage(int page)
{
    if (page <= 1)
        return true;
    return HasCart() && page <= static_cast<int>(m_pages.size());
}

void InvoicePrintout::CheckPosition(int page, bool* rowsHere, bool* subTotalHere,
                                    bool* totalHere) const
{
    *rowsHere = *subTotalHere = *totalHere = false;
    if (!HasCart() || page < 1 || page > static_cast<int>(m_pages.size()))
        return;
    const InvoicePage& p = m_pages[page - 1];
    *rowsHere = page == 1 || p.rowCount > 0;
    *subTotalHere = p.subTotal;
    *totalHere = p.total;
}

void InvoicePrintout::SetWeight(wxDC* dc, bool bold)
{
    m_invoiceFont.SetWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    dc->SetFont(m_invoiceFont);
}

wxString InvoicePrintout::FieldText(int id) const
{
    wxWindow* window = m_dialog ? m_dialog->FindWindow(id) : nullptr;
    // dynamic_cast, not wxDynamicCast: the macro casts down before it checks the kind of window.
    if (auto* text = dynamic_cast<wxTextCtrl*>(window))
        return text->GetValue();
    if (auto* label = dynamic_cast<wxStaticText*>(window))
        return label->GetLabel();
    return wxString();
}

Money InvoicePrintout::FieldAmount(int id) const
{
    // The till has checked what was typed before it prints; what it shows reads back exactly.
    MoneyLimits any = MoneyLimits::Column(14, 2, true);
    any.emptyIsZero = true;
    Money amount;
    ReadTypedMoney(FieldText(id), any, &amount, nullptr);
    return amount;
}

bool InvoicePrintout::ExemptTicked() const
{
    auto* box = m_dialog ? wxDynamicCast(m_dialog->FindWindow(ID_TILL_NOVAT), wxCheckBox) : nullptr;
    return box && box->GetValue();
}

int InvoicePrintout::GlobalDiscount() const
{
    WholeLimits percent = WholeLimits::Percent();
    percent.emptyIsZero = true;
    int discount = 0;
    ReadTypedWhole(FieldText(ID_TILL_DISCOUNT), percent, &discount, nullptr);
    return discount;
}

bool InvoicePrintout::OnPrintPage(int page)
{
    wxDC* dc = InitDC();
    if (!dc)
        return false;
    if (m_h == 0)
        Measure(dc);
    if (!m_columnsLaidOut)
        LayOutColumns(dc);
    dc->SetFont(m_invoiceFont);
    int y = 40;
    if (page == 1)
    {
        DrawHeader(dc);
        y = m_till ? DrawTillHeader(dc) : DrawInvoiceHeader(dc);
    }
    if (HasCart() && page >= 1 && page <= static_cast<int>(m_pages.size()))
    {
        const InvoicePage& content = m_pages[page - 1];
        bool rowsHere = false, subTotalHere = false, totalHere = false;
        CheckPosition(page, &rowsHere, &subTotalHere, &totalHere);
        if (rowsHere)
        {
            y = DrawRowHeader(dc, y);
            y = DrawRows(dc, y, content);
        }
        if (content.subTotal)
            y = DrawSubTotal(dc, y);
        if (content.total)
            y = DrawTotal(dc, y);
        if (content.endBlock)
            y = DrawEndBlock(dc, y);
    }
    else if (page == 1)
    {
        DrawRowHeader(dc, y);
    }
    DrawFooter(dc, page);
    return true;
}

wxString InvoicePrintout::Addressee() const
{
    const wxString title = FieldText(ID_TILL_TITLE);
    const wxString name = FieldText(ID_TILL_NAME);
    return title.empty() ? name : (name.empty() ? title : title + " " + name);
}

std::vector<ZAVPrintout::Placed> InvoicePrintout::AddressBlock(wxDC* dc, int* lines)
{
    const int right = 40 + m_contentWidth;
    if (m_till)
        return Flow(dc, {Addressee()}, m_a, right, m_w, lines);
    // Title and name, the streets, the postcode and the place, the country: each whole, going
    // on over the lines it needs.
    std::vector<Placed> block;
    int line = 0;
    int x = m_a;
    const auto add = [&](const std::vector<wxString>& runs, int from) {
        int taken = 0;
        for (Placed piece : Flow(dc, runs, from, right, m_w, &taken))
        {
            piece.line += line;
            block.push_back(piece);
        }
        line += taken;
        return taken;
    };
    const wxString title = FieldText(ID_TILL_TITLE);
    if (!FieldText(ID_TILL_NAME).empty())
        add({Addressee()}, m_a);
    else if (!title.empty())
    {
        // Without a name the address stands beside the title, where the title leaves it room.
        const int taken = add({title}, m_a);
        const int end = block.empty() ? m_a : block.back().x + Extent(dc, block.back().text).x;
        if (taken <= 1 && end + m_w <= m_a + (right - m_a) / 2)
        {
            x = end + m_w;
            line = 0;
        }
    }
    for (int id : {ID_TILL_STREET1, ID_TILL_STREET2, ID_TILL_STREET3})
        add({FieldText(id)}, x);
    // Without a place the country follows the postcode.
    const wxString place = FieldText(ID_TILL_PLACE);
    if (place.empty())
        add({FieldText(ID_TILL_POSTCODE), FieldText(ID_TILL_COUNTRY)}, x);
    else
    {
        add({FieldText(ID_TILL_POSTCODE), place}, x);
        add({FieldText(ID_TILL_COUNTRY)}, m_a);
    }
    *lines = 0;
    for (const Placed& piece : block)
        *lines = std::max(*lines, piece.line + 1);
    return block;
}

int InvoicePrintout::DrawTillHeader(wxDC* dc)
{
    SetWeight(dc, false);
    int y = 40 + 12 * m_h;
    // A name too long for the line goes on below it, beside the date, whole.
    int lines = 0;
    for (const Placed& piece : AddressBlock(dc, &lines))
        dc->DrawText(piece.text, piece.x, y + piece.line * m_h);
    const wxString label = wxString::FromUTF8("Client n° ");
    dc->DrawText(label, 40, y);
    dc->DrawText(wxString::Format("%05d", m_dialog ? m_dialog->GetClientId() : 0),
                 40 + Extent(dc, label).x, y);
    y += m_h;
    const wxDateTime date = m_dialog && m_dialog->GetSaleDate().IsValid() ? m_dialog->GetSaleDate()
                                                                          : wxDateTime::Now();
    dc->DrawText(date.Format("%a %d %B %Y"), 40, y);
    return 40 + m_headerLines * m_h;
}

int InvoicePrintout::DrawInvoiceHeader(wxDC* dc)
{
    SetWeight(dc, false);
    // The address block stays inside the page's right margin, every line of it whole; the
    // cart's heading band goes below its last line.
    int lines = 0;
    for (const Placed& piece : AddressBlock(dc, &lines))
        dc->DrawText(piece.text, piece.x, 40 + (8 + piece.line) * m_h);

    int y = 40 + 14 * m_h;
    const wxDateTime date = m_dialog && m_dialog->GetSaleDate().IsValid() ? m_dialog->GetSaleDate()
                                                                          : wxDateTime::Now();
    dc->DrawText(date.Format("%a %d %B %Y"), 40, y);
    y += m_h;
    const wxString client = wxString::FromUTF8("Client n° ");
    dc->DrawText(client, 40, y);
    dc->DrawText(wxString::Format("%05d", m_dialog ? m_dialog->GetClientId() : 0),
                 40 + Extent(dc, client).x, y);
    y += m_h;
    SetWeight(dc, true);
    const wxString invoice = wxString::FromUTF8("INVOICE N° ");
    dc->DrawText(invoice, 40, y);
    dc->DrawText(wxString::Format("%011lld", static_cast<long long>(m_dialog ? m_dialog->GetInvoiceNumber() : 0)),
                 40 + Extent(dc, invoice).x, y);
    SetWeight(dc, false);
    return 40 + m_headerLines * m_h;
}

void InvoicePrintout::DrawBand(wxDC* dc, int y)
{
    dc->SetBrush(*wxLIGHT_GREY_BRUSH);
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->DrawRectangle(40, y - 2, m_contentWidth, m_h + 4);
    dc->SetBrush(wxNullBrush);
    dc->SetPen(*wxBLACK_PEN);
}

void InvoicePrintout::DrawRule(wxDC* dc, int y)
{
    dc->SetPen(*wxBLACK_PEN);
    dc->DrawLine(40, y - 2, m_contentWidth + 40, y - 2);
}

int InvoicePrintout::DrawRowHeader(wxDC* dc, int y)
{
    SetWeight(dc, true);
    DrawBand(dc, y);
    if (m_dialog && m_dialog->GetCartList())
    {
        int x = 60;
        const ArrayOfValueRows& columns = m_dialog->GetCartList()->GetPrintColumns();
        const int gap = Extent(dc, "M").x;
        for (size_t c = 0; c < columns.GetCount() && c < m_columnWidths.size(); ++c)
        {
            const int width = m_columnWidths[c];
            if (c < 2)
                DrawString(dc, columns[c].label, x, y, width - gap);
            else
                DrawStringRight(dc, columns[c].label, x, y, width, true);
            x += width;
        }
    }
    SetWeight(dc, false);
    return y + 2 * m_h;
}

int InvoicePrintout::DrawRows(wxDC* dc, int y, const InvoicePage& page)
{
    SetWeight(dc, false);
    const CartsListCtrl* list = m_dialog->GetCartList();
    const ArrayOfValueRows& columns = list->GetPrintColumns();
    const int gap = Extent(dc, "M").x;
    for (int row = page.firstRow; row < page.firstRow + page.rowCount; ++row)
    {
        int x = 60;
        for (size_t c = 0; c < columns.GetCount() && c < m_columnWidths.size(); ++c)
        {
            const int width = m_columnWidths[c];
            const wxString text = list->OnGetItemText(row, static_cast<long>(c));
            if (c < 2)
                DrawString(dc, text, x, y, width - gap);
            else
                DrawStringRight(dc, text, x, y, width, false);
            x += width;
        }
        y += m_h;
    }
    return y;
}

void InvoicePrintout::LabelLeft(wxDC* dc, const wxString& text, int y)
{
    DrawString(dc, text, m_l, y, m_v - m_l);
}

void InvoicePrintout::LabelRight(wxDC* dc, const wxString& text, int y, bool amount)
{
    DrawStringRight(dc, text, m_l, y, m_v - m_l - (amount ? m_w : 0), false);
}

void InvoicePrintout::Value(wxDC* dc, const wxString& text, int y)
{
    DrawStringRight(dc, text, m_v, y, m_r - m_v - 2 * m_w, false);
}

int InvoicePrintout::DrawSubTotal(wxDC* dc, int y0)
{
    const Money sub1 = FieldAmount(ID_TILL_SUBTOT1);
    const Money sub2 = FieldAmount(ID_TILL_SUBTOT2);
    int y = y0 + m_h;
    DrawRule(dc, y);
    SetWeight(dc, true);
    LabelRight(dc, "Sub-Total:", y, false);
    Value(dc, sub1.Format2(), y);
    SetWeight(dc, false);

    y = y0 + 3 * m_h;
    const int discount = GlobalDiscount();
    ExactSum vat = m_dialog->GetCartList()->GetVatExempt(ExemptTicked());
    if (vat.IsZero())
    {
        LabelLeft(dc, "Not VAT exempt", y);
    }
    else
    {
        if (discount == 0)
        {
            vat = ExactSum();
            vat.Add(sub1 - sub2);
        }
        LabelLeft(dc, "VAT exempt", y);
        Value(dc, (-vat.Rounded(Money::Step::Cent)).Format2(), y);
    }
    y = y0 + 4 * m_h;
    LabelLeft(dc, "Discount", y);
    LabelRight(dc, wxString::Format("%d %%", discount), y, true);
    ExactSum discountAmount = vat;
    discountAmount.Add(sub2 - sub1);
    if (!discountAmount.IsZero())
        Value(dc, discountAmount.Rounded(Money::Step::Cent).Format2(), y);
    return y0 + INVOICE_SUBTOTAL_LINES * m_h;
}

int InvoicePrintout::DrawTotal(wxDC* dc, int y0)
{
    int y = y0 + m_h;
    DrawRule(dc, y);
    SetWeight(dc, true);
    LabelRight(dc, "Sub-Total:", y, false);
    Value(dc, FieldAmount(ID_TILL_SUBTOT2).Format2(), y);
    SetWeight(dc, false);

    struct AmountLine
    {
        int line;
        const char* label;
        int id;
        bool reimbursed;
    };
    const AmountLine lines[] = {
        {3, "Postage & handling", ID_TILL_POST, false},
        {4, "Deposit paid", ID_TILL_DEPPAID, false},
        {5, "Gift token paid", ID_TILL_GTPAID, false},
        {7, "Deposit reimbursed", ID_TILL_DEPREMB, true},
        {8, "Gift token reimbursed", ID_TILL_GTREMB, true},
    };
    for (const AmountLine& line : lines)
    {
        y = y0 + line.line * m_h;
        const Money amount = FieldAmount(line.id);
        LabelLeft(dc, line.label, y);
        LabelRight(dc, amount.Format2(), y, true);
        if (!amount.IsZero())
            Value(dc, (line.reimbursed ? -amount : amount).Format2(), y);
    }
    return y0 + INVOICE_TOTAL_LINES * m_h;
}

int InvoicePrintout::DrawEndBlock(wxDC* dc, int y0)
{
    const Money toPay =
        FieldAmount(ID_TILL_TOT) - FieldAmount(ID_TILL_DEPREMB) - FieldAmount(ID_TILL_GTREMB);
    int y = y0 + m_h;
    DrawBand(dc, y);
    SetWeight(dc, true);
    LabelRight(dc, "Total to pay:", y, false);
    Value(dc, toPay.Format2(), y);
    SetWeight(dc, false);
    if (!m_till)
    {
        y = y0 + 3 * m_h;
        LabelLeft(dc, "Payment due by:", y);
        Value(dc, m_dialog->GetDueDate().Format("%a %d %B %Y"), y);
        DrawVatLines(dc, y0 + 5 * m_h);
        return y0 + m_endBlockLines * m_h;
    }
    y = y0 + 3 * m_h;
    LabelLeft(dc, "Payment received:", y);
    const struct
    {
        const char* label;
        int id;
    } payments[] = {{"Cash", ID_TILL_CASH},
                    {"Credit card", ID_TILL_CCARD},
                    {"Debit card", ID_TILL_DCARD},
                    {"Other", ID_TILL_OTHER}};
    for (const auto& payment : payments)
    {
        LabelRight(dc, payment.label, y, false);
        Value(dc, FieldText(payment.id), y);
        y += m_h;
    }
    y = y0 + 8 * m_h;
    DrawBand(dc, y);
    SetWeight(dc, true);
    LabelRight(dc, "Balance", y, false);
    Value(dc, FieldText(ID_TILL_BALANCE), y);
    SetWeight(dc, false);
    DrawVatLines(dc, y0 + 10 * m_h);
    return y0 + m_endBlockLines * m_h;
}

void InvoicePrintout::DrawVatLines(wxDC* dc, int y)
{
    const bool exempt = ExemptTicked();
    const ValuesBox& rates = m_dialog->GetVatRates();
    for (int i = 0; i < rates.GetRowCount(); ++i)
    {
        const Rate rate = rates.GetItemRate(i);
        const Money total = m_dialog->GetCartList()->GetVatTotal(rate);
        // The VAT a VAT-included total holds: total × rate / (100 + rate), to the cent.
        const Money vat = exempt ? Money() : total.VatPart(rate, Money::Step::Cent);
        dc->DrawText(wxString::Format("Total VAT %s%% = %s", rate.ToText(), vat.Format2()),
                     40, y);
        y += m_h;
    }
}

void InvoicePrintout::DrawFooter(wxDC* dc, int page)
{
    const int y = m_contentHeight - m_h + 40;
    DrawStringRight(dc, wxString::Format("%d / %d", page, m_pageCount), 40, y, m_contentWidth,
                    false);
    if (page == m_pageCount)
    {
        dc->SetFont(m_baseFont);
        DrawStringCenter(dc, m_till ? GB::s_tillSaleFooter : GB::s_invoiceFooter, 40, y,
                         m_contentWidth, false);
        dc->SetFont(m_invoiceFont);
    }
}
