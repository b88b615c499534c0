#pragma once

#include "app/NotebookPanel.h"

class OrdersListCtrl;
class wxSizer;

wxSizer* OrdersPanelFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// A main-window page of the orders not yet complete, client or purchase orders as its kind
// says; it reloads each time it is shown.
class OrdersPanel : public NotebookPanel
{
public:
    // Only for creation by class name: a page without a form.
    OrdersPanel() = default;
    OrdersPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetOrdersType(int type);
    bool CanReload() override;
    void LoadValues() override;

    OrdersListCtrl* GetLcOrders() const;

private:
    int ordersType = -1;
    OrdersListCtrl* ordersList = nullptr;

    wxDECLARE_DYNAMIC_CLASS(OrdersPanel);
};
