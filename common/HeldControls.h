#pragma once

#include <wx/control.h>
#include <wx/event.h>
#include <wx/stattext.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <vector>

// The controls a window disabled while it holds a try the server did not confirm: everything
// that would change what the try wrote, so that a repeat stores what the user saw tried. Once
// the window is released, the controls it disabled are enabled again.
class HeldControls
{
public:
    // For the window's update-UI handler. While `held`, decides the state of every control:
    // enabled when `keepOpen` (the repeat itself, leaving the window), disabled otherwise,
    // and returns true. Released, enables again (returning true, once) what it disabled; the
    // window's own rules decide the rest, and the next update.
    bool Update(wxUpdateUIEvent& event, bool held, bool keepOpen)
    {
        // dynamic_cast, not wxDynamicCast: the macro casts down before it checks the kind.
        auto* control = dynamic_cast<wxControl*>(event.GetEventObject());
        if (!control || dynamic_cast<wxStaticText*>(control))
            return held;
        if (!held)
        {
            if (m_disabled.erase(control) == 0)
                return false;
            event.Enable(true);
            return true;
        }
        // A control the window had disabled for its own reasons stays so once released.
        if (!keepOpen && control->IsThisEnabled())
            m_disabled.insert(control);
        event.Enable(keepOpen);
        return true;
    }

private:
    // Only compared, never followed: a control destroyed meanwhile is simply never seen again.
    std::set<const wxControl*> m_disabled;
};

// The same for a dialog or editor without an update-UI handler of its own: while it holds a
// try the server did not confirm, every control of `form` but those in `keep` (the repeat
// itself, leaving the window) is disabled; released, what it disabled is enabled again.
class HeldForm
{
public:
    void Hold(wxWindow* form, std::initializer_list<wxWindowID> keep)
    {
        for (wxWindow* child : form->GetChildren())
        {
            if (std::find(keep.begin(), keep.end(), child->GetId()) != keep.end())
                continue;
            if (dynamic_cast<wxControl*>(child) && !dynamic_cast<wxStaticText*>(child))
            {
                if (child->IsThisEnabled())
                {
                    child->Disable();
                    m_disabled.push_back(child);
                }
            }
            else if (!child->IsTopLevel())
                Hold(child, keep);
        }
    }

    void Release()
    {
        for (wxWindow* control : m_disabled)
            control->Enable();
        m_disabled.clear();
    }

private:
    // Children of the held window: they live as long as it does.
    std::vector<wxWindow*> m_disabled;
};
