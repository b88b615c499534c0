#include "catalogue/BooksForms.h"

#include "catalogue/BooksIds.h"
#include "catalogue/BooksListCtrl.h"
#include "common/FormLayout.h"
#include "common/ValuesCtrls.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
void AddLabel(wxWindow* parent, wxFlexGridSizer* grid, wxWindowID id, const wxString& label)
{
    grid->Add(new wxStaticText(parent, id, label, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
              0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
}

void AddField(wxFlexGridSizer* grid, wxWindow* field)
{
    grid->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
}

// Enter in a search field runs the search, as the Search button does.
wxTextCtrl* NewText(wxWindow* parent, wxWindowID id, int width)
{
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                          wxTE_PROCESS_ENTER);
}

ValuesComboBox* NewChoice(wxWindow* parent, wxWindowID id)
{
    return new ValuesComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                              nullptr, wxCB_DROPDOWN);
}
} // namespace

wxSizer* BooksPanelFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    using namespace BooksIds;
    wxFlexGridSizer* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    top->AddGrowableRow(1);

    wxStaticBoxSizer* search = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, _("Search")), wxHORIZONTAL);
    wxFlexGridSizer* grid = new wxFlexGridSizer(4, 0, 0);
    AddLabel(parent, grid, IsbnLabel, _("ISBN"));
    AddField(grid, NewText(parent, Isbn, 120));
    AddLabel(parent, grid, CategoryLabel, _("Category"));
    AddField(grid, NewChoice(parent, Category));
    AddLabel(parent, grid, TitleLabel, _("Title"));
    AddField(grid, NewText(parent, Title, 200));
    AddLabel(parent, grid, OtherLabel, _("Display category"));
    AddField(grid, NewChoice(parent, DisplayCategory));
    AddLabel(parent, grid, AuthorLabel, _("Author"));
    AddField(grid, NewText(parent, Author, 200));
    AddLabel(parent, grid, BindingLabel, _("Binding"));
    AddField(grid, NewChoice(parent, Binding));
    AddLabel(parent, grid, OtherLabel, _("Keyword"));
    AddField(grid, NewText(parent, Keyword, 200));
    AddLabel(parent, grid, OtherLabel, _("Level"));
    AddField(grid, NewText(parent, Level, 200));
    search->Add(grid, 0, wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);

    wxBoxSizer* searchButtons = new wxBoxSizer(wxVERTICAL);
    searchButtons->Add(new wxButton(parent, Reset, _("Reset")), 0, wxALL, FormLayout::kBorder);
    wxButton* searchButton = new wxButton(parent, Search, _("Search"));
    searchButton->SetDefault();
    searchButtons->Add(searchButton, 0, wxALL, FormLayout::kBorder);
    search->Add(searchButtons, 0, wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    top->Add(search, 0, wxEXPAND | wxALL, FormLayout::kBorder);

    top->Add(new BooksListCtrl(parent, List, wxDefaultPosition, wxSize(700, 300)), 1,
             wxEXPAND | wxALL, FormLayout::kBorder);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(parent, New, _("New")), 0, wxALL, FormLayout::kBorder);
    buttons->Add(new wxButton(parent, Delete, _("Delete")), 0, wxALL, FormLayout::kBorder);
    buttons->Add(new wxButton(parent, Order, _("Order")), 0, wxALL, FormLayout::kBorder);
    buttons->Add(new wxButton(parent, FormLayout::kOkId, _("OK")), 0, wxALL, FormLayout::kBorder);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, FormLayout::kBorder);

    return FormLayout::Finish(parent, top, callFit, setSizer);
}
