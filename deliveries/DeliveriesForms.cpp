#include "deliveries/DeliveriesForms.h"

#include "app/MainFrameForms.h"
#include "app/ZAVTextCtrl.h"
#include "common/FormLayout.h"
#include "common/ValuesCtrls.h"
#include "deliveries/DeliveriesIds.h"
#include "deliveries/DeliveriesListCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <initializer_list>

namespace
{
const int kBorder = FormLayout::kBorder;

// A page's title with the separator line under it.
void AddTitle(wxWindow* parent, wxSizer* top, const wxString& title)
{
    top->Add(new wxStaticText(parent, wxID_STATIC, title), 0, wxALL, kBorder);
    top->Add(new wxStaticLine(parent, ID_CI_HEADER_LINE, wxDefaultPosition, wxSize(20, -1)), 0,
             wxEXPAND | wxALL, kBorder);
}

wxTextCtrl* Field(wxWindow* parent, wxWindowID id, int width)
{
    return FormLayout::TextField(parent, id, width);
}

wxStaticText* Value(wxWindow* parent, wxWindowID id, int width, const wxString& text = wxEmptyString)
{
    return new wxStaticText(parent, id, text, wxDefaultPosition, wxSize(width, -1));
}

wxRadioBox* Choice(wxWindow* parent, wxWindowID id, const wxString& label, const wxArrayString& choices)
{
    return new wxRadioBox(parent, id, label, wxDefaultPosition, wxDefaultSize, choices, 1, wxRA_SPECIFY_COLS);
}

wxArrayString Texts(std::initializer_list<const char*> texts)
{
    wxArrayString result;
    for (const char* text : texts)
        result.Add(text);
    return result;
}
wxSizer* RowFunc(wxWindow* parent, bool callFit, bool setSizer, bool withBitmap)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    if (withBitmap)
        top->Add(new wxStaticBitmap(parent, ID_CI4_ROW_BITMAP, MainFrameBitmaps(4)), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    top->Add(Field(parent, ID_CI4_ROW_QTY, 40), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    top->Add(new wxStaticText(parent, ID_CI4_ROW_ITEM, wxEmptyString, wxDefaultPosition,
                              wxSize(400, withBitmap ? 35 : 20)),
             0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}
} // namespace

wxSizer* CheckIn1PanelFunc(wxWindow* parent, bool callFit, bool setSizer, CheckInBlocks* blocks)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddTitle(parent, top, "Enter ISBN of the book");
    wxFlexGridSizer* grid = FormLayout::NewGrid();
    FormLayout::AddRow(grid, parent, "ISBN", Field(parent, ID_CI1_ISBN, 120));
    top->Add(grid, 0, wxEXPAND);

    auto* child = new wxBoxSizer(wxVERTICAL);
    auto* unordered = new wxBoxSizer(wxVERTICAL);
    unordered->Add(new wxStaticText(parent, wxID_STATIC, "This book has not been ordered\nIs it invoiced or not?"),
                   0, wxALL, kBorder);
    unordered->Add(Choice(parent, ID_CI1_UNORDERED, "Unordered book", Texts({"Not invoiced", "Invoiced"})), 0,
                   wxEXPAND | wxALL, kBorder);
    auto* treatment = new wxBoxSizer(wxVERTICAL);
    treatment->Add(new wxStaticText(parent, wxID_STATIC,
                                    "You may keep this book or refuse it and send it back\nWhat do you want to do?"),
                   0, wxALL, kBorder);
    treatment->Add(Choice(parent, ID_CI1_TREATMENT, "Treatment", Texts({"Accept book", "Refuse book"})), 0,
                   wxEXPAND | wxALL, kBorder);
    child->Add(unordered, 0, wxEXPAND);
    child->Add(treatment, 0, wxEXPAND);
    top->Add(child, 0, wxEXPAND);
    *blocks = {child, unordered, treatment, nullptr};
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* CheckIn2PanelFunc(wxWindow* parent, bool callFit, bool setSizer, CheckInBlocks* blocks)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddTitle(parent, top, "Book data");
    wxFlexGridSizer* grid = FormLayout::NewGrid();
    const char* const labels[] = {"ISBN",    "Title",   "Author", "Keyword", "Publisher",
                                  "Category", "Display category", "Binding", "Level", "Edition",
                                  "Volume",  "VAT",     "Preferred supplier"};
    int id = ID_CI2_ISBN;
    for (const char* label : labels)
        FormLayout::AddRow(grid, parent, label, Value(parent, id++, 300));
    top->Add(grid, 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(parent, ID_CI2_DETAILS, "Change book details"), 0, wxALL, kBorder);
    buttons->Add(new wxButton(parent, ID_CI2_RELOAD, "Reload values"), 0, wxALL, kBorder);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    top->Add(new wxStaticLine(parent, ID_CI_HEADER_LINE, wxDefaultPosition, wxSize(20, -1)), 0, wxEXPAND | wxALL,
             kBorder);

    wxFlexGridSizer* price = FormLayout::NewGrid(3);
    price->Add(new wxStaticText(parent, wxID_STATIC, "Price"), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    price->Add(new ZAVTextCtrl(parent, ID_CI2_PRICE, wxEmptyString, wxDefaultPosition, wxSize(60, -1)), 0, wxALL,
               kBorder);
    auto* asDefault = new wxCheckBox(parent, ID_CI2_DEFAULT, "Set as default");
    asDefault->SetValue(true);
    price->Add(asDefault, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    top->Add(price, 0, wxEXPAND);
    auto* quantity = new wxBoxSizer(wxHORIZONTAL);
    quantity->Add(new wxStaticText(parent, wxID_STATIC, "Quantity"), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    quantity->Add(Field(parent, ID_CI2_QTY, 40), 0, wxALL, kBorder);
    top->Add(quantity, 0, wxEXPAND);
    *blocks = {top, quantity, nullptr, nullptr};
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* CheckIn3PanelFunc(wxWindow* parent, bool callFit, bool setSizer, CheckInBlocks* blocks)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddTitle(parent, top, "Claim");
    wxFlexGridSizer* grid = FormLayout::NewGrid();
    FormLayout::AddRow(grid, parent, "ISBN", Value(parent, ID_CI3_ISBN, 300));
    FormLayout::AddRow(grid, parent, "Title", Field(parent, ID_CI3_TITLE, 250));
    FormLayout::AddRow(grid, parent, "Quantity", Field(parent, ID_CI3_QTY, 40));
    top->Add(grid, 0, wxEXPAND);
    top->Add(Choice(parent, ID_CI3_REASON, "Claim reason", Texts({"Unordered", "Damaged", "Missing"})), 0,
             wxEXPAND | wxALL, kBorder);
    auto* child = new wxBoxSizer(wxVERTICAL);
    auto* description = new wxBoxSizer(wxHORIZONTAL);
    description->Add(new wxStaticText(parent, wxID_STATIC, "Description"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                     kBorder);
    description->Add(Field(parent, ID_CI3_DESCRIPTION, 80), 1, wxALL, kBorder);
    child->Add(description, 0, wxEXPAND);
    top->Add(child, 0, wxEXPAND);
    *blocks = {child, description, nullptr, nullptr};
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* CheckIn4PanelFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(parent, ID_CI4_SELECT, "Select PO items"), 0, wxALL, kBorder);
    top->Add(new wxStaticLine(parent, ID_CI_HEADER_LINE, wxDefaultPosition, wxSize(20, -1)), 0, wxEXPAND | wxALL,
             kBorder);
    auto* rows = new wxScrolledWindow(parent, ID_CI4_ROWS, wxDefaultPosition, wxSize(450, 300),
                                      wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL);
    rows->SetScrollbars(10, 10, 30, 20);
    top->Add(rows, 1, wxEXPAND | wxALL, kBorder);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* CheckIn4RowPanelFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    return RowFunc(parent, callFit, setSizer, false);
}

wxSizer* CheckIn4RowPanel2Func(wxWindow* parent, bool callFit, bool setSizer)
{
    return RowFunc(parent, callFit, setSizer, true);
}

wxSizer* CheckIn5PanelFunc(wxWindow* parent, bool callFit, bool setSizer, CheckInBlocks* blocks)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddTitle(parent, top, "Label printing");
    // The order and the address side by side, so that the wizard fits a 768-pixel screen.
    auto* child = new wxBoxSizer(wxHORIZONTAL);
    auto* stock = new wxBoxSizer(wxVERTICAL);
    stock->Add(new wxStaticText(parent, wxID_STATIC, "Stock order"), 0, wxALL, kBorder);
    child->Add(stock, 0, wxEXPAND);

    auto* order = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = FormLayout::NewGrid();
    FormLayout::AddRow(grid, parent, L"CO n\u00b0", Value(parent, ID_CI5_COREF, kCheckIn5ValueWidth));
    FormLayout::AddRow(grid, parent, "Client", Value(parent, ID_CI5_CLIENT, kCheckIn5ValueWidth));
    FormLayout::AddRow(grid, parent, "Order treatment", Value(parent, ID_CI5_TREATMENT, kCheckIn5ValueWidth));
    order->Add(grid, 0, wxEXPAND);
    order->Add(Choice(parent, ID_CI5_LABEL, "Label type", Texts({"Client to collect", "To send or deliver"})), 0,
               wxEXPAND | wxALL, kBorder);
    order->Add(new wxButton(parent, ID_CI5_ORDER, "See order detail"), 0, wxALL, kBorder);
    child->Add(order, 0, wxEXPAND);

    auto* address = new wxBoxSizer(wxVERTICAL);
    address->Add(new wxStaticLine(parent, ID_CI_HEADER_LINE, wxDefaultPosition, wxSize(20, -1)), 0,
                 wxEXPAND | wxALL, kBorder);
    address->Add(Value(parent, ID_CI5_ADDRESS, 200), 0, wxALL, kBorder);
    wxFlexGridSizer* lines = FormLayout::NewGrid();
    const char* const labels[] = {"Street1", "Street2", "Street3", "Postcode", "Place", "Country"};
    int id = ID_CI5_STREET1;
    for (const char* label : labels)
        FormLayout::AddRow(lines, parent, label, Field(parent, id++, 180));
    address->Add(lines, 0, wxEXPAND);
    address->Add(new wxButton(parent, ID_CI5_CHOOSE_ADDRESS, "Choose address"), 0, wxALL, kBorder);
    child->Add(address, 0, wxEXPAND | wxLEFT, kBorder);
    top->Add(child, 0, wxEXPAND);

    wxFlexGridSizer* count = FormLayout::NewGrid();
    FormLayout::AddRow(count, parent, "Labels to print", Field(parent, ID_CI5_QTY, 30));
    top->Add(count, 0, wxEXPAND);
    top->Add(new wxCheckBox(parent, ID_CI5_DIALOG, "Show print dialog"), 0, wxALL, kBorder);
    *blocks = {child, stock, order, address};
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* DeliveriesDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* delivery = new wxStaticBoxSizer(wxVERTICAL, parent, "Delivery");
    wxFlexGridSizer* grid = FormLayout::NewGrid();
    auto* supplier = new ValuesComboBox(parent, ID_DLV_SUPPLIER, wxEmptyString, wxDefaultPosition, wxSize(250, -1), 0,
                                        nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    FormLayout::RoomForText(supplier, FormLayout::kLongestSupplier);
    FormLayout::AddRow(grid, parent, "Supplier", supplier);
    FormLayout::AddRow(grid, parent, L"Invoice n\u00b0", Field(parent, ID_DLV_INVOICE, 120));
    auto* date = new wxBoxSizer(wxHORIZONTAL);
    date->Add(Field(parent, ID_DLV_DAY, 20));
    date->Add(Field(parent, ID_DLV_MONTH, 20), 0, wxLEFT, kBorder);
    date->Add(Field(parent, ID_DLV_YEAR, 40), 0, wxLEFT, kBorder);
    grid->Add(new wxStaticText(parent, wxID_STATIC, "Invoice date"), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    grid->Add(date, 0, wxALL, kBorder);
    delivery->Add(grid, 0, wxEXPAND);
    delivery->Add(new wxStaticLine(parent, ID_CI_HEADER_LINE), 0, wxEXPAND | wxALL, kBorder);

    auto* counts = new wxFlexGridSizer(5, 0, 0);
    auto label = [&](const wxString& text) {
        counts->Add(new wxStaticText(parent, wxID_STATIC, text), 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    };
    auto shown = [&](wxWindowID id) {
        counts->Add(new wxStaticText(parent, id, wxEmptyString, wxDefaultPosition, wxSize(30, -1), wxALIGN_RIGHT), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    };
    label("Invoiced lines");
    counts->Add(Field(parent, ID_DLV_LINES, 40), 0, wxALL, kBorder);
    counts->AddSpacer(20);
    label("Delivered lines");
    shown(ID_DLV_CI_LINES);
    label("Invoiced quantity");
    counts->Add(Field(parent, ID_DLV_QTY, 40), 0, wxALL, kBorder);
    counts->AddSpacer(20);
    label("Delivered quantity");
    shown(ID_DLV_CI_QTY);
    counts->AddSpacer(20);
    counts->AddSpacer(20);
    counts->AddSpacer(20);
    label("Not invoiced");
    shown(ID_DLV_CI_NINV);
    delivery->Add(counts, 0, wxEXPAND);
    auto* bookButtons = new wxBoxSizer(wxHORIZONTAL);
    bookButtons->Add(new wxButton(parent, ID_DLV_ADD_BOOK, "Add book"), 0, wxALL, kBorder);
    bookButtons->Add(new wxButton(parent, ID_DLV_DELIVERED_BOOKS, "Delivered books"), 0, wxALL, kBorder);
    delivery->Add(bookButtons, 0, wxALIGN_CENTER_HORIZONTAL);
    top->Add(delivery, 0, wxEXPAND | wxALL, kBorder);

    auto* claims = new wxStaticBoxSizer(wxVERTICAL, parent, "Claims list");
    claims->Add(new ClaimsListCtrl(parent, ID_DLV_CLAIMS, wxDefaultPosition, wxSize(250, 120)), 1,
                wxEXPAND | wxALL, kBorder);
    claims->Add(new wxButton(parent, ID_DLV_ADD_CLAIM, "Add claim"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    top->Add(claims, 1, wxEXPAND | wxALL, kBorder);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(FormLayout::OkCancelRow(parent), 0);
    buttons->Add(new wxButton(parent, ID_DLV_COMPLETE, "Delivery complete"), 0, wxALL, kBorder);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* DeliveriesPanelFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    top->AddGrowableRow(1);
    auto* title = new wxBoxSizer(wxHORIZONTAL);
    title->Add(new wxStaticText(parent, 10000, "Deliveries not yet complete"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
               kBorder);
    top->Add(title, 0, wxALIGN_CENTER_HORIZONTAL);
    top->Add(new DeliveriesListCtrl(parent, ID_DLV_LIST, wxDefaultPosition, wxSize(600, 240),
                                    wxLC_REPORT | wxSUNKEN_BORDER),
             1, wxEXPAND | wxALL, kBorder);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}
