#pragma once

#include "app/NotebookPanel.h"

class ResearchesListCtrl;

// The main window's page of every research; it reloads each time it is shown.
class ResearchesPanel : public NotebookPanel
{
public:
    // Only for creation by class name: a page without a form.
    ResearchesPanel() = default;
    ResearchesPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    bool CanReload() override;
    void LoadValues() override;

    ResearchesListCtrl* GetLcResearches() const;

private:
    wxDECLARE_DYNAMIC_CLASS(ResearchesPanel);
};
