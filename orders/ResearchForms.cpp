#include "orders/ResearchForms.h"

#include "common/FormLayout.h"
#include "orders/ResearchIds.h"
#include "orders/ResearchesListCtrl.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace ResearchIds;

wxSizer* ResearchFrameFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxFlexGridSizer* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    top->AddGrowableRow(1);

    wxFlexGridSizer* fields = FormLayout::NewGrid(2);
    const auto addRow = [&](const wxString& label, wxWindow* field) {
        fields->Add(new wxStaticText(parent, Label, label), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                    FormLayout::kBorder);
        fields->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    };
    addRow(_("Date"), new wxStaticText(parent, TxDate, wxEmptyString, wxDefaultPosition, wxSize(300, -1)));
    addRow(_("Client"), new wxStaticText(parent, TxClient, wxEmptyString, wxDefaultPosition, wxSize(300, -1)));
    addRow(_("Nickname"), new wxTextCtrl(parent, TcNickname, wxEmptyString, wxDefaultPosition, wxSize(500, -1)));
    top->Add(fields, 0, wxEXPAND | wxALL, FormLayout::kBorder);

    top->Add(new wxTextCtrl(parent, TcNote, wxEmptyString, wxDefaultPosition, wxSize(600, 450), wxTE_MULTILINE),
             1, wxEXPAND | wxALL, FormLayout::kBorder);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    wxButton* close = new wxButton(parent, FormLayout::kOkId, _("Close"));
    close->SetDefault();
    buttons->Add(close, 0, wxALL, FormLayout::kBorder);
    buttons->Add(new wxButton(parent, BtClient, _("Choose client"), wxDefaultPosition, wxSize(100, -1)), 0,
                 wxALL, FormLayout::kBorder);
    buttons->Add(new wxButton(parent, BtPrint, _("Print")), 0, wxALL, FormLayout::kBorder);
    wxButton* remove = new wxButton(parent, BtDelete, _("Delete research"));
    remove->Enable(false);
    buttons->Add(remove, 0, wxALL, FormLayout::kBorder);
    buttons->Add(new wxButton(parent, BtWebOrder, _("Open web order")), 0, wxALL, FormLayout::kBorder);
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, FormLayout::kBorder);

    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* ResearchesPanelFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxFlexGridSizer* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    top->AddGrowableRow(1);
    wxBoxSizer* heading = new wxBoxSizer(wxHORIZONTAL);
    heading->Add(new wxStaticText(parent, Label, _("Current researches")), 0, wxALIGN_CENTER | wxALL,
                 FormLayout::kBorder);
    top->Add(heading, 0, wxALIGN_CENTER | wxALL, 0);
    top->Add(new ResearchesListCtrl(parent, LcResearches, wxDefaultPosition, wxSize(600, 240)), 1,
             wxEXPAND | wxALL, FormLayout::kBorder);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* DisplayListDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    if (wxWindow* list = parent->FindWindow(LcHistory))
        top->Add(list, 1, wxEXPAND | wxALL, FormLayout::kBorder);

    wxFlexGridSizer* bottom = new wxFlexGridSizer(3, 0, 0);
    bottom->AddGrowableCol(1);
    bottom->Add(new wxButton(parent, FormLayout::kCancelId, _("Close")), 0, wxALIGN_CENTER | wxALL,
                FormLayout::kBorder);
    bottom->Add(200, 20, 0);

    wxBoxSizer* sums = new wxBoxSizer(wxHORIZONTAL);
    // The values keep their width, so the row does not jump when they are filled: as wide as
    // the largest sums of a history, a shop's years of sales.
    const auto value = [parent](wxWindowID id, const char* largest) {
        auto* text = new wxStaticText(parent, id, " ", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
        text->SetMinSize(wxSize(text->GetTextExtent(largest).x, -1));
        return text;
    };
    sums->Add(new wxStaticText(parent, TxQty, _("Quantity :")), 0, wxALIGN_CENTER_VERTICAL);
    sums->Add(value(TxQtyVal, "999999"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FormLayout::kBorder);
    sums->Add(10, 20, 0);
    sums->Add(new wxStaticText(parent, TxTot, _("Total price :")), 0, wxALIGN_CENTER_VERTICAL);
    sums->Add(value(TxTotVal, "9999999.99"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FormLayout::kBorder);
    sums->Add(FormLayout::kBorder, 20, 0);
    bottom->Add(sums, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(bottom, 0, wxEXPAND);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}
