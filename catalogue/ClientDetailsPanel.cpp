#include "catalogue/ClientDetailsFrame.h"

#include "catalogue/ContactPageTools.h"
#include "catalogue/ContactStore.h"
#include "data/TypedNumber.h"
#include "catalogue/ContactsForms.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/BookReserveDlg.h"
#include "data/ZAVTablesLog.h"
#include "common/AddressesListCtrl.h"
#include "common/BookIsbnEntryDlg.h"
#include "common/FieldInput.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "common/FormLayout.h"
#include "common/PhonesListCtrl.h"
#include "common/Questions.h"
#include "common/ValueListForm.h"
#include "data/ZAVTables.h"
#include "orders/DisplayListDlg.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/ResearchCommands.h"
#include "orders/ResearchesListCtrl.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

using namespace ContactPageTools;

wxIMPLEMENT_CLASS(ClientDetailsPanel, ContactDetailsPanel);

wxBEGIN_EVENT_TABLE(ClientDetailsPanel, ContactDetailsPanel)
    EVT_TEXT(wxID_ANY, ClientDetailsPanel::OnModify)
    EVT_UPDATE_UI(wxID_ANY, ClientDetailsPanel::OnUpdateUI)
    EVT_CHECKBOX(ContactsIds::NoPublicity, ClientDetailsPanel::OnModify)
    EVT_BUTTON(ContactsIds::AddAddress, ClientDetailsPanel::OnAddAddress)
    EVT_MENU(ContactsIds::PopupDelAddress, ClientDetailsPanel::OnDelAddress)
    EVT_BUTTON(ContactsIds::AddPhone, ClientDetailsPanel::OnAddPhone)
    EVT_BUTTON(ContactsIds::EmailButton, ClientDetailsPanel::OnSendMail)
    EVT_MENU(ContactsIds::PopupDelPhone, ClientDetailsPanel::OnDelPhone)
    EVT_MENU(ContactsIds::PopupDelReserve, ClientDetailsPanel::OnDelReserve)
    EVT_BUTTON(ContactsIds::SaleReserve, ClientDetailsPanel::OnSaleReserve)
    EVT_BUTTON(ContactsIds::AddReserve, ClientDetailsPanel::OnAddReserve)
    EVT_BUTTON(ContactsIds::ShowCards, ClientDetailsPanel::OnShowCards)
    EVT_BUTTON(ContactsIds::AddResearch, ClientDetailsPanel::OnAddResearch)
    EVT_MENU(ContactsIds::PopupDelResearch, ClientDetailsPanel::OnDelResearch)
    EVT_MENU(ContactsIds::MenuClientSales, ClientDetailsPanel::OnSalesHistory)
    EVT_MENU(ContactsIds::MenuClientOrders, ClientDetailsPanel::OnOrdersHistory)
wxEND_EVENT_TABLE()

namespace
{
// A card field whose full length moves the focus on, and where it goes.
struct FocusStep
{
    wxWindowID field;
    size_t length;
    wxWindowID next;
};
const FocusStep kFocusSteps[] = {{ContactsIds::CreditCard, 19, ContactsIds::CcMonth},
                                 {ContactsIds::CcMonth, 2, ContactsIds::CcYear},
                                 {ContactsIds::Amex, 17, ContactsIds::AxMonth},
                                 {ContactsIds::AxMonth, 2, ContactsIds::AxYear}};

// The text fields and combos with their labels and columns' lengths, in form order.
struct TextField
{
    wxWindowID id;
    const char* label;
    size_t maxChars;
    wxString ClientRecord::*field;
};
const TextField kTextFields[] = {
    {ContactsIds::Title, "Title", TextChars(sizeof ContactsTable::title), &ClientRecord::title},
    {ContactsIds::Language, "Preferred Language", TextChars(sizeof ContactsTable::preferredLanguage),
     &ClientRecord::language},
    {ContactsIds::LastName, "Last name", TextChars(sizeof ContactsTable::lastName), &ClientRecord::lastName},
    {ContactsIds::FirstName, "First name", TextChars(sizeof ContactsTable::firstName), &ClientRecord::firstName},
    {ContactsIds::CompanyName, "School / Company", TextChars(sizeof ContactsTable::companyName),
     &ClientRecord::companyName},
    {ContactsIds::ContactName, "Contact name", TextChars(sizeof ContactsTable::contactName),
     &ClientRecord::contactName},
    {ContactsIds::Email, "E-mail", TextChars(sizeof ContactsTable::email), &ClientRecord::email},
    {ContactsIds::Note, "Note", TextChars(sizeof ContactsTable::note), &ClientRecord::note},
};

wxString DepositText(Money deposit)
{
    return !deposit.IsZero() ? wxString(deposit.Format2()) : wxString();
}

MoneyLimits DepositLimits()
{
    MoneyLimits limits = MoneyLimits::Column(12, 2);
    limits.emptyIsZero = true;
    return limits;
}

WholeLimits DiscountLimits()
{
    WholeLimits limits = WholeLimits::Percent();
    limits.emptyIsZero = true;
    return limits;
}

// Reads one card's expiry from its two fields; a refusal names the card's expiry.
bool ReadExpiry(wxWindow* panel, wxWindowID monthId, wxWindowID yearId, const wxString& label,
                CardNumber* card)
{
    wxString reason;
    bool yearWrong = false;
    if (ClientStore::ParseExpiry(TextOf(panel, monthId), TextOf(panel, yearId), &card->month,
                                 &card->year, &reason, &yearWrong))
        return true;
    return FieldInput::Refuse(panel->FindWindow(yearWrong ? yearId : monthId), label, reason);
}
} // namespace

ClientDetailsPanel::ClientDetailsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : ContactDetailsPanel(parent, id, pos, size, style)
{
    m_client = true;
    ClientDetailsPanelFunc(this, true, true);
    for (const TextField& text : kTextFields)
        FieldInput::Fit(FindWindow(text.id), text.maxChars);
    if (wxComboBox* title = GetCbTitle())
    {
        for (const char* entry : {"", "Mr", "Mrs", "Miss"})
            title->Append(entry);
    }
    if (wxComboBox* language = GetCbLanguage())
    {
        language->Append("English");
        language->Append("French");
        language->SetStringSelection("English");
    }
    FieldInput::Fit(GetTcCc(), 19);
    FieldInput::Fit(GetTcAx(), 17);
    for (wxTextCtrl* expiry : {GetTcExpmonth(), GetTcExpyear(), GetTcAxexpmonth(), GetTcAxexpyear()})
        FieldInput::Fit(expiry, 2);
    GetLcAddresses()->SetIsClient(true);
    GetLcPhones()->SetIsClient(true);
    GetLcOrderItems()->SetType(OrderListType::ClientOpenLines, nullptr, nullptr);
    GetLcReserves()->SetType(OrderListType::ClientHeld, nullptr, nullptr);
    GetLcResearches()->SetViewType(1);
    m_modified = false;
}

wxString ClientDetailsPanel::SavedTitle(int contactId) const
{
    return wxString::Format(wxString::FromUTF8("Client n\u00b0 %04d"), contactId);
}

void ClientDetailsPanel::SetType(int type)
{
    if (type != 1)
        return;
    m_record.type = 1;
    GetCbTitle()->Disable();
    GetTcLastname()->Disable();
    GetTcFirstname()->Disable();
    GetTcCompanyname()->Enable();
    GetTcContactname()->Enable();
}

bool ClientDetailsPanel::LoadValues(int contactId)
{
    ClientRecord record;
    record.type = m_record.type;
    const ReadOutcome read = ClientStore::Load(contactId, &record);
    NoteLoad(contactId, read.IsRead());
    if (!read.IsRead())
        return false;
    m_record = record;
    ShowRecord();
    // A later save writes what the user changes from this.
    m_save.Shows(ClientStore::Image(record));
    ReloadLists();
    TellUnreadLists();
    m_modified = false;
    return true;
}

void ClientDetailsPanel::ReloadLists()
{
    GetLcAddresses()->m_contactId = m_contactId;
    GetLcAddresses()->GetValues();
    GetLcPhones()->m_contactId = m_contactId;
    GetLcPhones()->GetValues();
    GetLcResearches()->clientId = m_contactId;
    GetLcResearches()->GetValues();
    GetLcOrderItems()->contactId = m_contactId;
    GetLcOrderItems()->GetValues();
    GetLcReserves()->contactId = m_contactId;
    GetLcReserves()->GetValues();
}

void ClientDetailsPanel::ShowRecord()
{
    using namespace ContactsIds;
    ShowText(this, Title, m_record.title);
    GetCbLanguage()->SetValue(m_record.language);
    ShowText(this, Email, m_record.email);
    ShowText(this, LastName, m_record.lastName);
    ShowText(this, FirstName, m_record.firstName);
    ShowText(this, CompanyName, m_record.companyName);
    ShowText(this, ContactName, m_record.contactName);
    ShowCard(CreditCard, m_record.creditCard);
    ShowCard(Amex, m_record.amex);
    ShowText(this, Note, m_record.note);
    GetChNopublicity()->SetValue(m_record.noPublicity);
    ShowText(this, Deposit, DepositText(m_record.deposit));
    ShowText(this, Discount, m_record.discount != 0 ? wxString::Format("%d", m_record.discount) : wxString());
    ShowText(this, CcMonth, ClientStore::MonthText(m_record.creditCard.month));
    ShowText(this, CcYear, ClientStore::YearText(m_record.creditCard.year));
    ShowText(this, AxMonth, ClientStore::MonthText(m_record.amex.month));
    ShowText(this, AxYear, ClientStore::YearText(m_record.amex.year));
}

void ClientDetailsPanel::ShowCard(wxWindowID field, const CardNumber& card)
{
    wxTextCtrl* text = dynamic_cast<wxTextCtrl*>(FindWindow(field));
    if (text == nullptr)
        return;
    const bool masked = !m_cardsShown && !card.number.empty();
    text->ChangeValue(masked ? ClientStore::Mask(card.number) : card.number);
    text->SetEditable(!masked);
}

void ClientDetailsPanel::ShowCards(bool shown)
{
    m_cardsShown = shown;
    ShowCard(ContactsIds::CreditCard, m_record.creditCard);
    ShowCard(ContactsIds::Amex, m_record.amex);
}

void ClientDetailsPanel::OnShowCards(wxCommandEvent&)
{
    ShowCards(!m_cardsShown);
}

bool ClientDetailsPanel::ReadForm()
{
    using namespace ContactsIds;
    // Read into a copy, so that a refused field leaves the record as loaded.
    ClientRecord record = m_record;
    for (const TextField& text : kTextFields)
        if (!FieldInput::Text(FindWindow(text.id), _(text.label), text.maxChars, &(record.*text.field)))
            return false;
    // The till changes the stored deposit meanwhile: the field is read only when edited.
    if (record.depositChanged &&
        !FieldInput::ReadMoney(GetTcDeposit(), _("Deposit"), DepositLimits(), &record.deposit))
        return false;
    if (!FieldInput::ReadWhole(GetTcDiscount(), _("Usual discount"), DiscountLimits(), &record.discount))
        return false;
    if (!ReadExpiry(this, CcMonth, CcYear, _("Credit card expiry date"), &record.creditCard) ||
        !ReadExpiry(this, AxMonth, AxYear, _("Amex expiry date"), &record.amex))
        return false;
    record.id = m_contactId;
    record.noPublicity = GetChNopublicity()->GetValue();
    m_record = record;
    return true;
}

bool ClientDetailsPanel::SaveValues()
{
    if (RefuseUnread())
        return false;
    // A held save stores what was tried, as it was read then.
    if (!IsHeld() && !ReadForm())
        return false;
    const bool depositChanged = m_record.depositChanged;
    wxString depositNote;
    const bool saved = ClientStore::Save(m_save, &m_record, &depositNote);
    // Told that another station changed a field the user changed too, the user goes on from
    // what that station stored.
    if (m_save.MetOtherChange())
        ShowRecord();
    // What a till drew meanwhile is part of what was stored, or why nothing was: the field
    // shows the deposit as stored, the other fields what was typed.
    if (depositChanged && (saved || !depositNote.empty()))
        ShowText(this, ContactsIds::Deposit, DepositText(m_record.deposit));
    if (!depositNote.empty())
        wxMessageBox(depositNote, MessageCaption(), wxOK | (saved ? wxICON_INFORMATION : wxICON_WARNING), this);
    if (!saved)
        return false;
    // What is stored now is what the form holds.
    NoteLoad(m_record.id, true);
    return true;
}

void ClientDetailsPanel::OnModify(wxCommandEvent& event)
{
    if (IsHeld())
        return;
    m_modified = true;
    const wxWindowID id = event.GetId();
    if (id == ContactsIds::Deposit)
        m_record.depositChanged = true;
    else if (id == ContactsIds::CreditCard || id == ContactsIds::Amex)
    {
        // Only a shown or empty number can be edited, so the text is the number typed.
        CardNumber& card = id == ContactsIds::CreditCard ? m_record.creditCard : m_record.amex;
        card.number = TextOf(this, id);
        card.changed = true;
        card.unreadable = false;
    }
    for (const FocusStep& step : kFocusSteps)
    {
        if (step.field != id)
            continue;
        wxTextCtrl* next = dynamic_cast<wxTextCtrl*>(FindWindow(step.next));
        if (next == nullptr)
            break;
        if (TextOf(this, id).length() == step.length)
            next->SetFocus();
        next->SelectAll();
        break;
    }
}

void ClientDetailsPanel::OnAddReserve(wxCommandEvent&)
{
    if (m_contactId == 0)
    {
        if (!AskSave(this) || !SaveValues())
            return;
        // Reloading clears the modified flag: what is shown is what is stored.
        LoadValues(m_contactId);
        ShowSaved();
    }
    wxString isbn;
    {
        BookIsbnEntryDlg entry(this, wxID_ANY, _("Enter ISBN"));
        entry.Centre(wxBOTH);
        if (entry.ShowModal() != FormLayout::kOkId)
            return;
        isbn = entry.GetIsbn();
    }
    wxString title;
    {
        ZAVTables tables;
        const ReadOutcome read = tables.GetBookTitle(isbn, &title, false);
        if (read.IsUnread())
        {
            wxLogWarning(_("The book ISBN '%s' could not be read: %s"), isbn, read.Why());
            return;
        }
        if (read.IsNotFound())
        {
            wxLogWarning("Record not found in the database");
            return;
        }
    }
    BookReserveDlg dialog(this, wxID_ANY, _("New book held"), m_contactId, false, isbn);
    dialog.LoadBookValues(title);
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
    if (dialog.IsModified())
        GetLcReserves()->GetValues();
}

void ClientDetailsPanel::OnDelReserve(wxCommandEvent&)
{
    if (OrderItemsListCtrl* reserves = GetLcReserves())
        reserves->DeleteReserveRow();
}

void ClientDetailsPanel::OnSaleReserve(wxCommandEvent&)
{
    wxMessageBox(_("Sorry, not yet... come back later!"), _("Message"), wxOK, this);
}

void ClientDetailsPanel::OnAddResearch(wxCommandEvent&)
{
    // An unsaved client gives the research no client yet.
    ResearchCommands::OpenClientResearch(m_contactId);
}

void ClientDetailsPanel::OnDelResearch(wxCommandEvent&)
{
    if (ResearchesListCtrl* researches = GetLcResearches())
        researches->DeleteRow();
}

void ClientDetailsPanel::OnSalesHistory(wxCommandEvent&)
{
    DisplayListDlg::ShowHistory(this, HistoryKind::ClientSales, m_contactId);
}

void ClientDetailsPanel::OnOrdersHistory(wxCommandEvent&)
{
    DisplayListDlg::ShowHistory(this, HistoryKind::ClientOrders, m_contactId);
}

namespace
{
template <class T>
T* Find(const wxWindow* panel, wxWindowID id)
{
    return dynamic_cast<T*>(panel->FindWindow(id));
}
} // namespace

AddressesListCtrl* ClientDetailsPanel::GetLcAddresses() { return Find<AddressesListCtrl>(this, ContactsIds::Addresses); }
PhonesListCtrl* ClientDetailsPanel::GetLcPhones() { return Find<PhonesListCtrl>(this, ContactsIds::Phones); }
wxTextCtrl* ClientDetailsPanel::GetTcEmail() { return Find<wxTextCtrl>(this, ContactsIds::Email); }
wxComboBox* ClientDetailsPanel::GetCbTitle() const { return Find<wxComboBox>(this, ContactsIds::Title); }
wxComboBox* ClientDetailsPanel::GetCbLanguage() const { return Find<wxComboBox>(this, ContactsIds::Language); }
wxTextCtrl* ClientDetailsPanel::GetTcLastname() const { return Find<wxTextCtrl>(this, ContactsIds::LastName); }
wxTextCtrl* ClientDetailsPanel::GetTcFirstname() const { return Find<wxTextCtrl>(this, ContactsIds::FirstName); }
wxTextCtrl* ClientDetailsPanel::GetTcCompanyname() const { return Find<wxTextCtrl>(this, ContactsIds::CompanyName); }
wxTextCtrl* ClientDetailsPanel::GetTcContactname() const { return Find<wxTextCtrl>(this, ContactsIds::ContactName); }
wxTextCtrl* ClientDetailsPanel::GetTcDeposit() const { return Find<wxTextCtrl>(this, ContactsIds::Deposit); }
wxTextCtrl* ClientDetailsPanel::GetTcDiscount() const { return Find<wxTextCtrl>(this, ContactsIds::Discount); }
wxCheckBox* ClientDetailsPanel::GetChNopublicity() const { return Find<wxCheckBox>(this, ContactsIds::NoPublicity); }
wxTextCtrl* ClientDetailsPanel::GetTcCc() const { return Find<wxTextCtrl>(this, ContactsIds::CreditCard); }
wxTextCtrl* ClientDetailsPanel::GetTcExpmonth() const { return Find<wxTextCtrl>(this, ContactsIds::CcMonth); }
wxTextCtrl* ClientDetailsPanel::GetTcExpyear() const { return Find<wxTextCtrl>(this, ContactsIds::CcYear); }
wxTextCtrl* ClientDetailsPanel::GetTcAx() const { return Find<wxTextCtrl>(this, ContactsIds::Amex); }
wxTextCtrl* ClientDetailsPanel::GetTcAxexpmonth() const { return Find<wxTextCtrl>(this, ContactsIds::AxMonth); }
wxTextCtrl* ClientDetailsPanel::GetTcAxexpyear() const { return Find<wxTextCtrl>(this, ContactsIds::AxYear); }
wxTextCtrl* ClientDetailsPanel::GetTcNote() const { return Find<wxTextCtrl>(this, ContactsIds::Note); }
OrderItemsListCtrl* ClientDetailsPanel::GetLcOrderItems() const { return Find<OrderItemsListCtrl>(this, ContactsIds::OpenLines); }
ResearchesListCtrl* ClientDetailsPanel::GetLcResearches() const { return Find<ResearchesListCtrl>(this, ContactsIds::Researches); }
OrderItemsListCtrl* ClientDetailsPanel::GetLcReserves() const { return Find<OrderItemsListCtrl>(this, ContactsIds::Reserves); }
