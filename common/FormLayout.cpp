#include "common/FormLayout.h"

#include "common/ReadStatus.h"
#include "common/ZAVListCtrl.h"

#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif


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

void WrapWords(wxStaticText* label, const wxString& text, int width)
{
    wxString lines;
    wxString line;
    for (const wxString& word : wxSplit(text, ' ', '\0'))
    {
        const wxString longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && label->GetTextExtent(longer).x > width)
        {
            lines << line << "\n";
            line = word;
        }
        else
            line = longer;
    }
    label->SetLabelText(lines + line);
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

namespace
{
// The manager places a window a moment after it shows, and may place it again as it learns
// the window's frame: the window is put back in its place then. A move after that moment is
// the user's.
void KeepPlaceWhileManaged(wxTopLevelWindow* window, const wxRect& place)
{
    constexpr long kPlacingMillis = 1500;
    const wxLongLong shownAt = wxGetUTCTimeMillis();
    window->Bind(wxEVT_MOVE, [window, place, shownAt](wxMoveEvent& event) {
        event.Skip();
        if (wxGetUTCTimeMillis() - shownAt <= kPlacingMillis && !window->IsMaximized() &&
            window->GetPosition() != place.GetPosition())
            window->SetSize(place);
    });
}
} // namespace

void ShowAt(wxTopLevelWindow* window, const wxPoint& wanted)
{
    // Placed back with the size it had: while the manager places a new window, the toolkit's
    // idea of its size is not settled yet, and a plain move would shrink the window.
    const wxRect place(wanted, window->GetSize());
    window->Show(true);
    if (window->IsMaximized())
        return;
    if (window->GetPosition() != wanted)
        window->SetSize(place);
    KeepPlaceWhileManaged(window, place);
}

int ShowModalInPlace(wxDialog* dialog)
{
    const wxRect place = dialog->GetRect();
    dialog->Bind(wxEVT_SHOW, [dialog, place](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown() && dialog->GetPosition() != place.GetPosition())
            dialog->SetSize(place);
    });
    KeepPlaceWhileManaged(dialog, place);
    return dialog->ShowModal();
}

void RoomForText(wxControl* control, const wxString& text)
{
    const int width = control->GetSizeFromTextSize(control->GetTextExtent(text)).x;
    control->SetMinSize(wxSize(std::max(control->GetMinSize().x, width), control->GetMinSize().y));
}

void ShowInPlace(wxTopLevelWindow* window)
{
    ShowAt(window, window->GetPosition());
    // What the window could not read is said as it is shown, whoever opened it.
    ReadStatus::TellUnreadWithin(window, window->GetTitle());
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

namespace
{
// Whether a window inside a page can still scroll its own content in that direction.
bool CanScroll(const wxWindow* window, int orientation, bool back)
{
    // A window without scroll bars of its own has none to ask; a note has them always.
    const auto* text = dynamic_cast<const wxTextCtrl*>(window);
    if (!window->CanScroll(orientation) && !(text && text->IsMultiLine()))
        return false;
    const int range = window->GetScrollRange(orientation);
    const int thumb = window->GetScrollThumb(orientation);
    if (range <= thumb)
        return false;
    const int position = window->GetScrollPos(orientation);
    return back ? position > 0 : position + thumb < range;
}

// The wheel over a list or a note that has nothing more to scroll scrolls the page around it:
// left to the list, it would stop the page at the list's top, and what lies below would be out
// of reach.
class PageWheel : public wxEventFilter
{
public:
    static PageWheel& Get()
    {
        // Never destroyed: the toolkit keeps it in its list of filters until the end.
        static PageWheel* filter = [] {
            auto* made = new PageWheel;
            wxEvtHandler::AddFilter(made);
            return made;
        }();
        return *filter;
    }

    void Add(wxWindow* page)
    {
        m_pages.insert(page);
        page->Bind(wxEVT_DESTROY, [this, page](wxWindowDestroyEvent& event) {
            event.Skip();
            if (event.GetEventObject() == page)
                m_pages.erase(page);
        });
    }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_MOUSEWHEEL)
            return Event_Skip;
        auto* target = dynamic_cast<wxWindow*>(event.GetEventObject());
        wxWindow* page = target;
        while (page && !page->IsTopLevel() && m_pages.count(page) == 0)
            page = page->GetParent();
        if (!page || page == target || m_pages.count(page) == 0)
            return Event_Skip;
        auto& wheel = static_cast<wxMouseEvent&>(event);
        const int orientation = wheel.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL ? wxVERTICAL : wxHORIZONTAL;
        const bool back = (wheel.GetWheelRotation() > 0) == (orientation == wxVERTICAL);
        for (wxWindow* window = target; window != page; window = window->GetParent())
            if (CanScroll(window, orientation, back))
                return Event_Skip;
        // GTK scrolls a page natively under the wheel, so the page is scrolled here as GTK
        // would: three lines a notch.
        auto* scrolled = dynamic_cast<wxScrolledWindow*>(page);
        if (!scrolled)
            return Event_Skip;
        const int lines = wheel.GetWheelRotation() / std::max(1, wheel.GetWheelDelta()) * wheel.GetLinesPerAction();
        const wxPoint start = scrolled->GetViewStart();
        if (orientation == wxVERTICAL)
            scrolled->Scroll(-1, std::max(0, start.y - lines));
        else
            scrolled->Scroll(std::max(0, start.x + lines), -1);
        return Event_Processed;
    }

private:
    std::set<wxWindow*> m_pages;
};
} // namespace

void ScrollablePage(wxWindow* page)
{
    PageWheel::Get().Add(page);
#ifdef __WXGTK__
    // A bar that is always there, as wide as any, shows that the page goes on and takes a drag;
    // GTK's thin overlay bar appears only under the pointer and slips from under it.
    if (GTK_IS_SCROLLED_WINDOW(page->GetHandle()))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(page->GetHandle()), FALSE);
#endif
}

void FitFileDialogOnScreen(wxDialog* dialog)
{
    wxWindow* opener = dialog->GetParent();
    const int display = opener ? wxDisplay::GetFromWindow(opener) : wxNOT_FOUND;
    const wxSize room = Room(wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea());
#ifdef __WXGTK__
    // The dialog is GTK's own window, which the toolkit's sizes never reach: GTK keeps it
    // within these bounds whatever size it would choose.
    if (GTK_IS_WINDOW(dialog->GetHandle()))
    {
        GdkGeometry bounds{};
        bounds.max_width = room.x;
        bounds.max_height = room.y;
        gtk_window_set_geometry_hints(GTK_WINDOW(dialog->GetHandle()), nullptr, &bounds, GDK_HINT_MAX_SIZE);
        return;
    }
#endif
    dialog->SetMaxSize(room);
}

void FitOnScreen(wxTopLevelWindow* window, wxWindow* scrolled)
{
    if (scrolled)
    {
        ScrollablePage(scrolled);
        // A form fitted before its lists had their columns asked too little width for them:
        // the window widens by what its content needs now.
        if (wxSizer* inside = scrolled->GetSizer())
        {
            const int need = inside->GetMinSize().x + scrolled->GetSize().x - scrolled->GetClientSize().x;
            const int more = need - scrolled->GetMinSize().x;
            if (more > 0)
            {
                scrolled->SetMinSize(wxSize(need, scrolled->GetMinSize().y));
                window->SetMinSize(wxSize(window->GetMinSize().x + more, window->GetMinSize().y));
                window->SetSize(window->GetSize().x + more, window->GetSize().y);
            }
        }
        // The scrolled content gets at most what the screen leaves beside the rest of the
        // window, and the window is fitted again around it: a window made smaller after its
        // fitting keeps, once shown, the size its content asked for.
        const int display = wxDisplay::GetFromWindow(window);
        const wxSize room = Room(wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea());
        wxSize content = scrolled->GetBestSize();
        content.IncTo(scrolled->GetMinSize());
        // The window's bars and borders, and what its sizer holds beside the content.
        wxSize rest = window->GetSize() - window->GetClientSize();
        if (wxSizer* sizer = window->GetSizer())
            rest += sizer->GetMinSize() - scrolled->GetMinSize();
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
    OpenWideForLists(window);
    KeepOnScreen(window);
}

void OpenWideForLists(wxTopLevelWindow* window)
{
    // Only the lists' own widths are asked for: what a form's fields need is already there.
    window->Layout();
    int wanted = 0;
    std::function<void(wxWindow*)> visit = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren())
        {
            if (child->IsTopLevel() || !child->IsShown())
                continue;
            if (auto* list = dynamic_cast<ZAVListCtrl*>(child))
                wanted = std::max(wanted, list->WidthForUsualValues() - list->GetSize().x);
            else
                visit(child);
        }
    };
    visit(window);
    if (wanted <= 0)
        return;
    const int display = wxDisplay::GetFromWindow(window);
    const wxSize room = Room(wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea());
    const int width = std::min(room.x, window->GetSize().x + wanted);
    if (width > window->GetSize().x)
    {
        window->SetSize(width, window->GetSize().y);
        window->Layout();
    }
}
} // namespace FormLayout
