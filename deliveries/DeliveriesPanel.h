#pragma once

#include "app/NotebookPanel.h"

class DeliveriesListCtrl;

// The main window's page of the deliveries not yet complete.
class DeliveriesPanel : public NotebookPanel
{
public:
    DeliveriesPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetDeliveriesType(int type);
    bool CanReload() override;
    void LoadValues() override;

    DeliveriesListCtrl* GetLcDeliveries() const { return m_list; }

private:
    DeliveriesListCtrl* m_list;
    int m_type = 0;
};
