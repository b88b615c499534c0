#include "app/NotebookPanel.h"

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
