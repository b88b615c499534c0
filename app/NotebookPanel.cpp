#include "app/NotebookPanel.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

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

bool NotebookPanel::CanNew()
{
    return false;
}

void NotebookPanel::NewValue()
{
}

void NotebookPanel::SetResultCount(int count)
{
    m_statusText = wxString::Format(wxString::FromUTF8("N\u00b0 of results: %d"), count);
    wxFrame* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
    if (frame == nullptr || !IsShown())
        return;
    wxStatusBar* bar = frame->GetStatusBar();
    if (bar != nullptr && bar->GetFieldsCount() > 1)
        bar->SetStatusText(m_statusText, 1);
}
