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
// What a title bar holds beside the title: the window menu and the three window buttons.
constexpr int kTitleBarButtons = 110;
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
        {
            top->SetSizeHints(parent);
            if (auto* window = dynamic_cast<wxTopLevelWindow*>(parent))
                RoomForTitle(window);
        }
    }
    return top;
}

void RoomForTitle(wxTopLevelWindow* window)
{
    wxFont bold = window->GetFont();
    bold.MakeBold();
    int width = 0;
    int height = 0;
    window->GetTextExtent(window->GetTitle(), &width, &height, nullptr, nullptr, &bold);
    const int need = width + kTitleBarButtons;
    wxSize least = window->GetMinSize();
    if (least.x >= need)
        return;
    least.x = need;
    window->SetMinSize(least);
    if (window->GetSize().x < need)
        window->SetSize(need, window->GetSize().y);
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
// The room a window may take on a screen, its title bar and borders included: a window does
// not count them in its size before it has been shown once. Centred by its opener, which does
// not count them either, it keeps its title bar on the screen with room for one more above.
wxSize Room(const wxRect& screen)
{
    return wxSize(screen.width - 2 * kDecorationWidth, screen.height - 2 * kDecorationHeight);
}

void KeepOnScreen(wxTopLevelWindow* window)
{
    const int display = wxDisplay::GetFromWindow(window);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const wxSize room = Room(screen);
    wxSize size = window->GetSize();
    if (size.x > room.x || size.y > room.y)
    {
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
    if (scrolled)
    {
        // The scrolled content gets at most what the screen leaves beside the rest of the
        // window, and the window is fitted again around it: a window made smaller after its
        // fitting keeps, once shown, the size its content asked for.
        const int display = wxDisplay::GetFromWindow(window);
        const wxSize room = Room(wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea());
        const wxSize content = scrolled->GetBestSize();
        // The window's bars and borders, and what its sizer holds beside the content.
        wxSize rest = window->GetSize() - window->GetClientSize();
        if (wxSizer* sizer = window->GetSizer())
            rest += sizer->GetMinSize() - content;
        const wxSize most(room.x - rest.x, room.y - rest.y);
        if (content.x > most.x || content.y > most.y)
        {
            const int bar = content.y > most.y ? std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window)) : 0;
            const wxSize shown(std::min(content.x + bar, most.x), std::min(content.y, most.y));
            scrolled->SetMinSize(shown);
            scrolled->SetInitialSize(shown);
            window->SetMinSize(wxDefaultSize);
            if (wxSizer* sizer = window->GetSizer())
                sizer->SetSizeHints(window);
        }
    }
    KeepOnScreen(window);
}
} // namespace FormLayout
