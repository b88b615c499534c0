#include "catalogue/ClientDetailsFrame.h"

#include "catalogue/ContactsForms.h"
#include "catalogue/ContactsIds.h"

wxBEGIN_EVENT_TABLE(ClientDetailsFrame, ContactEditorFrame)
    EVT_CLOSE(ClientDetailsFrame::OnClose)
    EVT_MENU(ContactsIds::MenuClientClose, ClientDetailsFrame::OnMenuClose)
    EVT_MENU_RANGE(ContactsIds::MenuClientSales, ContactsIds::MenuClientOrders, ClientDetailsFrame::OnMenu)
wxEND_EVENT_TABLE()

ClientDetailsFrame::ClientDetailsFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint&, const wxSize&, long)
    : ContactEditorFrame(parent, id, title, "Clients")
{
    m_panel = new ClientDetailsPanel(this, wxID_ANY);
    Install(m_panel, ClientFrameMenuBar());
}
