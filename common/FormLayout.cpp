#include "common/FormLayout.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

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

void FitOnScreen(wxTopLevelWindow* window, wxWindow* scrolled)
{
    const int display = wxDisplay::GetFromWindow(window);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    wxSize size = window->GetSize();
    const wxSize over(std::max(0, size.x - area.width), std::max(0, size.y - area.height));
    if (over.x > 0 || over.y > 0)
    {
        if (scrolled)
        {
            const wxSize content = scrolled->GetBestSize();
            scrolled->SetMinSize(wxSize(std::max(100, content.x - over.x), std::max(100, content.y - over.y)));
        }
        wxSize least = window->GetMinSize();
        if (least.x > area.width)
            least.x = area.width;
        if (least.y > area.height)
            least.y = area.height;
        window->SetMinSize(least);
        size.DecTo(area.GetSize());
        window->SetSize(size);
        window->Layout();
    }
    wxPoint position = window->GetPosition();
    position.x = std::max(area.x, std::min(position.x, area.GetRight() + 1 - size.x));
    position.y = std::max(area.y, std::min(position.y, area.GetBottom() + 1 - size.y));
    window->Move(position);
}
} // namespace FormLayout
