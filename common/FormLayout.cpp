#include "common/FormLayout.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace FormLayout
{
wxFlexGridSizer* NewGrid(int columns)
{
    wxFlexGridSizer* grid = new wxFlexGridSizer(columns, 0, 0);
    grid->AddGrowableCol(columns - 1);
    return grid;
}

void AddRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* field)
{
    grid->Add(new wxStaticText(parent, wxID_STATIC, label), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    grid->Add(field, 0, wxEXPAND | wxALL, kBorder);
}

wxSizer* WithPlusButton(wxWindow* parent, wxWindow* field, wxWindowID buttonId)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(field, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxButton(parent, buttonId, "+", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
             0, wxALIGN_CENTER_VERTICAL | wxLEFT, kBorder);
    return row;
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
