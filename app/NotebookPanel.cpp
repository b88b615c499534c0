#include "app/NotebookPanel.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

#include <vector>

wxDEFINE_EVENT(EVT_ZAV_DATA_CHANGED, wxCommandEvent);

void TellDataChanged(wxWindow* writer)
{
    const wxWindow* own = writer ? wxGetTopLevelParent(writer) : nullptr;
    // A window told may open or close others: the list is copied first.
    std::vector<wxWindow*> windows;
    for (wxWindow* window : wxTopLevelWindows)
        windows.push_back(window);
    for (wxWindow* window : windows)
    {
        if (window == own || window->IsBeingDeleted())
            continue;
        wxCommandEvent event(EVT_ZAV_DATA_CHANGED, window->GetId());
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
}

wxIMPLEMENT_DYNAMIC_CLASS(NotebookPanel, wxPanel);

NotebookPanel::NotebookPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel")
{
}

bool NotebookPanel::CanReload()
{
    return false;
}

void NotebookPanel::LoadValues()
{
}

void NotebookPanel::RefillAfterChange()
{
    if (CanReload())
        LoadValues();
}

bool NotebookPanel::CanNew()
{
    return false;
}

void NotebookPanel::NewValue()
{
}

void NotebookPanel::SetResultCount(int count)
{
    m_statusText = count < 0 ? wxString::FromUTF8("N\u00b0 of results: ") + _("not known")
                             : wxString::Format(wxString::FromUTF8("N\u00b0 of results: %d"), count);
    wxFrame* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
    if (frame == nullptr || !IsShown())
        return;
    wxStatusBar* bar = frame->GetStatusBar();
    // The bar lays itself out and paints again even for the text it shows already.
    if (bar != nullptr && bar->GetFieldsCount() > 1 && bar->GetStatusText(1) != m_statusText)
        bar->SetStatusText(m_statusText, 1);
}
