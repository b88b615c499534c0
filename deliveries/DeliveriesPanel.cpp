#include "deliveries/DeliveriesPanel.h"

#include "deliveries/DeliveriesForms.h"
#include "deliveries/DeliveriesIds.h"
#include "deliveries/DeliveriesListCtrl.h"

DeliveriesPanel::DeliveriesPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : NotebookPanel(parent, id, pos, size, style)
{
    DeliveriesPanelFunc(this, true, true);
    m_list = static_cast<DeliveriesListCtrl*>(FindWindow(ID_DLV_LIST));
}

void DeliveriesPanel::SetDeliveriesType(int type)
{
    m_type = type;
    m_list->SetDeliveriesType(type);
}

bool DeliveriesPanel::CanReload()
{
    return true;
}

void DeliveriesPanel::LoadValues()
{
    m_list->GetValues();
}
