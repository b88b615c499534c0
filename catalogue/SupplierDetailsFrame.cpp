#include "catalogue/SupplierDetailsFrame.h"

#include "catalogue/ContactsForms.h"
#include "catalogue/ContactsIds.h"

wxBEGIN_EVENT_TABLE(SupplierDetailsFrame, ContactEditorFrame)
    EVT_CLOSE(SupplierDetailsFrame::OnClose)
    EVT_MENU(ContactsIds::MenuSupplierClose, SupplierDetailsFrame::OnMenuClose)
    EVT_MENU_RANGE(ContactsIds::MenuSupplierOrders, ContactsIds::MenuSupplierDeliveries, SupplierDetailsFrame::OnMenu)
wxEND_EVENT_TABLE()

SupplierDetailsFrame::SupplierDetailsFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint&, const wxSize&, long)
    : ContactEditorFrame(parent, id, title, "Suppliers")
{
    m_panel = new SupplierDetailsPanel(this, wxID_ANY);
    Install(m_panel, SupplierFrameMenuBar());
}
