#include "catalogue/SuppliersPanel.h"

#include "catalogue/ContactPageTools.h"
#include "catalogue/ContactSearch.h"
#include "catalogue/ContactsForms.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "catalogue/SuppliersListCtrl.h"
#include "common/FormLayout.h"
#include "common/ValuesCtrls.h"

using namespace ContactPageTools;

wxIMPLEMENT_DYNAMIC_CLASS(SuppliersPanel, NotebookPanel);

wxBEGIN_EVENT_TABLE(SuppliersPanel, NotebookPanel)
    EVT_BUTTON(ContactsIds::SupplierSearch, SuppliersPanel::OnSearch)
    EVT_BUTTON(ContactsIds::SupplierReset, SuppliersPanel::OnReset)
    EVT_BUTTON(ContactsIds::SupplierNew, SuppliersPanel::OnAdd)
    EVT_BUTTON(ContactsIds::SupplierDelete, SuppliersPanel::OnDelete)
    EVT_BUTTON(FormLayout::kOkId, SuppliersPanel::OnOk)
    EVT_TEXT_ENTER(wxID_ANY, SuppliersPanel::OnSearch)
wxEND_EVENT_TABLE()

namespace
{
const wxWindowID kTexts[] = {ContactsIds::SupplierCompany, ContactsIds::SupplierAccount,
                             ContactsIds::SupplierEmail, ContactsIds::SupplierNumber,
                             ContactsIds::SupplierPhone};

ValuesComboBox* Countries(wxWindow* page)
{
    return dynamic_cast<ValuesComboBox*>(page->FindWindow(ContactsIds::SupplierCountry));
}
} // namespace

SuppliersPanel::SuppliersPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : NotebookPanel(parent, id, pos, size, style)
{
    SuppliersPanelFunc(this, true, true);
    m_list = dynamic_cast<SuppliersListCtrl*>(FindWindow(ContactsIds::SupplierList));
    if (ValuesComboBox* countries = Countries(this))
        countries->SetTableNumber(13);
}

void SuppliersPanel::SetPanelType(int mode)
{
    m_mode = mode;
    if (mode == 0)
    {
        DestroyChild(this, FormLayout::kOkId);
        DestroyChild(this, ContactsIds::SupplierDelete);
        DestroyChild(this, ContactsIds::SupplierNew);
    }
    else if (mode == 1)
    {
        DestroyChild(this, ContactsIds::SupplierDelete);
    }
    Layout();
}

void SuppliersPanel::LoadValues()
{
    if (ValuesComboBox* countries = Countries(this))
    {
        countries->GetComboValues(0);
        countries->SetSelection(wxNOT_FOUND);
    }
}

void SuppliersPanel::RefillAfterChange()
{
    SearchAgain(this, m_statusBar, m_list);
}

bool SuppliersPanel::CanNew()
{
    return true;
}

void SuppliersPanel::NewValue()
{
    if (wxWindow::FindWindowById(ContactsIds::SupplierEditorWindow) != nullptr)
        return;
    SupplierDetailsFrame* frame = new SupplierDetailsFrame(this, ContactsIds::SupplierEditorWindow, _("New supplier"));
    FormLayout::ShowInPlace(frame);
}

void SuppliersPanel::OnSearch(wxCommandEvent&)
{
    if (m_list == nullptr)
        return;
    SupplierCriteria criteria;
    criteria.number = TextOf(this, ContactsIds::SupplierNumber);
    criteria.company = TextOf(this, ContactsIds::SupplierCompany);
    criteria.account = TextOf(this, ContactsIds::SupplierAccount);
    if (const ValuesComboBox* countries = Countries(this))
    {
        const int selection = countries->GetSelection();
        if (selection != wxNOT_FOUND)
            criteria.country = countries->GetItemValue(selection);
    }
    criteria.phone = TextOf(this, ContactsIds::SupplierPhone);
    criteria.email = TextOf(this, ContactsIds::SupplierEmail);
    m_list->SetSearchValues(ContactSearch::SupplierCondition(criteria), wxString());
    const ReadOutcome read = m_list->GetValues();
    ShowResultCount(this, m_statusBar, read.IsUnread() ? -1 : m_list->GetItemCount());
    m_list->SetFocus();
}

void SuppliersPanel::OnReset(wxCommandEvent&)
{
    LoadValues();
    for (wxWindowID id : kTexts)
        ShowText(this, id, wxString());
}

void SuppliersPanel::OnAdd(wxCommandEvent&)
{
    NewValue();
}

void SuppliersPanel::OnDelete(wxCommandEvent&)
{
    if (m_list)
        m_list->DeleteRow();
}

void SuppliersPanel::OnOk(wxCommandEvent& event)
{
    if (m_list == nullptr)
        return;
    const long first = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (first == -1)
        return;
    m_chosenId = m_list->GetId(static_cast<int>(first));
    event.Skip();
}
