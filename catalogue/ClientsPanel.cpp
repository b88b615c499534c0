#include "catalogue/ClientsPanel.h"

#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ClientSelectDlg.h"
#include "catalogue/ClientsListCtrl.h"
#include "catalogue/ContactPageTools.h"
#include "catalogue/ContactSearch.h"
#include "catalogue/ContactsForms.h"
#include "catalogue/ContactsIds.h"
#include "common/FormLayout.h"

#include <wx/textctrl.h>

using namespace ContactPageTools;

wxIMPLEMENT_DYNAMIC_CLASS(ClientsPanel, NotebookPanel);

wxBEGIN_EVENT_TABLE(ClientsPanel, NotebookPanel)
    EVT_BUTTON(ContactsIds::ClientSearch, ClientsPanel::OnSearch)
    EVT_BUTTON(ContactsIds::ClientReset, ClientsPanel::OnReset)
    EVT_BUTTON(ContactsIds::ClientNew, ClientsPanel::OnAdd)
    EVT_BUTTON(ContactsIds::ClientDelete, ClientsPanel::OnDelete)
    EVT_BUTTON(FormLayout::kCancelId, ClientsPanel::OnCancel)
    EVT_BUTTON(ContactsIds::ClientEdit, ClientsPanel::OnEdit)
    EVT_TEXT_ENTER(wxID_ANY, ClientsPanel::OnSearch)
wxEND_EVENT_TABLE()

namespace
{
const wxWindowID kTexts[] = {ContactsIds::ClientLastName, ContactsIds::ClientFirstName,
                             ContactsIds::ClientEmail,    ContactsIds::ClientNumber,
                             ContactsIds::ClientCompany,  ContactsIds::ClientPhone,
                             ContactsIds::ClientPlace,    ContactsIds::ClientPostcode};
} // namespace

ClientsPanel::ClientsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : NotebookPanel(parent, id, pos, size, style)
{
    ClientsPanelFunc(this, true, true);
    m_list = dynamic_cast<ClientsListCtrl*>(FindWindow(ContactsIds::ClientList));
}

void ClientsPanel::SetPanelType(int mode)
{
    m_mode = mode;
    if (mode == 0)
    {
        DestroyChild(this, FormLayout::kCancelId);
        DestroyChild(this, ContactsIds::ClientDelete);
        DestroyChild(this, ContactsIds::ClientEdit);
        DestroyChild(this, ContactsIds::ClientNew);
    }
    else if (mode == 1)
    {
        DestroyChild(this, ContactsIds::ClientDelete);
    }
    Layout();
}

void ClientsPanel::RefillAfterChange()
{
    SearchAgain(this, m_statusBar, m_list);
}

bool ClientsPanel::CanNew()
{
    return true;
}

void ClientsPanel::NewValue()
{
    if (wxWindow::FindWindowById(ContactsIds::ClientEditorWindow) != nullptr)
        return;
    int type = 0;
    {
        ClientTypeDlg dialog(this, wxID_ANY, _("Choose type"));
        dialog.CentreOnParent();
        FormLayout::ShowModalInPlace(&dialog);
        type = dialog.GetType();
    }
    ClientDetailsFrame* frame = new ClientDetailsFrame(this, ContactsIds::ClientEditorWindow, _("New client"));
    frame->GetPanel()->SetType(type);
    FormLayout::ShowInPlace(frame);
}

void ClientsPanel::EndSelect(int id)
{
    m_chosenId = id;
    CloseHost(this);
}

void ClientsPanel::OnSearch(wxCommandEvent&)
{
    if (m_list == nullptr)
        return;
    ClientCriteria criteria;
    criteria.number = TextOf(this, ContactsIds::ClientNumber);
    criteria.lastName = TextOf(this, ContactsIds::ClientLastName);
    criteria.firstName = TextOf(this, ContactsIds::ClientFirstName);
    criteria.postcode = TextOf(this, ContactsIds::ClientPostcode);
    criteria.place = TextOf(this, ContactsIds::ClientPlace);
    criteria.phone = TextOf(this, ContactsIds::ClientPhone);
    criteria.email = TextOf(this, ContactsIds::ClientEmail);
    criteria.company = TextOf(this, ContactsIds::ClientCompany);
    m_list->SetSearchValues(ContactSearch::ClientCondition(criteria), wxString());
    const ReadOutcome read = m_list->GetValues();
    ShowResultCount(this, m_statusBar, read.IsUnread() ? -1 : m_list->GetItemCount());
    m_list->SetFocus();
}

void ClientsPanel::OnReset(wxCommandEvent&)
{
    for (wxWindowID id : kTexts)
        ShowText(this, id, wxString());
}

void ClientsPanel::OnAdd(wxCommandEvent&)
{
    NewValue();
}

void ClientsPanel::OnDelete(wxCommandEvent&)
{
    if (m_list)
        m_list->DeleteRow();
}

void ClientsPanel::OnCancel(wxCommandEvent& event)
{
    event.Skip();
}

void ClientsPanel::OnEdit(wxCommandEvent&)
{
    if (m_list == nullptr)
        return;
    const long first = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (first != -1)
        m_list->OpenRow(static_cast<int>(first));
}
