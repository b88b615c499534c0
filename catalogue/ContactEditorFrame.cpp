#include "catalogue/ContactEditorFrame.h"

#include "app/NotebookPanel.h"
#include "common/ContactDetailsPanel.h"
#include "common/FormLayout.h"
#include "common/ValueListForm.h"

#include <wx/config.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace
{
const char* const kFramesPath = "/Frames";
} // namespace

ContactEditorFrame::ContactEditorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxString& configKey)
    : wxFrame(parent, id, title, wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER, "frame"),
      m_configKey(configKey)
{
    // Like a dialog's, the editor's commands stop here and never reach the opener.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    Bind(EVT_ZAV_DATA_CHANGED, [this](wxCommandEvent&) {
        if (m_panel)
            m_panel->ReloadLists();
    });
}

void ContactEditorFrame::Install(ContactDetailsPanel* panel, wxMenuBar* menuBar)
{
    m_panel = panel;
    SetMenuBar(menuBar);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND, 0);
    SetSizer(sizer);
    panel->Layout();
    sizer->Fit(this);
    Centre(wxBOTH);
    FormLayout::FitOnScreen(this, panel);
    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        config->SetPath(kFramesPath);
        if (config->ReadLong(m_configKey, 0) == 1)
            Maximize(true);
        config->SetPath("/");
    }
}

bool ContactEditorFrame::CloseEditor()
{
    // A held save is saved again, or left with the user's word: "No" alone would drop a change
    // the server may have stored.
    if (m_panel && !m_panel->LeaveHeldWork(this))
        return false;
    if (m_panel && m_panel->IsHeld())
    {
        if (AskSave(this) ? !m_panel->SaveValues() : !m_panel->LeaveHeld(this))
            return false;
    }
    else if (m_panel && m_panel->IsModified() && AskSave(this) && !m_panel->SaveValues())
        return false; // what was typed stays on screen; the log has said why
    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        config->SetPath(kFramesPath);
        config->Write(m_configKey, IsMaximized());
        config->SetPath("/");
    }
    Destroy();
    return true;
}

void ContactEditorFrame::OnClose(wxCloseEvent& event)
{
    if (!CloseEditor())
    {
        if (event.CanVeto())
            event.Veto();
        else
        {
            if (m_panel)
                m_panel->LeaveHeldWork(nullptr);
            if (m_panel && m_panel->IsHeld())
                m_panel->LeaveHeld(nullptr);
            Destroy();
        }
    }
}

void ContactEditorFrame::OnMenuClose(wxCommandEvent&)
{
    Close();
}

void ContactEditorFrame::OnMenu(wxCommandEvent& event)
{
    if (m_panel)
        m_panel->GetEventHandler()->ProcessEvent(event);
}
