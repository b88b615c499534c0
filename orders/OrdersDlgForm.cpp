// The form of the order dialog.
#include "orders/OrdersDlg.h"

#include "app/MainFrameForms.h"
#include "common/FormLayout.h"
#include "common/ValuesCtrls.h"
#include "orders/OrderItemsListCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxSizer* OrderDlgSecondSizer = nullptr;
wxSizer* OrderDlgOrderParameters = nullptr;
wxSizer* OrderDlgAddresses = nullptr;

namespace
{
using FormLayout::kBorder;

wxSizer* LeftColumn(wxWindow* parent)
{
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new OrderItemsListCtrl(parent, 10131, _("the order's lines"), wxDefaultPosition, wxSize(600, 400)), 1,
                wxEXPAND | wxALL, kBorder);

    wxBoxSizer* lineButtons = new wxBoxSizer(wxHORIZONTAL);
    lineButtons->Add(new wxButton(parent, 10132, "Add book"), 0, wxALL, kBorder);
    lineButtons->Add(new wxButton(parent, 10133, "Remove book"), 0, wxALL, kBorder);
    column->Add(lineButtons, 0, wxALIGN_LEFT);

    wxFlexGridSizer* totals = new wxFlexGridSizer(2, 0, 0);
    FormLayout::AddRow(totals, parent, "Number of Lines", new wxStaticText(parent, 10134, wxEmptyString));
    FormLayout::AddRow(totals, parent, "Quantity", new wxStaticText(parent, 10135, wxEmptyString));
    wxStaticText* total = new wxStaticText(parent, 10136, "0.00", wxDefaultPosition, wxSize(80, 20),
                                           wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    total->SetForegroundColour(*wxWHITE);
    total->SetBackgroundColour(*wxBLACK);
    totals->Add(new wxStaticText(parent, wxID_STATIC, "Total price"), 0,
                wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    totals->Add(total, 0, wxFIXED_MINSIZE | wxALL, kBorder);
    column->Add(totals, 0, wxALIGN_LEFT);
    return column;
}

wxFlexGridSizer* OrderParameters(wxWindow* parent)
{
    wxFlexGridSizer* grid = FormLayout::NewGrid(2);
    FormLayout::AddRow(grid, parent, "Date", new wxStaticText(parent, 10137, wxEmptyString));
    grid->Add(new wxStaticText(parent, 10138, "Client"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    grid->Add(new wxStaticText(parent, 10139, wxEmptyString), 0, wxEXPAND | wxALL, kBorder);
    FormLayout::AddRow(grid, parent, "Client order ref.",
                       new wxTextCtrl(parent, 10140, wxEmptyString, wxDefaultPosition, wxSize(150, -1)));

    wxBoxSizer* treatment = new wxBoxSizer(wxHORIZONTAL);
    treatment->Add(new ValuesComboBox(parent, 10141, wxEmptyString, wxDefaultPosition, wxSize(130, -1), 0, nullptr,
                                      wxCB_DROPDOWN | wxCB_READONLY),
                   0, wxALIGN_CENTER_VERTICAL);
    treatment->Add(new wxBitmapButton(parent, 10142, MainFrameBitmaps(0)), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
                   kBorder);
    grid->Add(new wxStaticText(parent, wxID_STATIC, "Order treatment"), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    grid->Add(treatment, 0, wxALL, kBorder);

    FormLayout::AddRow(grid, parent, "Note",
                       new wxTextCtrl(parent, 10143, wxEmptyString, wxDefaultPosition, wxSize(200, 60), wxTE_MULTILINE));
    grid->Add(new wxStaticText(parent, wxID_STATIC, "Addresses"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
              kBorder);
    grid->Add(new wxBitmapButton(parent, 10144, MainFrameBitmaps(1)), 0, wxALL, kBorder);
    return grid;
}

void AddAddressPart(wxSizer* block, wxWindow* parent, const wxString& label, wxWindowID textId,
                    wxWindowID buttonId)
{
    block->Add(new wxStaticLine(parent, wxID_ANY), 0, wxEXPAND | wxALL, kBorder);
    block->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALL, kBorder);
    block->Add(new wxStaticText(parent, textId, wxEmptyString, wxDefaultPosition, wxSize(-1, 70)), 0,
               wxEXPAND | wxALL, kBorder);
    block->Add(new wxButton(parent, buttonId, "Choose address"), 0, wxALL, kBorder);
}

wxSizer* Addresses(wxWindow* parent)
{
    wxBoxSizer* block = new wxBoxSizer(wxVERTICAL);
    AddAddressPart(block, parent, "Shipping address", 10145, 10146);
    AddAddressPart(block, parent, "Billing address (if different)", 10147, 10148);
    return block;
}

wxSizer* BottomRow(wxWindow* parent)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(parent, FormLayout::kCancelId, "Delete"), 0, wxALL, kBorder);
    row->Add(new wxButton(parent, 10149, "Choose client"), 0, wxALL, kBorder);
    row->Add(new wxButton(parent, FormLayout::kOkId, "Save for later"), 0, wxALL, kBorder);
    row->AddStretchSpacer(1);
    row->Add(new wxButton(parent, 10150, "Proceed"), 0, wxALL, kBorder);
    return row;
}
} // namespace

wxSizer* OrdersDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    OrderDlgOrderParameters = OrderParameters(parent);
    OrderDlgAddresses = Addresses(parent);
    OrderDlgSecondSizer = new wxBoxSizer(wxVERTICAL);
    OrderDlgSecondSizer->Add(OrderDlgOrderParameters, 0, wxEXPAND);
    OrderDlgSecondSizer->Add(OrderDlgAddresses, 0, wxEXPAND);

    wxBoxSizer* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(LeftColumn(parent), 1, wxEXPAND);
    columns->Add(OrderDlgSecondSizer, 0, wxEXPAND);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(columns, 1, wxEXPAND);
    top->Add(BottomRow(parent), 0, wxEXPAND);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}
