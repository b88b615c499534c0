#include "common/FormLayout.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>

namespace FormLayout
{
namespace
{
constexpr int kDecorationWidth = 8;
constexpr int kDecorationHeight = 32;
constexpr int kLeastScrolled = 100;
} // namespace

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

void LampFollowsRows(wxStaticBitmap* lamp, wxListCtrl* list)
{
    const wxBitmap lit = lamp->GetBitmap();
    const wxBitmap off(lit.ConvertToImage().ConvertToDisabled());
    bool shown = list->GetItemCount() > 0;
    lamp->SetBitmap(shown ? lit : off);
    // Lists reload from many places; the idle-time update sees every one of them.
    lamp->Bind(wxEVT_UPDATE_UI, [lamp, list, lit, off, shown](wxUpdateUIEvent&) mutable {
        const bool rows = list->GetItemCount() > 0;
        if (rows != shown)
        {
            shown = rows;
            lamp->SetBitmap(rows ? lit : off);
        }
    });
}

namespace
{
void KeepOnScreen(wxTopLevelWindow* window, wxWindow* scrolled)
{
    const int display = wxDisplay::GetFromWindow(window);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    // Room for the window manager's title bar and borders, which a window does not count in its
    // size before it has been shown once.
    const wxSize room(screen.width - kDecorationWidth, screen.height - kDecorationHeight);
    wxSize size = window->GetSize();
    const wxSize over(std::max(0, size.x - room.x), std::max(0, size.y - room.y));
    if (over.x > 0 || over.y > 0)
    {
        if (scrolled)
        {
            // The content scrolls now: it may show smaller than it is, and a vertical scroll
            // bar takes its width beside it.
            scrolled->SetMinSize(wxSize(kLeastScrolled, kLeastScrolled));
            if (over.y > 0 && !scrolled->HasScrollbar(wxVERTICAL))
                size.x += std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window));
        }
        wxSize least = window->GetMinSize();
        least.DecTo(room);
        window->SetMinSize(least);
        size.DecTo(room);
        window->SetSize(size);
        window->Layout();
    }
    wxPoint position = window->GetPosition();
    position.x = std::max(screen.x, std::min(position.x, screen.x + room.x - size.x));
    position.y = std::max(screen.y, std::min(position.y, screen.y + room.y - size.y));
    window->Move(position);
}
} // namespace

void FitOnScreen(wxTopLevelWindow* window, wxWindow* scrolled)
{
    KeepOnScreen(window, scrolled);
    if (window->IsShown())
        return;
    // A menu bar counts in a frame's size only once the frame shows: look again then.
    auto checked = std::make_shared<bool>(false);
    window->Bind(wxEVT_SHOW, [window, scrolled, checked](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown() || *checked)
            return;
        *checked = true;
        window->CallAfter([window, scrolled] { KeepOnScreen(window, scrolled); });
    });
}
} // namespace FormLayout
