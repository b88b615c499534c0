#include "common/FormLayout.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace FormLayout
{
wxFlexGridSizer* NewGrid(int columns)
{
    wxFlexGridSizer* grid = new wxFlexGridSizer(columns, 0, 0);
    grid->AddGrowableCol(columns - 1);
    return grid;
}

void AddRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* field,
            wxWindowID labelId)
{
    grid->Add(new wxStaticText(parent, labelId, label), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    grid->Add(field, 0, wxEXPAND | wxALL, kBorder);
}

wxSizer* OkCancelRow(wxWindow* parent, const wxString& okLabel, const wxString& cancelLabel)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxButton* ok = new wxButton(parent, kOkId, okLabel);
    ok->SetDefault();
    row->Add(ok, 0, wxALL, kBorder);
    if (!cancelLabel.empty())
        row->Add(new wxButton(parent, kCancelId, cancelLabel), 0, wxALL, kBorder);
    return row;
}

wxTextCtrl* TextField(wxWindow* parent, wxWindowID id, int textWidth)
{
    wxTextCtrl* field = new wxTextCtrl(parent, id, wxEmptyString);
    field->SetInitialSize(wxSize(field->GetSizeFromTextSize(textWidth).x, -1));
    return field;
}

void GrowToContent(wxWindow* control)
{
    control->InvalidateBestSize();
    const wxSize fixed = control->GetMinSize();
    const wxSize best = control->GetBestSize();
    control->SetMinSize(wxSize(std::max(fixed.x, best.x), std::max(fixed.y, best.y)));
}

wxSizer* Finish(wxWindow* parent, wxSizer* top, bool callFit, bool setSizer)
{
    if (setSizer)
    {
        parent->SetSizer(top);
        if (callFit)
            top->SetSizeHints(parent);
    }
    return top;
}
} // namespace FormLayout
