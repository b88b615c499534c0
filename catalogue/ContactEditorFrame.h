#pragma once

#include <wx/frame.h>

class ContactDetailsPanel;
class wxMenuBar;

// The window of a client or supplier editor: one panel, a menu bar, a fixed size, and the
// maximized state kept under "/Frames". Closing asks "Save changes?" when the panel was
// changed; when that save fails the editor stays open with what the user typed.
class ContactEditorFrame : public wxFrame
{
public:
    // The style is fixed: not resizable, with caption, system menu and the three boxes.
    ContactEditorFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& configKey);

    // Asks to save when changed, records the maximized state and destroys the frame. False
    // when the frame stays open because the save failed.
    bool CloseEditor();

protected:
    // Called once by the derived constructor with its panel, already created on this frame.
    void Install(ContactDetailsPanel* panel, wxMenuBar* menuBar);

    void OnClose(wxCloseEvent& event);
    void OnMenuClose(wxCommandEvent& event);
    // Hands a menu command to the panel, which binds the same ids.
    void OnMenu(wxCommandEvent& event);

private:
    ContactDetailsPanel* m_panel = nullptr;
    wxString m_configKey;
};
