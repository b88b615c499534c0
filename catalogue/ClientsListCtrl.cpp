#include "catalogue/ClientsListCtrl.h"

#include "app/ZAVApp.h"
#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ClientsPanel.h"
#include "catalogue/ContactSearch.h"
#include "catalogue/ContactsIds.h"
#include "common/FormLayout.h"
#include "common/Questions.h"
#include "common/ValueListForm.h"

#include <wx/msgdlg.h>

int ClientsListCtrl::m_flagsSort = 0;

namespace
{
const ContactRow& Row(ZAVRow** row)
{
    return *static_cast<const ContactRow*>(*row);
}
} // namespace

wxBEGIN_EVENT_TABLE(ClientsListCtrl, ContactsListCtrl)
    EVT_LIST_ITEM_ACTIVATED(ContactsIds::ClientList, ClientsListCtrl::OnActivate)
wxEND_EVENT_TABLE()

ClientsListCtrl::ClientsListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : ContactsListCtrl(parent, id, _("the clients"), pos, size, style)
{
    SetConfigPath("Clients/");
    AllocColumns(7);
    AddColumn(0, _("Status"), -45, SortClientStatus, false);
    AddColumn(1, wxString::FromUTF8("Client n\u00b0"), 10, SortClientno, true, false, true, ColumnHolds::Number);
    AddColumn(2, _("Last name"), 18, SortLastname, true, false, true, ColumnHolds::Name);
    AddColumn(3, _("First name"), 17, SortFirstname, true, false, true, ColumnHolds::Name);
    AddColumn(4, _("School / Company"), 20, SortSchoolComp);
    AddColumn(5, _("Postcode"), 10, SortPostcode, true, false, true, ColumnHolds::Postcode);
    AddColumn(6, _("E-mail"), 23, SortEmail, true, false, true, ColumnHolds::Code);
    SetColumnLongest(6, kLongestEmail);
    ShowColumns();
}

ReadOutcome ClientsListCtrl::GetValues()
{
    return LoadRows(ContactSearch::LoadClients);
}

void ClientsListCtrl::OpenRow(int index)
{
    if (wxWindow::FindWindowById(ContactsIds::ClientEditorWindow) != nullptr)
        return;
    if (index < 0 || index >= static_cast<int>(m_rows.GetCount()))
        return;
    const ContactRow& row = m_rows[static_cast<size_t>(index)];
    const wxString title = wxString::Format(wxString::FromUTF8("Client n\u00b0 %04d"), row.id);
    ClientDetailsFrame* frame = new ClientDetailsFrame(nullptr, ContactsIds::ClientEditorWindow, title);
    frame->GetPanel()->SetType(row.contactType);
    if (!frame->GetPanel()->LoadValues(row.id))
    {
        frame->Destroy();
        TellUnread(title);
        return;
    }
    FormLayout::ShowInPlace(frame);
}

void ClientsListCtrl::Sort(int column)
{
    if (column < 0 || column >= GetColUsed())
        return;
    if (GetColumn(column).fieldId == 0)
        m_flagsSort = m_flagsSort < 2 ? m_flagsSort + 1 : 0;
    m_currentSort = GetColSort(column);
    ShowSorted(m_rows, m_currentSort);
}

void ClientsListCtrl::OnActivate(wxListEvent& event)
{
    const long index = event.GetIndex();
    if (index < 0 || index >= static_cast<long>(m_rows.GetCount()))
        return;
    ClientsPanel* page = dynamic_cast<ClientsPanel*>(GetParent());
    if (page == nullptr)
        return;
    if (page->GetPanelType() != 1)
    {
        OpenRow(static_cast<int>(index));
        return;
    }
    const ContactRow& row = m_rows[static_cast<size_t>(index)];
    const wxString note = row.Text(ContactRow::Note);
    if (!note.empty())
        wxMessageBox(note, MessageCaption(), wxOK | wxICON_INFORMATION, this);
    page->EndSelect(row.id);
}

int ClientsListCtrl::SortClientStatus(ZAVRow** first, ZAVRow** second)
{
    const int chosenBit[] = {2, 4, 8};
    return ContactSearch::CompareStatus(Row(first).flags, Row(second).flags,
                                        chosenBit[m_flagsSort >= 0 && m_flagsSort <= 2 ? m_flagsSort : 0]);
}

int ClientsListCtrl::SortClientno(ZAVRow** first, ZAVRow** second)
{
    return ZAVApp::SortInt(Row(first).id, Row(second).id);
}

int ClientsListCtrl::SortLastname(ZAVRow** first, ZAVRow** second)
{
    return ContactRow::CompareText(Row(first), Row(second), ContactRow::LastName);
}

int ClientsListCtrl::SortFirstname(ZAVRow** first, ZAVRow** second)
{
    return ContactRow::CompareText(Row(first), Row(second), ContactRow::FirstName);
}

int ClientsListCtrl::SortSchoolComp(ZAVRow** first, ZAVRow** second)
{
    return ContactRow::CompareText(Row(first), Row(second), ContactRow::Company);
}

int ClientsListCtrl::SortPostcode(ZAVRow** first, ZAVRow** second)
{
    return ContactRow::CompareText(Row(first), Row(second), ContactRow::Postcode);
}

int ClientsListCtrl::SortEmail(ZAVRow** first, ZAVRow** second)
{
    return ContactRow::CompareText(Row(first), Row(second), ContactRow::Email);
}
