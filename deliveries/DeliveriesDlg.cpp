#include "deliveries/DeliveriesDlg.h"

#include "app/NotebookPanel.h"
#include "common/FieldInput.h"
#include "common/FormLayout.h"
#include "common/HeldTries.h"
#include "common/Questions.h"
#include "common/ValuesCtrls.h"
#include "data/DbValue.h"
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

// The columns of the delivery's row, in the order a save's image holds them.
enum Column
{
    SupplierColumn,
    InvoiceColumn,
    DateColumn,
    LinesColumn,
    QuantityColumn,
    TimeColumn,
    StatusColumn
};

// The row as a save writes it, column by column in that order: what a repeat compares the form
// and the row with.
RowImage Image(int supplierId, const wxString& invoiceNumber, int year, int month, int day, int lines, int quantity,
               int time, int status)
{
    RowImage image;
    image.Int("contacts_id", supplierId)
        .Text("invoiceNumber", invoiceNumber)
        .Date("date", year, month, day)
        .Int("invoicedLines", lines)
        .Int("quantity", quantity)
        .Int("deliveryTime", time)
        .Int("deliveryStatus", status);
    return image;
}

// The row as it is stored, its date as it stands too.
RowImage StoredImage(const DeliveriesTable& row)
{
    return Image(row.contacts_id, GetText(row.invoiceNumber), static_cast<int>(row.date.year),
                 static_cast<int>(row.date.month), static_cast<int>(row.date.day), row.invoicedLines, row.quantity,
                 row.deliveryTime, row.deliveryStatus);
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
    const DeliveriesTable& row = *tables.m_deliveries;
    ShowStored(row, std::vector<bool>());
    // After a repeat, a later save is a change from what the fields now show.
    m_save.ShowsStored(StoredImage(row));
    UpdateCheckIn(&tables);
    m_modified = false;
    return ReadOutcome::Read();
}

void DeliveriesDlg::ShowStored(const DeliveriesTable& row, const std::vector<bool>& keep)
{
    const auto shown = [&keep](Column column) { return static_cast<size_t>(column) >= keep.size() || !keep[column]; };
    if (shown(SupplierColumn))
    {
        SelectId(GetCbSupplier(), row.contacts_id);
        m_supplierId = row.contacts_id;
    }
    if (shown(InvoiceColumn))
        GetTcInvoice()->SetValue(GetText(row.invoiceNumber));
    if (shown(DateColumn))
    {
        // A part no calendar has leaves the field as it was.
        const MYSQL_TIME& stored = row.date;
        if (stored.day >= 1 && stored.day <= 31)
            GetTcDay()->SetValue(wxString::Format("%02u", stored.day));
        if (stored.month >= 1 && stored.month <= 12)
            GetTcMonth()->SetValue(wxString::Format("%02u", stored.month));
        if (stored.year >= 2001 && stored.year <= 2999)
            GetTcYear()->SetValue(wxString::Format("%04u", stored.year));
        const wxDateTime date = GetDate(stored);
        if (date.IsValid())
            m_date = date;
    }
    if (shown(LinesColumn))
        GetTcDlvlines()->SetValue(wxString::Format("%d", row.invoicedLines));
    if (shown(QuantityColumn))
        GetTcDlvqty()->SetValue(wxString::Format("%d", row.quantity));
}

void DeliveriesDlg::ShowOtherStationsChange(const RowImage& typed)
{
    ZAVTables tables;
    const ReadOutcome read = ReadRow(tables, m_deliveryId);
    if (!read.IsRead())
    {
        // The fields stay as typed; the next OK meets the same change and reads it again.
        if (read.IsUnread())
            wxLogWarning(_("What the other station stored could not be read: %s"), read.Why());
        return;
    }
    const DeliveriesTable& row = *tables.m_deliveries;
    const RowImage stored = StoredImage(row);
    ShowStored(row, m_save.TypedSince(typed, stored));
    m_save.ShowsStored(stored);
    wxLogWarning(_("%s now shows what the other station stored, and what was typed in its other fields: OK saves "
                   "it as shown."),
                 DeliveryName(m_deliveryId));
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

    const auto write = [&](ZAVTables& tables, int* newId) {
        DeliveriesTable* deliveries = tables.m_deliveries.get();
        if (!deliveries)
            return false;
        if (m_deliveryId != 0 && tables.CheckIfUnused("deliveries", "deliveries.id", m_deliveryId))
        {
            wxLogWarning("Record not found in the database\nChanges won't be saved");
            return false;
        }
        deliveries->ClearMemberVars();
        deliveries->id = m_deliveryId;
        // The stored supplier stays even when the suppliers list no longer offers it.
        deliveries->contacts_id = supplierId;
        SetText(deliveries->invoiceNumber, invoiceNumber);
        SetDate(deliveries->date, date);
        deliveries->invoicedLines = invoicedLines;
        deliveries->quantity = invoicedQuantity;
        deliveries->deliveryTime = 0;
        deliveries->deliveryStatus = 0;
        if (m_deliveryId != 0)
        {
            if (!deliveries->Update())
            {
                LogSqlFailure("Error executing SQL UPADTE Query");
                return false;
            }
        }
        else
        {
            if (!deliveries->Insert() || deliveries->GetInsertedId() <= 0 ||
                !tables.NoteKeyRecord(m_save.Key(), deliveries->GetInsertedId()))
            {
                LogSqlFailure("Error executing SQL INSERT Query");
                return false;
            }
            *newId = deliveries->GetInsertedId();
        }
        if (!complete)
            return true;
        const int id = m_deliveryId != 0 ? m_deliveryId : *newId;
        const wxString stmt = wxSQL::NewWhere(
            wxSQL::NewUpdate("deliveries", wxSQL::SetInt(wxString(), "deliveries.deliveryStatus", 1)),
            wxSQL::WhereInt(wxString(), "deliveries.id", id));
        if (deliveries->Update(stmt))
            return true;
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    };
    // A try found stored by an earlier one whose answer was lost wrote nothing of what was
    // typed since: only that is saved, and never over another station's change.
    const RowImage form = Image(supplierId, invoiceNumber, date.GetYear(), date.GetMonth() + 1, date.GetDay(),
                                invoicedLines, invoicedQuantity, 0, complete ? 1 : 0);
    const bool isNew = m_deliveryId == 0;
    const wxString record = isNew ? wxString() : wxString::Format(L"Delivery n\u00b0 %04d", m_deliveryId);
    // The delivery takes its number only once it is known stored.
    int id = m_deliveryId;
    const wxString text = isNew ? "The new delivery was not saved." : "Changes won't be saved";
    if (m_save.SaveForm("deliveries", &id, form, write, text, record, "delivery") != UnitOutcome::Stored)
    {
        // Told that another station changed a field the user changed too, the user goes on
        // from what that station stored.
        if (m_save.RefusedOverChange())
            ShowOtherStationsChange(form);
        return false;
    }
    m_deliveryId = id;
    // What is stored now is what the fields hold.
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
