#include "till/TillForms.h"

#include "app/ZAVCalendarCtrl.h"
#include "app/ZAVTextCtrl.h"
#include "common/FormLayout.h"
#include "till/CartsListCtrl.h"
#include "till/TillIds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
// The widest amounts the till shows and takes: wide enough for these, a field never cuts one.
const char kWidestAmount[] = "-99999.99";
const char kWidestPercent[] = "100";
// Rows of the totals column sit closer than form rows, so that the till fits a small screen.
constexpr int kTotalsGap = 2;

// A right-aligned amount shown by the till, in the colour given (the text colour when none).
wxStaticText* AmountLabel(wxWindow* parent, wxWindowID id, const wxColour& colour = wxNullColour)
{
    auto* label = new wxStaticText(parent, id, "0.00", wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
    const wxSize text = label->GetTextExtent(kWidestAmount);
    label->SetMinSize(wxSize(std::max(80, text.x + 8), std::max(20, text.y + 4)));
    if (colour.IsOk())
        label->SetForegroundColour(colour);
    return label;
}

wxTextCtrl* Text(wxWindow* parent, wxWindowID id, int width, long style = 0)
{
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), style);
}

// A field with room for `widest` whole, never narrower than the form's width.
void RoomFor(wxTextCtrl* field, int width, const wxString& widest)
{
    const int room = field->GetSizeFromTextSize(field->GetTextExtent(widest)).x;
    field->SetInitialSize(wxSize(std::max(width, room), -1));
}

ZAVTextCtrl* Amount(wxWindow* parent, wxWindowID id, long style = 0)
{
    auto* amount = new ZAVTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(60, -1),
                                   wxTE_RIGHT | style);
    RoomFor(amount, 60, kWidestAmount);
    return amount;
}

wxTextCtrl* Percent(wxWindow* parent, wxWindowID id, long style = 0)
{
    wxTextCtrl* percent = Text(parent, id, 30, style);
    RoomFor(percent, 30, kWidestPercent);
    return percent;
}

void AddTotal(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* field)
{
    grid->Add(new wxStaticText(parent, wxID_STATIC, label), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FormLayout::kBorder);
    grid->Add(field, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, kTotalsGap);
}

void AddLine(wxFlexGridSizer* grid, wxWindow* parent)
{
    grid->Add(0, 0);
    grid->Add(new wxStaticLine(parent, ID_TILL_LINE, wxDefaultPosition, wxSize(75, -1)), 0,
              wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, kTotalsGap);
}
} // namespace

// Three columns side by side, so that the till fits a 1366x768 screen: the client and the
// address over each other, the cart with its buttons, and the totals; the buttons that end
// the sale below them all.
wxSizer* TransactionsDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);

    auto* people = new wxBoxSizer(wxVERTICAL);
    auto* clientBox = new wxStaticBoxSizer(wxVERTICAL, parent, "Client");
    wxFlexGridSizer* clientGrid = FormLayout::NewGrid();
    FormLayout::AddRow(clientGrid, parent, "Title", Text(parent, ID_TILL_TITLE, 80));
    FormLayout::AddRow(clientGrid, parent, "Name", Text(parent, ID_TILL_NAME, 300));
    clientBox->Add(clientGrid, 0, wxEXPAND);
    clientBox->Add(new wxButton(parent, ID_TILL_BT_CLIENT, "Choose client"), 0,
                   wxALIGN_RIGHT | wxALL, FormLayout::kBorder);
    people->Add(clientBox, 0, wxEXPAND | wxALL, FormLayout::kBorder);

    auto* addressBox = new wxStaticBoxSizer(wxVERTICAL, parent, "Address");
    wxFlexGridSizer* addressGrid = FormLayout::NewGrid();
    const struct
    {
        wxWindowID id;
        const char* label;
    } addressFields[] = {{ID_TILL_STREET1, "Street1"},   {ID_TILL_STREET2, "Street2"},
                         {ID_TILL_STREET3, "Street3"},   {ID_TILL_POSTCODE, "Postcode"},
                         {ID_TILL_PLACE, "Place"},       {ID_TILL_COUNTRY, "Country"}};
    for (const auto& field : addressFields)
        FormLayout::AddRow(addressGrid, parent, field.label, Text(parent, field.id, 180));
    addressBox->Add(addressGrid, 0, wxEXPAND);
    addressBox->Add(new wxButton(parent, ID_TILL_BT_ADDR, "Choose address"), 0,
                    wxALIGN_RIGHT | wxALL, FormLayout::kBorder);
    people->Add(addressBox, 0, wxEXPAND | wxALL, FormLayout::kBorder);
    columns->Add(people, 0, wxEXPAND);

    auto* cart = new wxBoxSizer(wxVERTICAL);
    cart->Add(new CartsListCtrl(parent, ID_TILL_BOOKS, wxDefaultPosition, wxSize(500, 250)), 1,
              wxEXPAND | wxALL, FormLayout::kBorder);
    auto* cartButtons = new wxBoxSizer(wxHORIZONTAL);
    cartButtons->Add(new wxButton(parent, ID_TILL_BT_ADDBOOK, "Add book"), 0, wxALL,
                     FormLayout::kBorder);
    cartButtons->Add(new wxButton(parent, ID_TILL_BT_RESERVE, "Books held"), 0, wxALL,
                     FormLayout::kBorder);
    cartButtons->Add(new wxButton(parent, ID_TILL_BT_DELBOOK, "Remove book"), 0, wxALL,
                     FormLayout::kBorder);
    cart->Add(cartButtons, 0);
    columns->Add(cart, 1, wxEXPAND);

    wxFlexGridSizer* totals = FormLayout::NewGrid();
    AddTotal(totals, parent, "Sub total", AmountLabel(parent, ID_TILL_SUBTOT1));
    AddLine(totals, parent);
    AddTotal(totals, parent, "VAT exempt", new wxCheckBox(parent, ID_TILL_NOVAT, ""));
    auto* discount = new wxBoxSizer(wxHORIZONTAL);
    auto* discountText = Percent(parent, ID_TILL_DISCOUNT);
    discountText->SetMaxLength(3);
    discount->Add(discountText);
    discount->Add(new wxStaticText(parent, wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
                  FormLayout::kBorder);
    totals->Add(new wxStaticText(parent, wxID_ANY, "Global discount"), 0,
                wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FormLayout::kBorder);
    totals->Add(discount, 0, wxALIGN_RIGHT | wxTOP | wxBOTTOM | wxRIGHT, kTotalsGap);
    AddTotal(totals, parent, "Sub total", AmountLabel(parent, ID_TILL_SUBTOT2));
    AddLine(totals, parent);
    AddTotal(totals, parent, "Postage and handling", Amount(parent, ID_TILL_POST));
    AddTotal(totals, parent, "Deposit paid", Amount(parent, ID_TILL_DEPPAID));
    AddTotal(totals, parent, "Gift token paid", Amount(parent, ID_TILL_GTPAID));
    AddLine(totals, parent);
    AddTotal(totals, parent, "Total", AmountLabel(parent, ID_TILL_TOT, wxColour(170, 0, 0)));
    AddLine(totals, parent);
    AddTotal(totals, parent, "Deposit reimbursed", Amount(parent, ID_TILL_DEPREMB));
    AddTotal(totals, parent, "Gift token reimbursed", Amount(parent, ID_TILL_GTREMB));
    AddTotal(totals, parent, "Cash", Amount(parent, ID_TILL_CASH));
    AddTotal(totals, parent, "Credit card", Amount(parent, ID_TILL_CCARD));
    AddTotal(totals, parent, "Debit card", Amount(parent, ID_TILL_DCARD));
    AddTotal(totals, parent, "Other", Amount(parent, ID_TILL_OTHER));
    AddLine(totals, parent);
    AddTotal(totals, parent, "Balance", AmountLabel(parent, ID_TILL_BALANCE, wxColour(0, 120, 0)));
    columns->Add(totals, 0, wxALL, FormLayout::kBorder);
    top->Add(columns, 1, wxEXPAND);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxButton(parent, ID_TILL_BT_INVOICE, "Invoice"), 0, wxALL, FormLayout::kBorder);
    bottom->AddStretchSpacer();
    bottom->Add(new wxButton(parent, FormLayout::kCancelId, "Delete"), 0, wxALL,
                FormLayout::kBorder);
    bottom->Add(new wxButton(parent, FormLayout::kOkId, "Save for later"), 0, wxALL,
                FormLayout::kBorder);
    bottom->AddStretchSpacer();
    bottom->Add(new wxStaticText(parent, wxID_ANY, "Print receipt"), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    auto* print = new wxCheckBox(parent, ID_TILL_PRINT, "");
    print->SetValue(true);
    bottom->Add(print, 0, wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    bottom->Add(new wxButton(parent, ID_TILL_BT_TILL, "Till sale"), 0, wxALL, FormLayout::kBorder);
    top->Add(bottom, 0, wxEXPAND);

    return FormLayout::Finish(parent, top, callFit, setSizer);
}

// Return in a field answers the dialog through the field's own Enter: a cashier presses it for
// every book, and GTK would otherwise show OK pressed for a quarter of a second before clicking.
wxSizer* TransactionBooksDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = FormLayout::NewGrid();
    FormLayout::AddRow(grid, parent, "ISBN", new wxStaticText(parent, ID_BOOK_ISBN, wxEmptyString));
    FormLayout::AddRow(grid, parent, "Title", new wxStaticText(parent, ID_BOOK_TITLE, wxEmptyString));
    grid->Add(new wxStaticText(parent, ID_BOOK_PRICE_LABEL, "Price"), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    grid->Add(Amount(parent, ID_BOOK_PRICE, wxTE_PROCESS_ENTER), 0, wxALL, FormLayout::kBorder);
    wxTextCtrl* quantity = Text(parent, ID_BOOK_QTY, 30, wxTE_PROCESS_ENTER);
    RoomFor(quantity, 30, "65535");
    FormLayout::AddRow(grid, parent, "Quantity", quantity);
    grid->Add(new wxStaticText(parent, ID_BOOK_DISCOUNT_LABEL, "Discount"), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    auto* discount = new wxBoxSizer(wxHORIZONTAL);
    discount->Add(Percent(parent, ID_BOOK_DISCOUNT, wxTE_PROCESS_ENTER));
    discount->Add(new wxStaticText(parent, ID_BOOK_PERCENT, "%"), 0,
                  wxALIGN_CENTER_VERTICAL | wxLEFT, FormLayout::kBorder);
    grid->Add(discount, 0, wxALL, FormLayout::kBorder);
    top->Add(grid, 0, wxEXPAND);
    top->Add(FormLayout::OkCancelRow(parent), 0, wxEXPAND);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* TransactionInvoiceDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = FormLayout::NewGrid();
    FormLayout::AddRow(grid, parent, wxString::FromUTF8("Invoice n°"),
                       Text(parent, ID_INVOICE_NUMBER, 120));
    top->Add(grid, 0, wxEXPAND);
    const wxString terms[] = {"By 15 days", "By 30 days"};
    top->Add(new wxRadioBox(parent, ID_INVOICE_TERM, "Payment due", wxDefaultPosition,
                            wxDefaultSize, WXSIZEOF(terms), terms, 1, wxRA_SPECIFY_COLS),
             0, wxEXPAND | wxALL, FormLayout::kBorder);
    top->Add(FormLayout::OkCancelRow(parent), 0, wxEXPAND);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* SalesDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* date = new wxBoxSizer(wxHORIZONTAL);
    date->Add(new wxStaticText(parent, wxID_ANY, "Date"), 0, wxALL, FormLayout::kBorder);
    date->Add(new ZAVCalendarCtrl(parent, ID_SALES_CALENDAR, wxDateTime::Today()),
              0, wxALL, FormLayout::kBorder);
    top->Add(date, 0);

    auto* values = new wxBoxSizer(wxHORIZONTAL);
    wxFlexGridSizer* amounts = FormLayout::NewGrid();
    FormLayout::AddRow(amounts, parent, "Cash", AmountLabel(parent, ID_SALES_CASH));
    FormLayout::AddRow(amounts, parent, "Credit card", AmountLabel(parent, ID_SALES_CC));
    FormLayout::AddRow(amounts, parent, "Debit card", AmountLabel(parent, ID_SALES_DC));
    FormLayout::AddRow(amounts, parent, "Other", AmountLabel(parent, ID_SALES_OTHER));
    amounts->Add(0, 0);
    amounts->Add(new wxStaticLine(parent, ID_TILL_LINE, wxDefaultPosition, wxSize(20, -1)), 0,
                 wxALIGN_RIGHT | wxALL, FormLayout::kBorder);
    FormLayout::AddRow(amounts, parent, "Total", AmountLabel(parent, ID_SALES_TOTAL));
    values->Add(amounts, 0, wxALL, FormLayout::kBorder);
    auto* vat = new wxBoxSizer(wxVERTICAL);
    vat->Add(new wxStaticText(parent, wxID_ANY, "VAT"), 0, wxALL, FormLayout::kBorder);
    vat->Add(new wxListBox(parent, ID_SALES_VAT, wxDefaultPosition, wxSize(180, 150), 0, nullptr,
                           wxLB_SINGLE),
             1, wxEXPAND | wxALL, FormLayout::kBorder);
    values->Add(vat, 1, wxEXPAND);
    top->Add(values, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(parent, FormLayout::kOkId, "OK"), 0, wxALL, FormLayout::kBorder);
    buttons->Add(new wxButton(parent, ID_SALES_PRINT, "Print"), 0, wxALL, FormLayout::kBorder);
    top->Add(buttons, 0, wxALIGN_CENTER);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}
