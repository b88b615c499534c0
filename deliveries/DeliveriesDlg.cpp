#include "deliveries/DeliveriesDlg.h"

#include "app/NotebookPanel.h"
#include "common/FieldInput.h"
#include "common/FormLayout.h"
#include "common/HeldTries.h"
#include "common/Questions.h"
#include "common/ValuesCtrls.h"
#include "data/DbValue.h"
#include "data/RecordFields.h"
#include "data/OrdersTables.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/mysqlDb.h"
#include "data/wxSQL.h"
#include "deliveries/CheckInStore.h"
#include "deliveries/CheckInWizard.h"
#include "deliveries/DeliveriesForms.h"
#include "deliveries/DeliveriesIds.h"
#include "deliveries/DeliveriesListCtrl.h"
#include "orders/DisplayListDlg.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace
{
template <class T>
T* Control(const wxWindow* parent, wxWindowID id)
{
    return static_cast<T*>(parent->FindWindow(id));
}

// A whole number as typed; -1 for any other text, which no date or count takes.
int Number(const wxString& text)
{
    return CheckInStore::TypedCount(text);
}

// A count as its 16-bit column holds it, or a refusal naming the field.
bool ReadCount(wxWindow* field, const wxString& label, unsigned short* count)
{
    WholeLimits limits = WholeLimits::SmallCount();
    limits.emptyIsZero = true;
    int value = 0;
    if (!FieldInput::ReadWhole(field, label, limits, &value))
        return false;
    *count = static_cast<unsigned short>(value);
    return true;
}

bool AskYesNo(wxWindow* parent, const wxString& question)
{
    return wxMessageBox(question, MessageCaption(), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

wxString SuppliersPart()
{
    return _("the suppliers");
}

wxString DeliveryName(int deliveryId)
{
    return wxString::Format(L"Delivery n\u00b0 %04d", deliveryId);
}

wxString CheckInPart()
{
    return _("the books checked in");
}

// What a count shows when it could not be read.
wxString NotKnown()
{
    return _("not known");
}

// The fields of the delivery the dialog edits, as a save writes them: its status is written
// only by Delivery complete, and the check-in's counts by the check-in.
const RecordFields<DeliveryForm>& Fields()
{
    static const RecordFields<DeliveryForm> fields = [] {
        RecordFields<DeliveryForm> f;
        f.Int("deliveries.contacts_id", _("Supplier"), &DeliveryForm::supplierId)
            .Text("deliveries.invoiceNumber", _(L"Invoice n\u00b0"), &DeliveryForm::invoiceNumber)
            .Custom(
                "deliveries.date", _("Date"),
                [](RowImage& image, const wxString& column, const wxString& label, const DeliveryForm& form) {
                    image.Date(column, form.year, form.month, form.day, label);
                },
                [](DeliveryForm& to, const DeliveryForm& from) {
                    to.year = from.year;
                    to.month = from.month;
                    to.day = from.day;
                })
            .Int("deliveries.invoicedLines", _("Invoiced lines"), &DeliveryForm::lines)
            .Int("deliveries.quantity", _("Invoiced quantity"), &DeliveryForm::quantity);
        return f;
    }();
    return fields;
}

// The delivery as its row holds it, its date as it stands too.
DeliveryForm FormOf(const DeliveriesTable& row)
{
    DeliveryForm form;
    form.supplierId = static_cast<int>(row.contacts_id);
    form.invoiceNumber = GetText(row.invoiceNumber);
    form.year = static_cast<int>(row.date.year);
    form.month = static_cast<int>(row.date.month);
    form.day = static_cast<int>(row.date.day);
    form.lines = row.invoicedLines;
    form.quantity = row.quantity;
    return form;
}

// The delivery's row read into `tables`' buffer: Read, NotFound or Unread.
ReadOutcome ReadRow(ZAVTables& tables, int deliveryId)
{
    DeliveriesTable* deliveries = tables.m_deliveries.get();
    if (!deliveries)
        return ReadOutcome::UnreadOn(tables.GetDb());
    deliveries->ClearMemberVars();
    deliveries->id = deliveryId;
    if (!deliveries->QueryOnKeyFields())
        return ReadOutcome::UnreadOn(deliveries->GetDb());
    if (deliveries->GetNext())
        return ReadOutcome::Read();
    if (deliveries->RowRefused())
        return ReadOutcome::Unread(_("a value of it could not be read"));
    LogSqlFailure("Record can't be loaded\nChanges won't be saved");
    return ReadOutcome::NotFound();
}

ReadValue<DeliveryCheckIn> ReadCheckIn(ZAVTables& tables, int deliveryId)
{
    DeliveryCheckIn counts;
    if (!tables.GetDeliveryCheckIn(deliveryId, &counts.lines, &counts.quantity, &counts.notInvoiced))
        return ReadOutcome::UnreadOn(tables.GetDb());
    return counts;
}
} // namespace

wxBEGIN_EVENT_TABLE(DeliveriesDlg, wxDialog)
    EVT_BUTTON(wxID_OK, DeliveriesDlg::OnOk)
    EVT_BUTTON(wxID_CANCEL, DeliveriesDlg::OnCancel)
    EVT_BUTTON(ID_DLV_ADD_BOOK, DeliveriesDlg::OnAddBook)
    EVT_TEXT(wxID_ANY, DeliveriesDlg::OnModify)
    EVT_BUTTON(ID_DLV_ADD_CLAIM, DeliveriesDlg::OnAddClaim)
    EVT_BUTTON(ID_DLV_DELIVERED_BOOKS, DeliveriesDlg::OnDeliveredBooks)
    EVT_BUTTON(ID_DLV_COMPLETE, DeliveriesDlg::OnDeliveryComplete)
    EVT_UPDATE_UI(ID_DLV_SUPPLIER, DeliveriesDlg::OnUpdateUISupplier)
wxEND_EVENT_TABLE()

DeliveriesDlg::DeliveriesDlg(wxWindow* parent, wxWindowID id, const wxString& title, int deliveryId,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog"), m_deliveryId(deliveryId), m_date(wxDateTime::Today())
{
    DeliveriesDlgFunc(this, false, true);
    // A count that could not be read shows "not known": room for it whole, as the toolkit
    // measures it; the counts start empty.
    for (wxStaticText* count : {GetTxCiLines(), GetTxCiQty(), GetTxCiNinv()})
    {
        count->SetLabel(NotKnown());
        FormLayout::GrowToContent(count);
        count->SetLabel(wxString());
    }
    GetSizer()->SetSizeHints(this);
    FormLayout::RoomForTitle(this);
    FieldInput::Fit(GetTcDay(), 2);
    FieldInput::Fit(GetTcMonth(), 2);
    FieldInput::Fit(GetTcYear(), 4);
    FieldInput::Fit(GetTcInvoice(), TextChars(sizeof DeliveriesTable::invoiceNumber));
    // Written as edits: a new delivery starts out modified.
    GetTcDay()->SetValue(wxString::Format("%02d", m_date.GetDay()));
    GetTcMonth()->SetValue(wxString::Format("%02d", m_date.GetMonth() + 1));
    GetTcYear()->SetValue(wxString::Format("%04d", m_date.GetYear()));
    GetCbSupplier()->SetTableNumber(1003);
    GetCbSupplier()->KeepNumbersInSight();
    m_readStatus.Note(SuppliersPart(), GetCbSupplier()->GetComboValues(0));
    GetLcClaims()->m_deliveryId = deliveryId;
    GetLcClaims()->GetValues();
    // A delivery that could not be read is not shown at all: its openers say so.
    if (deliveryId != 0 && !LoadValues(deliveryId).IsRead())
        return;
    m_readStatus.TellUnread(title);
}

ValuesComboBox* DeliveriesDlg::GetCbSupplier() const { return Control<ValuesComboBox>(this, ID_DLV_SUPPLIER); }
wxTextCtrl* DeliveriesDlg::GetTcInvoice() const { return Control<wxTextCtrl>(this, ID_DLV_INVOICE); }
wxTextCtrl* DeliveriesDlg::GetTcDay() const { return Control<wxTextCtrl>(this, ID_DLV_DAY); }
wxTextCtrl* DeliveriesDlg::GetTcMonth() const { return Control<wxTextCtrl>(this, ID_DLV_MONTH); }
wxTextCtrl* DeliveriesDlg::GetTcYear() const { return Control<wxTextCtrl>(this, ID_DLV_YEAR); }
wxTextCtrl* DeliveriesDlg::GetTcDlvlines() const { return Control<wxTextCtrl>(this, ID_DLV_LINES); }
wxStaticText* DeliveriesDlg::GetTxCiLines() const { return Control<wxStaticText>(this, ID_DLV_CI_LINES); }
wxTextCtrl* DeliveriesDlg::GetTcDlvqty() const { return Control<wxTextCtrl>(this, ID_DLV_QTY); }
wxStaticText* DeliveriesDlg::GetTxCiQty() const { return Control<wxStaticText>(this, ID_DLV_CI_QTY); }
wxStaticText* DeliveriesDlg::GetTxCiNinv() const { return Control<wxStaticText>(this, ID_DLV_CI_NINV); }
ClaimsListCtrl* DeliveriesDlg::GetLcClaims() const { return Control<ClaimsListCtrl>(this, ID_DLV_CLAIMS); }

ReadOutcome DeliveriesDlg::LoadValues(int deliveryId)
{
    ZAVTables tables;
    // A failed reload of the same delivery leaves in the fields what was read before.
    m_readStatus.NoteRecord(DeliveryName(deliveryId), false);
    m_deliveryId = deliveryId;
    const ReadOutcome read = ReadRow(tables, deliveryId);
    if (!read.IsRead())
        return read.Pass();
    m_readStatus.NoteRecord(DeliveryName(deliveryId), true);
    const DeliveryForm form = FormOf(*tables.m_deliveries);
    ShowForm(form);
    // A later save writes what the user changes from this.
    m_save.Shows(Fields().Image(form));
    UpdateCheckIn(&tables);
    m_modified = false;
    return ReadOutcome::Read();
}

void DeliveriesDlg::ShowForm(const DeliveryForm& form)
{
    SelectId(GetCbSupplier(), form.supplierId);
    m_supplierId = form.supplierId;
    GetTcInvoice()->SetValue(form.invoiceNumber);
    // A part no calendar has leaves the field as it was.
    if (form.day >= 1 && form.day <= 31)
        GetTcDay()->SetValue(wxString::Format("%02d", form.day));
    if (form.month >= 1 && form.month <= 12)
        GetTcMonth()->SetValue(wxString::Format("%02d", form.month));
    if (form.year >= 2001 && form.year <= 2999)
        GetTcYear()->SetValue(wxString::Format("%04d", form.year));
    wxDateTime date;
    if (ReadDate(&date))
        m_date = date;
    GetTcDlvlines()->SetValue(wxString::Format("%d", form.lines));
    GetTcDlvqty()->SetValue(wxString::Format("%d", form.quantity));
}

bool DeliveriesDlg::ReadDate(wxDateTime* date) const
{
    const int day = Number(GetTcDay()->GetValue());
    const int month = Number(GetTcMonth()->GetValue());
    const int year = Number(GetTcYear()->GetValue());
    if (month < 1 || month > 12 || year < 1 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), year))
        return false;
    *date = wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year);
    return true;
}

bool DeliveriesDlg::SaveValues(bool complete)
{
    if (!IsRead())
    {
        RefuseUnreadSave(DeliveryName(m_deliveryId));
        return false;
    }
    // An empty supplier box that could not be read is no choice of a stock delivery: the
    // suppliers are read again for the user to choose from, and nothing is saved meanwhile.
    if (m_supplierId == 0 && !m_readStatus.IsRead(SuppliersPart()))
    {
        if (m_readStatus.Note(SuppliersPart(), GetCbSupplier()->GetComboValues(0)))
            wxLogWarning(_("The delivery was not saved: the suppliers were read again, choose its supplier"));
        else
            ReadStatus::Refuse(_("The delivery was not saved"), SuppliersPart());
        return false;
    }
    wxDateTime date;
    if (!ReadDate(&date))
    {
        wxLogWarning("Invalid date\nChanges won't be saved");
        return false;
    }
    // Without a supplier the delivery is stored as a stock delivery whose supplier is chosen
    // later; the check-in starts only once it has one.
    const int supplierId = m_supplierId != 0 ? m_supplierId : SelectedId(GetCbSupplier());
    wxString invoiceNumber;
    unsigned short invoicedLines = 0;
    unsigned short invoicedQuantity = 0;
    if (!FieldInput::Text(GetTcInvoice(), L"Invoice n\u00b0", TextChars(sizeof DeliveriesTable::invoiceNumber),
                          &invoiceNumber) ||
        !ReadCount(GetTcDlvlines(), "Invoiced lines", &invoicedLines) ||
        !ReadCount(GetTcDlvqty(), "Invoiced quantity", &invoicedQuantity))
        return false;

    DeliveryForm typed;
    typed.supplierId = supplierId;
    typed.invoiceNumber = invoiceNumber;
    typed.year = date.GetYear();
    typed.month = date.GetMonth() + 1;
    typed.day = date.GetDay();
    typed.lines = invoicedLines;
    typed.quantity = invoicedQuantity;

    // Delivery complete closes the delivery in the same unit as the save.
    const auto close = [&](ZAVTables& tables, int id) {
        const wxString stmt = wxSQL::NewWhere(
            wxSQL::NewUpdate("deliveries", wxSQL::SetInt(wxString(), "deliveries.deliveryStatus", 1)),
            wxSQL::WhereInt(wxString(), "deliveries.id", id));
        long matched = 0;
        if (tables.m_deliveries && tables.m_deliveries->Update(stmt, &matched) && matched == 1)
            return true;
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    };
    if (m_deliveryId == 0)
    {
        // The delivery takes its number only once it is known stored.
        int id = 0;
        const auto insert = [&](ZAVTables& tables, int* newId) {
            DeliveriesTable* deliveries = tables.m_deliveries.get();
            if (!deliveries)
                return false;
            deliveries->ClearMemberVars();
            deliveries->id = 0;
            deliveries->contacts_id = supplierId;
            SetText(deliveries->invoiceNumber, invoiceNumber);
            SetDate(deliveries->date, date);
            deliveries->invoicedLines = invoicedLines;
            deliveries->quantity = invoicedQuantity;
            if (!deliveries->Insert() || deliveries->GetInsertedId() <= 0 ||
                !tables.NoteKeyRecord(m_save.Key(), deliveries->GetInsertedId()))
            {
                LogSqlFailure("Error executing SQL INSERT Query");
                return false;
            }
            *newId = deliveries->GetInsertedId();
            return !complete || close(tables, *newId);
        };
        const UnitOutcome outcome =
            m_save.SaveNew("deliveries", &id, Fields().Image(typed), insert, "The new delivery was not saved.", "delivery");
        if (id != 0)
            m_deliveryId = id;
        if (outcome != UnitOutcome::Stored)
            return false;
    }
    else
    {
        const int id = m_deliveryId;
        const auto reload = [id](DeliveryForm* form) {
            ZAVTables tables;
            const ReadOutcome read = ReadRow(tables, id);
            if (read.IsRead())
                *form = FormOf(*tables.m_deliveries);
            return read.Pass();
        };
        std::function<bool(ZAVTables&)> also;
        if (complete)
            also = [&](ZAVTables& tables) { return close(tables, id); };
        const UnitOutcome outcome = Fields().Save(m_save, RowKey::ById("deliveries", id), &typed, reload, also,
                                                  "Changes won't be saved", DeliveryName(id), "delivery");
        // Told that another station changed a field the user changed too, the user goes on
        // from what that station stored.
        if (m_save.MetOtherChange())
            ShowForm(typed);
        if (outcome != UnitOutcome::Stored)
            return false;
    }
    // What is stored now is what the fields hold (the save shows it as its form already).
    m_date = date;
    m_readStatus.NoteRecord(DeliveryName(m_deliveryId), true);
    return true;
}

void DeliveriesDlg::UpdateCheckIn(ZAVTables* tables)
{
    if (!tables || m_deliveryId == 0)
        return;
    m_checkIn = ReadCheckIn(*tables, m_deliveryId);
    // Counts that could not be read are not known, never 0.
    if (!m_readStatus.Note(CheckInPart(), m_checkIn.IsRead()))
    {
        for (wxStaticText* count : {GetTxCiLines(), GetTxCiQty(), GetTxCiNinv()})
            count->SetLabel(NotKnown());
    }
    else
    {
        const DeliveryCheckIn& counts = m_checkIn.Value();
        GetTxCiLines()->SetLabel(wxString::Format("%d", counts.lines));
        GetTxCiQty()->SetLabel(wxString::Format("%d", counts.quantity));
        GetTxCiNinv()->SetLabel(wxString::Format("%d", counts.notInvoiced));
        GetLcClaims()->m_deliveryId = m_deliveryId;
        GetLcClaims()->GetValues();
    }
    // Each count back in its place, right-aligned in the room kept for it.
    Layout();
}

bool DeliveriesDlg::ProceedClaimsList()
{
    ClaimsListCtrl* claims = GetLcClaims();
    if (claims->GetItemCount() == 0)
        return true;
    claims->Copy(-1);
    if (AskYesNo(this, "Claims list pasted to clipboard\nPrint claims list?"))
        claims->Print();
    return true;
}

void DeliveriesDlg::CheckInWizard(bool claim)
{
    if (m_supplierId <= 0)
        return;
    ZAVTables tables;
    // The run reads through this connection across its pages: each read sees what other
    // stations committed as it goes, the run's own writing included once it is stored.
    mysqlDb* db = tables.GetDb();
    if (db)
    {
        db->ExecSql("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
        tables.RollbackTrans();
    }
    CheckInDelivery delivery{m_deliveryId, m_supplierId, m_date};
    bool mayBeStored = false;
    const bool finished = RunCheckInWizard(this, tables, delivery, claim, &mayBeStored);
    if (finished)
        UpdateCheckIn(&tables);
    tables.RollbackTrans();
    // The connection serves other units of work after this one, as the server's default has it.
    if (db)
        db->ExecSql("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ");
    // The run stores everything at its Finish or nothing, but the book editor it opened saves
    // on its own: the other windows reload either way.
    TellDataChanged(this);
    if (mayBeStored)
    {
        wxLogWarning("The check-in may have been stored: look at the delivery's books before checking them in "
                     "again.");
        return;
    }
    if (!finished)
    {
        wxLogWarning("Order process failed or has been aborted");
        return;
    }
    Refresh();
    wxMessageBox("Check-In wizard proceed successfully", MessageCaption(), wxOK | wxICON_INFORMATION, this);
}

void DeliveriesDlg::OnOk(wxCommandEvent& event)
{
    if (m_modified)
    {
        if (AskSave(this))
        {
            // A failed save keeps the dialog open with what was typed.
            if (!SaveValues())
                return;
        }
        else if (LeaveHeld())
            m_modified = false;
        else
            return;
    }
    event.Skip();
}

void DeliveriesDlg::OnCancel(wxCommandEvent& event)
{
    // Escape and the close box come here too: the toolkit clicks Cancel for them.
    if (LeaveHeld())
        event.Skip();
}

TryWords DeliveriesDlg::SaveTried() const
{
    return {m_deliveryId == 0 ? wxString("The new delivery") : "The change of " + DeliveryName(m_deliveryId),
            "saved again"};
}

bool DeliveriesDlg::LeaveHeld()
{
    return HeldTries::MayLeave(this, m_save);
}

bool DeliveriesDlg::SaveNewFirst()
{
    if (m_deliveryId != 0)
        return true;
    if (!AskSave(this) || !SaveValues())
        return false;
    // The check-in starts from the delivery as stored.
    if (!LoadValues(m_deliveryId).IsRead())
    {
        ReadStatus::Refuse(_("The check-in was not started"), DeliveryName(m_deliveryId));
        return false;
    }
    m_modified = true;
    return true;
}

void DeliveriesDlg::OnAddBook(wxCommandEvent&)
{
    if (SaveNewFirst())
        CheckInWizard(false);
}

void DeliveriesDlg::OnAddClaim(wxCommandEvent&)
{
    if (SaveNewFirst())
        CheckInWizard(true);
}

void DeliveriesDlg::OnModify(wxCommandEvent& event)
{
    m_modified = true;
    const int id = event.GetId();
    if (id != ID_DLV_DAY && id != ID_DLV_MONTH)
        return;
    wxTextCtrl* field = Control<wxTextCtrl>(this, id);
    if (field && field->GetValue().length() == 2)
    {
        wxTextCtrl* next = id == ID_DLV_DAY ? GetTcMonth() : GetTcYear();
        next->SetFocus();
        next->SelectAll();
    }
}

void DeliveriesDlg::OnDeliveryComplete(wxCommandEvent&)
{
    if (m_deliveryId == 0)
        return;
    // The claims are offered for the supplier once the delivery is closed: claims that could
    // not be read are read again first, and the delivery stays open while they cannot be.
    ClaimsListCtrl* claims = GetLcClaims();
    if (!claims->IsRead() && !claims->GetValues())
    {
        ReadStatus::Refuse(wxString::Format(_("%s was not completed"), DeliveryName(m_deliveryId)), claims->Part());
        return;
    }
    // The delivered counts are compared only once read: counts not known are read again, and
    // the delivery stays open while they cannot be.
    if (!m_checkIn.IsRead())
    {
        ZAVTables tables;
        UpdateCheckIn(&tables);
    }
    if (!m_checkIn.IsRead())
    {
        ReadStatus::Refuse(wxString::Format(_("%s was not completed"), DeliveryName(m_deliveryId)), CheckInPart());
        return;
    }
    const DeliveryCheckIn& delivered = m_checkIn.Value();
    // The invoiced counts as typed; a text that is no count is refused by name, never compared.
    unsigned short invoicedLines = 0;
    unsigned short invoicedQuantity = 0;
    if (!ReadCount(GetTcDlvlines(), "Invoiced lines", &invoicedLines) ||
        !ReadCount(GetTcDlvqty(), "Invoiced quantity", &invoicedQuantity))
        return;
    if (delivered.quantity != invoicedQuantity &&
        !AskYesNo(this, "Invoiced quantity and delivered quantity do not match.\nContinue?"))
        return;
    if (delivered.lines != invoicedLines &&
        !AskYesNo(this, "Invoiced lines and delivered lines do not match.\nContinue?"))
        return;
    // Written and closed in one unit before the claims are offered: no row stays locked while
    // the user answers.
    if (!SaveValues(true))
        return;
    ProceedClaimsList();
    DisplayListDlg::ShowDeliveryOrders(this, m_deliveryId);
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

void DeliveriesDlg::OnDeliveredBooks(wxCommandEvent&)
{
    // A delivery never saved has nothing checked in.
    if (m_deliveryId != 0)
        DisplayListDlg::ShowHistory(this, HistoryKind::DeliveryBooks, m_deliveryId);
}

void DeliveriesDlg::OnUpdateUISupplier(wxUpdateUIEvent& event)
{
    event.Enable(m_supplierId == 0);
}
