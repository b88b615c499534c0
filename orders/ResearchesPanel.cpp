#include "orders/ResearchesPanel.h"

#include "orders/ResearchForms.h"
#include "orders/ResearchIds.h"
#include "orders/ResearchesListCtrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(ResearchesPanel, NotebookPanel);

ResearchesPanel::ResearchesPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : NotebookPanel(parent, id, pos, size, style)
{
    ResearchesPanelFunc(this, true, true);
    if (ResearchesListCtrl* list = GetLcResearches())
        list->SetViewType(0);
}

bool ResearchesPanel::CanReload()
{
    return true;
}

void ResearchesPanel::LoadValues()
{
    ResearchesListCtrl* list = GetLcResearches();
    if (!list)
        return;
    // The list shows its count on the page after each of its loads.
    list->GetValues();
}

ResearchesListCtrl* ResearchesPanel::GetLcResearches() const
{
    return dynamic_cast<ResearchesListCtrl*>(FindWindow(ResearchIds::LcResearches));
}
