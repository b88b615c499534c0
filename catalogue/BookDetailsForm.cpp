#include "catalogue/BooksForms.h"

#include "catalogue/BookBitmapPanel.h"
#include "catalogue/BooksIds.h"
#include "catalogue/BookauthorsListCtrl.h"
#include "common/FormLayout.h"
#include "common/ValuesCtrls.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrdersListCtrl.h"

#include <algorithm>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
using namespace BooksIds;

wxStaticText* Label(wxWindow* parent, const wxString& text, wxWindowID id = OtherLabel)
{
    return new wxStaticText(parent, id, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
}

void AddLabelled(wxFlexGridSizer* grid, wxWindow* parent, const wxString& text, wxWindowID labelId,
                 wxObject* field)
{
    grid->Add(Label(parent, text, labelId), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
              FormLayout::kBorder);
    if (wxSizer* sizer = dynamic_cast<wxSizer*>(field))
        grid->Add(sizer, 0, wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    else
        grid->Add(static_cast<wxWindow*>(field), 0, wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
}

wxTextCtrl* Text(wxWindow* parent, wxWindowID id, int width)
{
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1));
}

// The widest values a price, a stock and a shipping category show.
const char kWidestPrice[] = "99999.99";
const char kWidestStock[] = "65535";
const char kWidestShipping[] = "Parcel";

// A control never narrower than the form's width, and wide enough for `widest` whole.
template <class Control>
Control* RoomFor(Control* control, int width, const wxString& widest)
{
    const int room = control->GetSizeFromTextSize(control->GetTextExtent(widest)).x;
    control->SetInitialSize(wxSize(std::max(width, room), -1));
    return control;
}

wxTextCtrl* NumberText(wxWindow* parent, wxWindowID id, int width, const wxString& widest)
{
    return RoomFor(new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                                  wxTE_RIGHT),
                   width, widest);
}

ValuesComboBox* Picker(wxWindow* parent, wxWindowID id, int width, bool editable)
{
    return new ValuesComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), 0,
                              nullptr, editable ? wxCB_DROPDOWN : wxCB_DROPDOWN | wxCB_READONLY);
}

// Rates show both decimals ("2.40 *"): the combo is as wide as the widest rate needs.
ValuesComboBox* VatPicker(wxWindow* parent)
{
    ValuesComboBox* picker = Picker(parent, EdVat, 60, true);
    const int width = picker->GetSizeFromTextSize(picker->GetTextExtent("100.00 *").x).x;
    picker->SetMinSize(wxSize(std::max(60, width), -1));
    return picker;
}

// A row of controls, each followed by a small gap.
wxBoxSizer* Row(std::initializer_list<wxWindow*> windows)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* window : windows)
        row->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FormLayout::kBorder);
    return row;
}

// A check box that carries its own label, on its left as the form's labels are. A box without a
// label keeps GTK's label hidden inside it, and each step of the wheel over the scrolled form
// then moves that hidden label, which GTK reports on the console.
wxCheckBox* LabelledBox(wxWindow* parent, wxWindowID id, const wxString& label)
{
    return new wxCheckBox(parent, id, label, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
}

wxBitmapButton* Plus(wxWindow* parent, wxWindowID id)
{
    return new wxBitmapButton(parent, id, BooksBitmaps(0));
}

// A heading whose bullet is lit while its list has rows, then the list.
void AddList(wxWindow* parent, wxSizer* column, size_t bullet, const wxString& heading, wxListCtrl* list)
{
    // The list shares the window's width with the form beside it.
    if (auto* shared = dynamic_cast<ZAVListCtrl*>(list))
        shared->TakeWhatTheFormLeaves();
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    auto* lamp = new wxStaticBitmap(parent, EdBullet, BooksBitmapsFunc(bullet));
    FormLayout::LampFollowsRows(lamp, list);
    row->Add(lamp, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FormLayout::kBorder);
    row->Add(new wxStaticText(parent, OtherLabel, heading), 0, wxALIGN_CENTER_VERTICAL);
    column->Add(row, 0, wxLEFT | wxRIGHT | wxTOP, FormLayout::kBorder);
    column->Add(list, 1, wxEXPAND | wxALL, FormLayout::kBorder);
}
} // namespace

wxSizer* BookDetailsPanelFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);

    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 0, 0);
    AddLabelled(grid, parent, _("Title"), CategoryLabel, Text(parent, EdTitle, 300));
    AddLabelled(grid, parent, _("Keywords"), AuthorLabel, Text(parent, EdKeyword, 300));
    AddLabelled(grid, parent, _("Publisher"), OtherLabel,
                Row({Picker(parent, EdPublisher, 220, true), Plus(parent, AddPublisher)}));
    AddLabelled(grid, parent, _("Category"), BindingLabel,
                Row({Picker(parent, EdCategory, 220, false), Plus(parent, AddCategory)}));
    AddLabelled(grid, parent, _("Display category"), EdDisplayCatLabel,
                Row({Picker(parent, EdDisplayCat, 220, false), Plus(parent, AddDisplayCat)}));
    AddLabelled(grid, parent, _("Binding"), EdBindingLabel,
                Row({Picker(parent, EdBinding, 220, false), Plus(parent, AddBinding)}));
    AddLabelled(grid, parent, _("Level"), OtherLabel, Text(parent, EdLevel, 200));
    AddLabelled(grid, parent, _("Edition"), OtherLabel,
                Row({Text(parent, EdEdition, 120), Label(parent, _("Volume")), Text(parent, EdVolume, 80)}));
    AddLabelled(grid, parent, _("Price (Frs)"), OtherLabel,
                Row({NumberText(parent, EdPrice, 50, kWidestPrice), Label(parent, _("VAT"), EdVatLabel),
                     VatPicker(parent), Plus(parent, AddVat)}));
    AddLabelled(grid, parent, _("In stock"), OtherLabel, NumberText(parent, EdStock, 30, kWidestStock));
    AddLabelled(grid, parent, _("Preferred supplier"), EdBindingLabel, Picker(parent, EdSupplier, 300, true));
    AddLabelled(grid, parent, _("Shipping category"), OtherLabel,
                Row({RoomFor(new wxComboBox(parent, EdShip, wxEmptyString, wxDefaultPosition, wxSize(80, -1),
                                            0, nullptr, wxCB_DROPDOWN),
                             80, kWidestShipping),
                     LabelledBox(parent, EdHide, _("Invisible on website")),
                     LabelledBox(parent, EdToppick, _("Toppick"))}));
    left->Add(grid, 0, wxALL, FormLayout::kBorder);

    left->Add(Row({Label(parent, _("Authors")), new wxBitmapButton(parent, AddAuthor, BooksBitmaps(2))}), 0,
              wxLEFT | wxRIGHT, FormLayout::kBorder);
    left->Add(new BookauthorsListCtrl(parent, EdAuthors, wxDefaultPosition, wxSize(400, 100)), 0,
              wxEXPAND | wxALL, FormLayout::kBorder);
    left->Add(Label(parent, _("Note")), 0, wxLEFT | wxRIGHT, FormLayout::kBorder);
    wxBoxSizer* noteRow = new wxBoxSizer(wxHORIZONTAL);
    noteRow->Add(new wxTextCtrl(parent, EdNote, wxEmptyString, wxDefaultPosition, wxSize(250, 100),
                                wxTE_MULTILINE),
                 1, wxEXPAND | wxRIGHT, FormLayout::kBorder);
    noteRow->Add(new BookBitmapPanel(parent, EdCover, wxDefaultPosition, wxSize(100, 100), 0), 0);
    left->Add(noteRow, 0, wxEXPAND | wxALL, FormLayout::kBorder);
    top->Add(left, 0, wxALL, 0);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    AddList(parent, right, 0, _("Client and stock book orders pending"),
            new OrderItemsListCtrl(parent, EdOrdersPending, _("the books pending"), wxDefaultPosition,
                                   wxSize(400, 150)));
    AddList(parent, right, 1, _("Purchase orders not yet complete"),
            new OrdersListCtrl(parent, EdOrders, _("the purchase orders"), wxDefaultPosition, wxSize(400, 150)));
    AddList(parent, right, 2, _("Books held"),
            new OrderItemsListCtrl(parent, EdHeldItems, _("the books held"), wxDefaultPosition, wxSize(400, 150)));
    top->Add(right, 1, wxEXPAND | wxALL, 0);

    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxMenuBar* BookFrameMenuBar()
{
    wxMenu* file = new wxMenu;
    file->Append(MenuPrintLabel, _("Print &label"));
    file->AppendSeparator();
    file->Append(MenuSalesHistory, _("&Sales history\tCtrl-S"));
    file->Append(MenuClientOrdersHistory, _("&Client orders history"));
    file->Append(MenuPurchaseOrdersHistory, _("&Purchase orders history"));
    file->Append(MenuDeliveriesHistory, _("&Deliveries history"));
    file->AppendSeparator();
    file->Append(MenuClose, _("&Close\tCtrl-W"));
    wxMenuBar* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    return bar;
}
