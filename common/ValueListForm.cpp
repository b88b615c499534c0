#include "common/ValueListForm.h"

#include "common/FormLayout.h"
#include "common/ValuesCtrls.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxFlexGridSizer* ValueListFunc(wxWindow* parent, wxWindowID listId, const wxSize& listSize,
                               bool callFit, bool setSizer)
{
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    grid->Add(new ValuesListBox(parent, listId, wxDefaultPosition, listSize, 0, nullptr,
                                wxLB_SINGLE, wxDefaultValidator, "listBox"),
              1, wxEXPAND | wxALL, FormLayout::kBorder);

    wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(parent, listId + 1, _("Add")), 0, wxALL, FormLayout::kBorder);
    buttons->Add(new wxButton(parent, listId + 2, _("Delete")), 0, wxALL, FormLayout::kBorder);
    buttons->Add(new wxButton(parent, listId + 3, _("Edit")), 0, wxALL, FormLayout::kBorder);
    buttons->Add(new wxButton(parent, FormLayout::kOkId, _("Close")), 0, wxALL, FormLayout::kBorder);
    grid->Add(buttons, 0, wxALL, FormLayout::kBorder);

    FormLayout::Finish(parent, grid, callFit, setSizer);
    return grid;
}
