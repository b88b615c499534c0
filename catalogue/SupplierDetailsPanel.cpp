#include "catalogue/SupplierDetailsFrame.h"

#include "catalogue/ContactPageTools.h"
#include "catalogue/ContactStore.h"
#include "catalogue/ContactsForms.h"
#include "catalogue/ContactsIds.h"
#include "common/AddressesListCtrl.h"
#include "common/FieldInput.h"
#include "common/PhonesListCtrl.h"
#include "common/ValuesCtrls.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "orders/DisplayListDlg.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrdersListCtrl.h"

#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <algorithm>

using namespace ContactPageTools;

wxIMPLEMENT_CLASS(SupplierDetailsPanel, ContactDetailsPanel);

wxBEGIN_EVENT_TABLE(SupplierDetailsPanel, ContactDetailsPanel)
    EVT_TEXT(wxID_ANY, SupplierDetailsPanel::OnModify)
    EVT_UPDATE_UI(wxID_ANY, SupplierDetailsPanel::OnUpdateUI)
    EVT_BUTTON(ContactsIds::SAddAddress, SupplierDetailsPanel::OnAddAddress)
    EVT_MENU(ContactsIds::PopupDelAddress, SupplierDetailsPanel::OnDelAddress)
    EVT_BUTTON(ContactsIds::SAddPhone, SupplierDetailsPanel::OnAddPhone)
    EVT_BUTTON(ContactsIds::SEmailButton, SupplierDetailsPanel::OnSendMail)
    EVT_MENU(ContactsIds::PopupDelPhone, SupplierDetailsPanel::OnDelPhone)
    EVT_MENU(ContactsIds::PopupDelPending, SupplierDetailsPanel::OnDelOrderPending)
    EVT_BUTTON(ContactsIds::SSendOrder, SupplierDetailsPanel::OnSendOrderPending)
    EVT_MENU(ContactsIds::PopupRegroup, SupplierDetailsPanel::OnRegroup)
    EVT_BUTTON(ContactsIds::SWebsiteButton, SupplierDetailsPanel::OnWebsite)
    EVT_MENU(ContactsIds::MenuSupplierOrders, SupplierDetailsPanel::OnOrdersHistory)
    EVT_MENU(ContactsIds::MenuSupplierDeliveries, SupplierDetailsPanel::OnDeliveriesHistory)
wxEND_EVENT_TABLE()

namespace
{
template <class T>
T* Find(const wxWindow* panel, wxWindowID id)
{
    return dynamic_cast<T*>(panel->FindWindow(id));
}

const int kPaymentMethods = 12;

// The text fields with their labels and columns' lengths, in form order.
struct TextField
{
    wxWindowID id;
    const char* label;
    size_t maxChars;
    wxString SupplierRecord::*field;
};
const TextField kTextFields[] = {
    {ContactsIds::SCompany, "Company", TextChars(sizeof ContactsTable::companyName),
     &SupplierRecord::companyName},
    {ContactsIds::SContactName, "Contact name", TextChars(sizeof ContactsTable::contactName),
     &SupplierRecord::contactName},
    {ContactsIds::SAccount, "Account n\u00b0", TextChars(sizeof ContactsTable::accountNumber),
     &SupplierRecord::account},
    {ContactsIds::SWebsite, "Website", TextChars(sizeof ContactsTable::website), &SupplierRecord::website},
    {ContactsIds::SEmail, "E-mail", TextChars(sizeof ContactsTable::email), &SupplierRecord::email},
    {ContactsIds::SNote, "Note", TextChars(sizeof ContactsTable::note), &SupplierRecord::note},
};

WholeLimits DiscountLimits()
{
    WholeLimits limits = WholeLimits::Percent();
    limits.emptyIsZero = true;
    return limits;
}
} // namespace

SupplierDetailsPanel::SupplierDetailsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : ContactDetailsPanel(parent, id, pos, size, style)
{
    const struct
    {
        int percent;
        const char* heading;
    } columns[] = {{20, "ISBN"}, {30, "Title"}, {10, "Qty"}, {20, "Line ref."}};
    for (const auto& column : columns)
    {
        ValueRow row;
        row.id = column.percent;
        row.label = column.heading;
        m_faxColumns.Add(row);
    }
    SupplierDetailsPanelFunc(this, true, true);
    for (const TextField& text : kTextFields)
        FieldInput::Fit(FindWindow(text.id), text.maxChars);
    if (wxComboBox* method = GetCbOrderMeth())
    {
        method->Append("Fax");
        method->Append("Mail");
        method->Append("CSV");
        method->SetSelection(0);
    }
    if (ValuesComboBox* payment = GetCbPaymentMeth())
    {
        payment->SetTableNumber(kPaymentMethods);
        payment->GetComboValues(0);
    }
    GetLcPenditems()->SetType(OrderListType::SupplierPending, nullptr, nullptr);
    GetLcOrders()->SetOrdersType(11);
    m_modified = false;
}

wxString SupplierDetailsPanel::SavedTitle(int contactId) const
{
    return wxString::Format(wxString::FromUTF8("Supplier n\u00b0 %04d"), contactId);
}

bool SupplierDetailsPanel::LoadValues(int contactId)
{
    SupplierRecord record;
    const ReadOutcome read = SupplierStore::Load(contactId, &record);
    NoteLoad(contactId, read.IsRead());
    if (!read.IsRead())
        return false;
    m_record = record;
    ShowRecord();
    // A later save writes what the user changes from this.
    m_save.Shows(SupplierStore::Image(record));
    ReloadLists();
    TellUnreadLists();
    m_modified = false;
    return true;
}

void SupplierDetailsPanel::ReloadLists()
{
    GetLcAddresses()->m_contactId = m_contactId;
    GetLcAddresses()->GetValues();
    GetLcPhones()->m_contactId = m_contactId;
    GetLcPhones()->GetValues();
    GetLcPenditems()->contactId = m_contactId;
    GetLcPenditems()->GetValues();
    GetLcOrders()->contactId = m_contactId;
    GetLcOrders()->GetValues();
}

void SupplierDetailsPanel::ShowRecord()
{
    using namespace ContactsIds;
    ShowText(this, SCompany, m_record.companyName);
    ShowText(this, SContactName, m_record.contactName);
    SelectId(GetCbPaymentMeth(), m_record.paymentMethodId);
    if (m_record.orderMethod >= 0 && m_record.orderMethod < static_cast<int>(GetCbOrderMeth()->GetCount()))
        GetCbOrderMeth()->SetSelection(m_record.orderMethod);
    ShowText(this, SWebsite, m_record.website);
    ShowText(this, SEmail, m_record.email);
    ShowText(this, SAccount, m_record.account);
    ShowText(this, SNote, m_record.note);
    ShowText(this, SDiscount, m_record.discount != 0 ? wxString::Format("%d", m_record.discount) : wxString());
}

bool SupplierDetailsPanel::ReadForm()
{
    using namespace ContactsIds;
    // Read into a copy, so that a refused field leaves the record as loaded.
    SupplierRecord record = m_record;
    for (const TextField& text : kTextFields)
        if (!FieldInput::Text(FindWindow(text.id), wxString::FromUTF8(text.label), text.maxChars,
                              &(record.*text.field)))
            return false;
    if (!FieldInput::ReadWhole(GetTcDiscount(), _("Usual discount"), DiscountLimits(), &record.discount))
        return false;
    record.id = m_contactId;
    record.paymentMethodId = SelectedId(GetCbPaymentMeth());
    record.orderMethod = std::max(0, GetCbOrderMeth()->GetSelection());
    m_record = record;
    return true;
}

bool SupplierDetailsPanel::SaveValues()
{
    if (RefuseUnread())
        return false;
    // A held save stores what was tried, as it was read then.
    if (!IsHeld() && !ReadForm())
        return false;
    const bool saved = SupplierStore::Save(m_save, &m_record);
    // Told that another station changed a field the user changed too, the user goes on from
    // what that station stored.
    if (m_save.MetOtherChange())
        ShowRecord();
    if (!saved)
        return false;
    // What is stored now is what the form holds.
    NoteLoad(m_record.id, true);
    return true;
}

void SupplierDetailsPanel::OnDelOrderPending(wxCommandEvent&)
{
    if (OrderItemsListCtrl* pending = GetLcPenditems())
        pending->DeleteRow(true);
}

void SupplierDetailsPanel::OnRegroup(wxCommandEvent&)
{
    wxMessageBox(_("Sorry, not yet... come back later!"), _("Message"), wxOK, this);
}

void SupplierDetailsPanel::OnOrdersHistory(wxCommandEvent&)
{
    DisplayListDlg::ShowHistory(this, HistoryKind::SupplierOrders, m_contactId);
}

void SupplierDetailsPanel::OnDeliveriesHistory(wxCommandEvent&)
{
    DisplayListDlg::ShowHistory(this, HistoryKind::SupplierDeliveries, m_contactId);
}

AddressesListCtrl* SupplierDetailsPanel::GetLcAddresses() { return Find<AddressesListCtrl>(this, ContactsIds::SAddresses); }
PhonesListCtrl* SupplierDetailsPanel::GetLcPhones() { return Find<PhonesListCtrl>(this, ContactsIds::SPhones); }
wxTextCtrl* SupplierDetailsPanel::GetTcEmail() { return Find<wxTextCtrl>(this, ContactsIds::SEmail); }
wxTextCtrl* SupplierDetailsPanel::GetTcCompanyname() const { return Find<wxTextCtrl>(this, ContactsIds::SCompany); }
wxTextCtrl* SupplierDetailsPanel::GetTcContactname() const { return Find<wxTextCtrl>(this, ContactsIds::SContactName); }
wxTextCtrl* SupplierDetailsPanel::GetTcAccount() const { return Find<wxTextCtrl>(this, ContactsIds::SAccount); }
wxTextCtrl* SupplierDetailsPanel::GetTcDiscount() const { return Find<wxTextCtrl>(this, ContactsIds::SDiscount); }
ValuesComboBox* SupplierDetailsPanel::GetCbPaymentMeth() const { return Find<ValuesComboBox>(this, ContactsIds::SPaymentMethod); }
wxComboBox* SupplierDetailsPanel::GetCbOrderMeth() const { return Find<wxComboBox>(this, ContactsIds::SOrderMethod); }
wxTextCtrl* SupplierDetailsPanel::GetTcWebsite() const { return Find<wxTextCtrl>(this, ContactsIds::SWebsite); }
wxTextCtrl* SupplierDetailsPanel::GetTcNote() const { return Find<wxTextCtrl>(this, ContactsIds::SNote); }
OrdersListCtrl* SupplierDetailsPanel::GetLcOrders() const { return Find<OrdersListCtrl>(this, ContactsIds::SOrders); }
OrderItemsListCtrl* SupplierDetailsPanel::GetLcPenditems() const { return Find<OrderItemsListCtrl>(this, ContactsIds::SPending); }
