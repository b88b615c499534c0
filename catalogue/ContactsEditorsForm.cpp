#include "app/MainFrameForms.h"
#include "catalogue/ContactsForms.h"
#include "catalogue/ContactsIds.h"
#include "common/AddressesListCtrl.h"
#include "common/FormLayout.h"
#include "common/PhonesListCtrl.h"
#include "common/ValuesCtrls.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrdersListCtrl.h"
#include "orders/ResearchesListCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <initializer_list>
#include <utility>

namespace
{
using namespace ContactsIds;

// Image indexes of MainFrameBitmaps.
enum Image
{
    Coins = 3,
    House = 7,
    Envelope = 8,
    Add = 10,
    Tick = 12
};

wxTextCtrl* Text(wxWindow* parent, wxWindowID id, int width, long style = 0, int height = -1)
{
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, height), style);
}

wxBitmapButton* ImageButton(wxWindow* parent, wxWindowID id, Image image)
{
    return new wxBitmapButton(parent, id, MainFrameBitmaps(image));
}

wxStaticText* Caption(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, ContactsIds::Label, text);
}

// Items side by side on one row, each centred vertically.
wxSizer* Row(std::initializer_list<wxWindow*> items)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* item : items)
        row->Add(item, 0, wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    return row;
}

// A block heading: the lamps, the title, and the block's buttons.
wxSizer* Heading(wxWindow* parent, const wxString& title, std::initializer_list<size_t> lamps,
                 std::initializer_list<std::pair<wxWindowID, Image>> buttons)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    for (size_t lamp : lamps)
        row->Add(new wxStaticBitmap(parent, Lamp, StatesBitmapsFunc(lamp)), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    row->Add(Caption(parent, title), 0, wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    for (const auto& button : buttons)
        row->Add(ImageButton(parent, button.first, button.second), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 FormLayout::kBorder);
    return row;
}

// An editor's list shares the window's width with the form beside it.
void AddBlock(wxSizer* column, wxSizer* heading, wxWindow* list)
{
    if (auto* shared = dynamic_cast<ZAVListCtrl*>(list))
        shared->TakeWhatTheFormLeaves();
    if (auto* rows = dynamic_cast<wxListCtrl*>(list))
        for (wxSizerItem* item : heading->GetChildren())
            if (auto* lamp = dynamic_cast<wxStaticBitmap*>(item->GetWindow()))
                FormLayout::LampFollowsRows(lamp, rows);
    column->Add(heading, 0, wxALL, 0);
    column->Add(list, 1, wxEXPAND | wxALL, FormLayout::kBorder);
}

wxComboBox* Combo(wxWindow* parent, wxWindowID id, int width, long style)
{
    return new wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), 0, nullptr, style);
}

// The note, the phones and the addresses, which both editors show alike.
void AddNotePhonesAddresses(wxWindow* parent, wxSizer* column, wxWindowID note, const wxSize& noteSize,
                            wxWindowID addPhone, wxWindowID phones, const wxSize& phonesSize,
                            wxWindowID addAddress, wxWindowID addresses)
{
    wxFlexGridSizer* noteRow = FormLayout::NewGrid();
    FormLayout::AddRow(noteRow, parent, _("Note"),
                       Text(parent, note, noteSize.x, wxTE_MULTILINE, noteSize.y));
    column->Add(noteRow, 0, wxEXPAND);
    AddBlock(column, Heading(parent, _("Phones"), {}, {{addPhone, Add}}),
             new PhonesListCtrl(parent, phones, wxDefaultPosition, phonesSize, wxLC_REPORT | wxSUNKEN_BORDER));
    AddBlock(column, Heading(parent, _("Addresses"), {}, {{addAddress, Add}}),
             new AddressesListCtrl(parent, addresses, wxDefaultPosition, wxSize(500, 120)));
}

wxMenuBar* FileMenuBar(std::initializer_list<std::pair<wxWindowID, const char*>> items, wxWindowID closeId)
{
    wxMenu* file = new wxMenu;
    for (const auto& item : items)
        file->Append(item.first, wxGetTranslation(item.second));
    file->AppendSeparator();
    file->Append(closeId, _("&Close\tCtrl-W"));
    wxMenuBar* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    return bar;
}
} // namespace

wxSizer* ClientDetailsPanelFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);

    wxFlexGridSizer* identity = FormLayout::NewGrid();
    FormLayout::AddRow(identity, parent, _("Title"), Combo(parent, Title, 100, wxCB_DROPDOWN));
    FormLayout::AddRow(identity, parent, _("Preferred Language"),
                       Combo(parent, Language, 150, wxCB_DROPDOWN | wxCB_READONLY));
    FormLayout::AddRow(identity, parent, _("Last name"), Text(parent, LastName, 250));
    FormLayout::AddRow(identity, parent, _("First name"), Text(parent, FirstName, 250));
    wxTextCtrl* company = Text(parent, CompanyName, 250);
    company->Disable();
    FormLayout::AddRow(identity, parent, _("School / Company"), company);
    wxTextCtrl* contact = Text(parent, ContactName, 250);
    contact->Disable();
    FormLayout::AddRow(identity, parent, _("Contact name"), contact);
    left->Add(identity, 0, wxEXPAND);

    wxTextCtrl* deposit = Text(parent, Deposit, 80);
    deposit->SetForegroundColour(*wxRED);
    left->Add(Row({Caption(parent, _("Deposit")), deposit, Caption(parent, _("Usual discount")),
                   Text(parent, Discount, 40), Caption(parent, "%"),
                   new wxCheckBox(parent, NoPublicity, _("No publicity"))}));
    left->Add(Row({Caption(parent, _("E-mail")), Text(parent, Email, 300), ImageButton(parent, EmailButton, Envelope)}));
    left->Add(Row({Caption(parent, _("Credit card")), Text(parent, CreditCard, 120), Caption(parent, _("Expiry date")),
                   Text(parent, CcMonth, 30), Caption(parent, "/"), Text(parent, CcYear, 30)}));
    left->Add(Row({Caption(parent, _("Amex")), Text(parent, Amex, 120), Caption(parent, _("Expiry date")),
                   Text(parent, AxMonth, 30), Caption(parent, "/"), Text(parent, AxYear, 30),
                   new wxButton(parent, ShowCards, _("Show numbers"))}));
    AddNotePhonesAddresses(parent, left, Note, wxSize(250, 80), AddPhone, Phones, wxSize(200, 80),
                           AddAddress, Addresses);
    top->Add(left, 0, wxALL, FormLayout::kBorder);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    AddBlock(right, Heading(parent, _("Books research pending"), {0}, {{AddResearch, Add}}),
             new ResearchesListCtrl(parent, Researches, wxDefaultPosition, wxSize(400, 150)));
    AddBlock(right, Heading(parent, _("Books not yet delivered"), {0, 1}, {}),
             new OrderItemsListCtrl(parent, OpenLines, _("the books not yet delivered"), wxDefaultPosition,
                                    wxSize(400, 150)));
    AddBlock(right, Heading(parent, _("Books held"), {2}, {{SaleReserve, Coins}, {AddReserve, Add}}),
             new OrderItemsListCtrl(parent, Reserves, _("the books held"), wxDefaultPosition, wxSize(400, 150)));
    top->Add(right, 1, wxEXPAND | wxALL, FormLayout::kBorder);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxSizer* SupplierDetailsPanelFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);

    wxFlexGridSizer* identity = FormLayout::NewGrid();
    FormLayout::AddRow(identity, parent, _("Company"), Text(parent, SCompany, 250));
    FormLayout::AddRow(identity, parent, _("Contact name"), Text(parent, SContactName, 250));
    wxSizer* account = Row({Text(parent, SAccount, 150), Caption(parent, _("Usual discount")),
                            Text(parent, SDiscount, 40), Caption(parent, "%")});
    identity->Add(Caption(parent, wxString::FromUTF8("Account n\u00b0")), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    identity->Add(account);
    FormLayout::AddRow(identity, parent, _("Payment method"),
                       new ValuesComboBox(parent, SPaymentMethod, wxEmptyString, wxDefaultPosition,
                                          wxSize(150, -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY));
    FormLayout::AddRow(identity, parent, _("Order method"),
                       Combo(parent, SOrderMethod, 150, wxCB_DROPDOWN | wxCB_READONLY));
    identity->Add(Caption(parent, _("Website")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
                  FormLayout::kBorder);
    identity->Add(Row({Text(parent, SWebsite, 300), ImageButton(parent, SWebsiteButton, House)}));
    identity->Add(Caption(parent, _("E-mail")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
                  FormLayout::kBorder);
    identity->Add(Row({Text(parent, SEmail, 300), ImageButton(parent, SEmailButton, Envelope)}));
    left->Add(identity, 0, wxEXPAND);
    AddNotePhonesAddresses(parent, left, SNote, wxSize(250, 140), SAddPhone, SPhones, wxSize(200, 140),
                           SAddAddress, SAddresses);
    top->Add(left, 0, wxALL, FormLayout::kBorder);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    AddBlock(right, Heading(parent, _("Client and stock orders pending"), {0}, {{SSendOrder, Tick}}),
             new OrderItemsListCtrl(parent, SPending, _("the books pending"), wxDefaultPosition, wxSize(400, 180)));
    AddBlock(right, Heading(parent, _("Puchase orders not yet delivered"), {1}, {}),
             new OrdersListCtrl(parent, SOrders, _("the orders"), wxDefaultPosition, wxSize(400, 180)));
    top->Add(right, 1, wxEXPAND | wxALL, FormLayout::kBorder);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxMenuBar* ClientFrameMenuBar()
{
    return FileMenuBar({{MenuClientSales, "&Sales history\tCtrl-S"}, {MenuClientOrders, "&Order history"}},
                       MenuClientClose);
}

wxMenuBar* SupplierFrameMenuBar()
{
    return FileMenuBar({{MenuSupplierOrders, "&Order history"}, {MenuSupplierDeliveries, "&Deliveries history"}},
                       MenuSupplierClose);
}
