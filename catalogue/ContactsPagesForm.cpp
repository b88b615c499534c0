#include "catalogue/ClientsListCtrl.h"
#include "catalogue/ContactsForms.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/SuppliersListCtrl.h"
#include "common/FormLayout.h"
#include "common/ValuesCtrls.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace
{
struct Field
{
    wxWindowID id;
    const char* label;
    int width;
};

// A search page: the "Search" box with its fields and the Reset and Search buttons, the
// list, and the row of page buttons.
wxSizer* SearchPage(wxWindow* parent, wxWindow* const* fields, const wxString* labels, size_t count,
                    wxWindowID resetId, wxWindowID searchId, wxWindow* list,
                    const wxWindowID* buttonIds, const wxString* buttonLabels, size_t buttonCount,
                    bool callFit, bool setSizer)
{
    wxFlexGridSizer* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    top->AddGrowableRow(1);

    wxStaticBoxSizer* search = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, _("Search")), wxHORIZONTAL);
    wxFlexGridSizer* grid = new wxFlexGridSizer(4, 0, 0);
    for (size_t i = 0; i < count; ++i)
        FormLayout::AddRow(grid, parent, labels[i], fields[i]);
    search->Add(grid, 0, wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    wxBoxSizer* searchButtons = new wxBoxSizer(wxVERTICAL);
    searchButtons->Add(new wxButton(parent, resetId, _("Reset")), 0, wxALL, FormLayout::kBorder);
    wxButton* searchButton = new wxButton(parent, searchId, _("Search"));
    searchButton->SetDefault();
    searchButtons->Add(searchButton, 0, wxALL, FormLayout::kBorder);
    search->Add(searchButtons, 0, wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    top->Add(search, 0, wxEXPAND | wxALL, FormLayout::kBorder);

    top->Add(list, 1, wxEXPAND | wxALL, FormLayout::kBorder);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (size_t i = 0; i < buttonCount; ++i)
        buttons->Add(new wxButton(parent, buttonIds[i], buttonLabels[i]), 0, wxALL, FormLayout::kBorder);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, FormLayout::kBorder);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxTextCtrl* SearchText(wxWindow* parent, wxWindowID id, int width)
{
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                          wxTE_PROCESS_ENTER);
}
} // namespace

wxSizer* ClientsPanelFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    using namespace ContactsIds;
    const Field texts[] = {{ClientLastName, "Last name", 200}, {ClientPhone, "Tel. n\u00b0", 150},
                           {ClientFirstName, "First name", 200}, {ClientEmail, "E-mail", 200},
                           {ClientCompany, "School / Company", 150}, {ClientPlace, "Place", 200},
                           {ClientNumber, "Client n\u00b0", 80}, {ClientPostcode, "Postcode", 80}};
    wxWindow* fields[WXSIZEOF(texts)];
    wxString labels[WXSIZEOF(texts)];
    for (size_t i = 0; i < WXSIZEOF(texts); ++i)
    {
        fields[i] = SearchText(parent, texts[i].id, texts[i].width);
        labels[i] = wxGetTranslation(wxString::FromUTF8(texts[i].label));
    }
    const wxWindowID buttons[] = {ClientNew, ClientDelete, FormLayout::kCancelId, ClientEdit};
    const wxString buttonLabels[] = {_("New"), _("Delete"), _("Cancel"), _("Edit")};
    return SearchPage(parent, fields, labels, WXSIZEOF(texts), ClientReset, ClientSearch,
                      new ClientsListCtrl(parent, ClientList, wxDefaultPosition, wxSize(700, 300)),
                      buttons, buttonLabels, WXSIZEOF(buttons), callFit, setSizer);
}

wxSizer* SuppliersPanelFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    using namespace ContactsIds;
    wxWindow* fields[] = {SearchText(parent, SupplierCompany, 150), SearchText(parent, SupplierPhone, 150),
                          SearchText(parent, SupplierNumber, 80), SearchText(parent, SupplierEmail, 200),
                          SearchText(parent, SupplierAccount, 80),
                          new ValuesComboBox(parent, SupplierCountry, wxEmptyString, wxDefaultPosition,
                                             wxSize(150, -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY)};
    const wxString labels[] = {_("Company"), wxString::FromUTF8("Tel. n\u00b0"),
                               wxString::FromUTF8("Supplier n\u00b0"), _("E-mail"),
                               wxString::FromUTF8("Account n\u00b0"), _("Country")};
    const wxWindowID buttons[] = {SupplierNew, SupplierDelete, FormLayout::kOkId};
    const wxString buttonLabels[] = {_("New"), _("Delete"), _("OK")};
    return SearchPage(parent, fields, labels, WXSIZEOF(fields), SupplierReset, SupplierSearch,
                      new SuppliersListCtrl(parent, SupplierList, wxDefaultPosition, wxSize(700, 300)),
                      buttons, buttonLabels, WXSIZEOF(buttons), callFit, setSizer);
}

wxSizer* ClientTypeFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    const wxString choices[] = {_("Individual client"), _("School / Company")};
    top->Add(new wxRadioBox(parent, ContactsIds::ClientType, _("Client type"), wxDefaultPosition,
                            wxDefaultSize, WXSIZEOF(choices), choices, 1, wxRA_SPECIFY_COLS),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, FormLayout::kBorder);
    top->Add(FormLayout::OkCancelRow(parent, _("OK"), wxString()), 0, wxALIGN_CENTER_HORIZONTAL | wxALL,
             FormLayout::kBorder);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}
