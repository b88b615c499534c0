#include "catalogue/ClientSelectDlg.h"

#include "catalogue/ContactPageTools.h"
#include "catalogue/ClientsPanel.h"
#include "catalogue/ContactsForms.h"
#include "catalogue/ClientsListCtrl.h"
#include "catalogue/ContactsIds.h"
#include "common/FormLayout.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(ClientTypeDlg, wxDialog)
    EVT_BUTTON(FormLayout::kOkId, ClientTypeDlg::OnOk)
wxEND_EVENT_TABLE()

ClientTypeDlg::ClientTypeDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    ClientTypeFunc(this, true, true);
}

wxRadioBox* ClientTypeDlg::GetRbClient() const
{
    return dynamic_cast<wxRadioBox*>(FindWindow(ContactsIds::ClientType));
}

void ClientTypeDlg::OnOk(wxCommandEvent& event)
{
    if (wxRadioBox* choice = GetRbClient())
        m_type = choice->GetSelection();
    event.Skip();
}

ClientSelectDlg::ClientSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    m_panel = new ClientsPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    m_panel->SetPanelType(1);
    ContactPageTools::HostPickerPage(this, m_panel);
}

ReadValue<int> ClientSelectDlg::GetChosen() const
{
    if (m_panel->GetChosenId() != 0)
        return m_panel->GetChosenId();
    return ContactPageTools::NoneChosen(m_panel->GetList());
}
