#include "orders/OrdersPanel.h"

#include "common/FormLayout.h"
#include "orders/OrdersListCtrl.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
const wxWindowID ID_ORDERS_LIST = 10054;
}

wxSizer* OrdersPanelFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxFlexGridSizer* grid = new wxFlexGridSizer(1, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(1);
    grid->Add(new wxStaticText(parent, wxID_ANY, "Orders not yet complete"), 0, wxALL, FormLayout::kBorder);
    grid->Add(new OrdersListCtrl(parent, ID_ORDERS_LIST, _("the orders"), wxDefaultPosition, wxSize(600, 240)), 1,
              wxEXPAND | wxALL, FormLayout::kBorder);
    return FormLayout::Finish(parent, grid, callFit, setSizer);
}

wxIMPLEMENT_DYNAMIC_CLASS(OrdersPanel, NotebookPanel);

OrdersPanel::OrdersPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : NotebookPanel(parent, id, pos, size, style)
{
    OrdersPanelFunc(this, true, true);
    ordersList = GetLcOrders();
}

void OrdersPanel::SetOrdersType(int type)
{
    ordersType = type;
    if (ordersList)
        ordersList->SetOrdersType(type);
}

bool OrdersPanel::CanReload()
{
    return true;
}

void OrdersPanel::LoadValues()
{
    if (!ordersList)
        return;
    // The list shows its count on the page after each of its loads.
    ordersList->GetValues();
}

OrdersListCtrl* OrdersPanel::GetLcOrders() const
{
    return dynamic_cast<OrdersListCtrl*>(FindWindow(ID_ORDERS_LIST));
}
