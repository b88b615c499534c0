#include "deliveries/DeliveryCommands.h"

#include "deliveries/DeliveriesDlg.h"

void DeliveryCommands::NewDelivery(wxWindow* parent)
{
    DeliveriesDlg dlg(parent, wxID_ANY, "New delivery", 0);
    dlg.Centre(wxBOTH);
    dlg.ShowModal();
}
