#include "common/ContactDetailsPanel.h"

#include "common/AddressDetailDlg.h"
#include "common/AddressesListCtrl.h"
#include "common/FormLayout.h"
#include "common/HeldTries.h"
#include "common/PhoneDetailDlg.h"
#include "common/PhonesListCtrl.h"
#include "common/Questions.h"
#include "common/ValuesCtrls.h"
#include "mail/MailFrame.h"
#include "mail/MailTemplateSelectDlg.h"

#include <wx/textctrl.h>

wxIMPLEMENT_ABSTRACT_CLASS(ContactDetailsPanel, wxScrolledWindow);

namespace
{
// The e-mail buttons of the client and supplier editors change nothing in the contact.
constexpr int ID_CLIENT_EMAIL_BUTTON = 10027;
constexpr int ID_SUPPLIER_EMAIL_BUTTON = 10077;
constexpr int ID_SUPPLIER_WEBSITE_BUTTON = 10075;
} // namespace

ContactDetailsPanel::ContactDetailsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style | wxVSCROLL | wxHSCROLL, "panel")
{
    SetScrollRate(10, 10);
}

void ContactDetailsPanel::ShowSaved()
{
    const wxString title = SavedTitle(m_contactId);
    wxWindow* top = wxGetTopLevelParent(this);
    if (top && !title.empty() && m_contactId != 0)
        top->SetLabel(title);
}

void ContactDetailsPanel::NoteLoad(int contactId, bool read)
{
    m_readStatus.NoteRecord(SavedTitle(contactId), read);
    m_contactId = contactId;
}

void ContactDetailsPanel::TellUnreadLists() const
{
    m_readStatus.TellUnread(SavedTitle(m_contactId));
}

bool ContactDetailsPanel::RefuseUnread()
{
    if (!IsRead())
    {
        RefuseUnreadSave(SavedTitle(m_contactId));
        return true;
    }
    if (IsHeld())
        return false;
    const wxString contact =
        m_contactId != 0 ? SavedTitle(m_contactId) : wxString(m_client ? _("The new client") : _("The new supplier"));
    return !PickersReadForSave(this, contact + _(" was not saved"));
}

bool ContactDetailsPanel::EnsureSaved()
{
    if (m_contactId != 0)
        return true;
    if (!AskSave(this) || !SaveValues())
        return false;
    // Reloading clears the modified flag: what is shown is what is stored.
    LoadValues(m_contactId);
    ShowSaved();
    return true;
}

template <class Dialog, class List>
void ContactDetailsPanel::AddItem(const wxString& title, List* list)
{
    if (!EnsureSaved())
        return;
    Dialog dialog(this, wxID_ANY, title, m_contactId, m_client);
    dialog.CentreOnParent();
    dialog.ShowModal();
    if (dialog.IsModified() && list)
        list->GetValues();
}

void ContactDetailsPanel::OnAddAddress(wxCommandEvent&)
{
    AddItem<AddressDetailDlg>(_("New address"), GetLcAddresses());
}

void ContactDetailsPanel::OnAddPhone(wxCommandEvent&)
{
    AddItem<PhoneDetailDlg>(_("New phone"), GetLcPhones());
}

void ContactDetailsPanel::OnSendMail(wxCommandEvent&)
{
    // The address typed in the field counts, saved or not.
    wxTextCtrl* email = GetTcEmail();
    if (!email || email->GetValue().empty())
        return;
    wxString path;
    MailTemplateSelectDlg chooser(this, wxID_ANY, _("Send email"), &path, m_client);
    chooser.CentreOnParent();
    if (chooser.ShowModal() != wxID_OK)
        return;
    MailFrame* composer = new MailFrame(this, wxID_ANY, _("Send email"));
    composer->CentreOnScreen();
    composer->SetTemplate(path, false);
    composer->SetTo(email->GetValue(), false);
    FormLayout::ShowInPlace(composer);
}

void ContactDetailsPanel::OnDelAddress(wxCommandEvent&)
{
    if (AddressesListCtrl* list = GetLcAddresses())
        list->DeleteRow();
}

void ContactDetailsPanel::OnDelPhone(wxCommandEvent&)
{
    if (PhonesListCtrl* list = GetLcPhones())
        list->DeleteRow();
}

void ContactDetailsPanel::OnUpdateUI(wxUpdateUIEvent& event)
{
    const wxWindowID id = event.GetId();
    if (!m_heldControls.Update(event, IsHeld(),
                               id == ID_CLIENT_EMAIL_BUTTON || id == ID_SUPPLIER_EMAIL_BUTTON ||
                                   id == ID_SUPPLIER_WEBSITE_BUTTON))
        event.Skip();
}

void ContactDetailsPanel::OnModify(wxCommandEvent& event)
{
    if (IsHeld())
        return;
    if (event.GetId() != ID_CLIENT_EMAIL_BUTTON && event.GetId() != ID_SUPPLIER_EMAIL_BUTTON)
        m_modified = true;
}

void ContactDetailsPanel::OnOk(wxCommandEvent&)
{
    if (wxWindow* frame = GetParent())
        frame->Close(false);
}

TryWords ContactDetailsPanel::SaveTried() const
{
    const wxString record = SavedTitle(m_contactId);
    return {m_contactId != 0 && !record.empty()
                ? "The save of " + record
                : wxString(m_client ? "The save of the new client" : "The save of the new supplier"),
            "saved again"};
}

bool ContactDetailsPanel::LeaveHeld(wxWindow* parent)
{
    return HeldTries::MayLeave(parent, m_save.Key(), SaveTried(), parent != nullptr);
}
