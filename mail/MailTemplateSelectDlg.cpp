#include "mail/MailTemplateSelectDlg.h"

#include "mail/MailForms.h"
#include "mail/MailTemplatesListBox.h"

wxBEGIN_EVENT_TABLE(MailTemplateSelectDlg, wxDialog)
    EVT_BUTTON(wxID_OK, MailTemplateSelectDlg::OnOk)
    EVT_LISTBOX_DCLICK(ID_TEMPLATE_LIST, MailTemplateSelectDlg::OnOk)
    EVT_BUTTON(ID_TEMPLATE_ADD, MailTemplateSelectDlg::OnAddTemplate)
    EVT_BUTTON(ID_TEMPLATE_DELETE, MailTemplateSelectDlg::OnDeleteTemplate)
    EVT_ACTIVATE(MailTemplateSelectDlg::OnSetFocus)
wxEND_EVENT_TABLE()

MailTemplateSelectDlg::MailTemplateSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                             wxString* result, bool client, const wxPoint& pos,
                                             const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_result(result), m_isSupplier(!client)
{
    MailTemplateSelectDlgFunc(this, true, true);
    MailTemplatesListBox* list = GetLbMailTemplates();
    list->SetIsSupplier(m_isSupplier);
    list->AddPopupMenu();
    list->LoadEmailTemplates();
    if (m_result)
        m_result->clear();
}

MailTemplatesListBox* MailTemplateSelectDlg::GetLbMailTemplates() const
{
    return static_cast<MailTemplatesListBox*>(FindWindow(ID_TEMPLATE_LIST));
}

void MailTemplateSelectDlg::OnOk(wxCommandEvent&)
{
    if (m_result)
        *m_result = GetLbMailTemplates()->TemplatePath(GetLbMailTemplates()->GetSelection());
    EndModal(wxID_OK);
}

void MailTemplateSelectDlg::OnAddTemplate(wxCommandEvent&)
{
    GetLbMailTemplates()->AddEmailTemplate();
}

void MailTemplateSelectDlg::OnDeleteTemplate(wxCommandEvent&)
{
    GetLbMailTemplates()->DeleteEmailTemplate();
}

void MailTemplateSelectDlg::OnSetFocus(wxActivateEvent& event)
{
    // Templates may have been added, renamed or deleted in another window meanwhile.
    GetLbMailTemplates()->LoadEmailTemplates();
    if (!event.GetActive())
        event.Skip();
}
