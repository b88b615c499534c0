#include "till/SaleWriter.h"

#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/LogHold.h"
#include "data/SalesTables.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/mysqlDb.h"
#include "data/wxSQL.h"

#include <mysqld_error.h>
#include <wx/log.h>

#include <algorithm>

namespace
{
const wxString kNotLoaded = "Record can't be loaded\nChanges won't be saved";

// Raises a day total, inserting the day's row the first time: one statement, so that the
// server adds up what several tills write at the same moment.
bool RaiseDayTotal(mysqlTable& table, const wxString& keyColumns, const wxString& keyValues,
                   Money amount)
{
    const wxString name = table.GetTableName();
    const wxString total = wxString::FromAscii(amount.ToText().c_str());
    const wxString stmt = wxString::Format(
        "INSERT INTO %s (%s, total) VALUES (%s, %s) ON DUPLICATE KEY UPDATE total = total + "
        "VALUES(total)",
        name, keyColumns, keyValues, total);
    if (!table.Update(stmt))
    {
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    }
    return true;
}

wxString DayText(const wxDateTime& day)
{
    return "'" + day.Format("%Y-%m-%d") + "'";
}
} // namespace

SaleWriter::SaleWriter(ZAVTables& tables, const SaleRecord& sale, wxString* busy)
    : m_tables(tables), m_sale(sale), m_busy(busy)
{
}

void SaleWriter::Naming(const wxString& record)
{
    if (m_busy != nullptr)
        *m_busy = record;
}

// Reads come first: on a cluster, a conflict that ended the transaction on the server is
// reported at the next write, while a read after it would open a new transaction unnoticed.
bool SaleWriter::ReadAll()
{
    for (const auto& row : *m_sale.rows)
    {
        Naming(wxString::Format("The book ISBN '%s' (%s)", row->isbn, row->title));
        if (row->reserveId == 0 && !m_tables.CheckStock(row->isbn, -row->quantity))
            return false;
    }
    if (m_sale.clientId != 0 && (!m_sale.depositPaid.IsZero() || !m_sale.depositReimbursed.IsZero()) &&
        !ReadClient(m_sale.clientId).IsRead())
        return false;
    if (m_sale.invoiceNumber != 0)
    {
        Naming(wxString::Format("Invoice number %lld", static_cast<long long>(m_sale.invoiceNumber)));
        const ReadValue<bool> free = IsInvoiceNumberFree(m_tables, m_sale.invoiceNumber);
        if (!free.IsRead())
            return false; // the unit tells that nothing was stored
        if (!free.Value())
        {
            wxLogWarning("Invoice number already used");
            return false;
        }
    }
    return true;
}

bool SaleWriter::ProceedAll()
{
    if (!m_sale.rows || !ReadAll())
        return false;
    for (const auto& row : *m_sale.rows)
    {
        Naming(row->reserveId != 0
                   ? wxString::Format(L"The book held n\u00b0 %04d (ISBN '%s')", row->reserveId, row->isbn)
                   : wxString::Format("The book ISBN '%s' (%s)", row->isbn, row->title));
        if (!(row->reserveId != 0 ? ProceedRowReserve(*row) : ProceedRowStock(*row)) || !ProceedRowSale(*row))
            return false;
    }
    Naming(wxString::Format(L"The list of books held for client n\u00b0 %04d", m_sale.clientId));
    if (!m_tables.RemoveEmptyReserve(m_sale.clientId))
        return false;
    if (m_sale.clientId != 0 && (!m_sale.depositPaid.IsZero() || !m_sale.depositReimbursed.IsZero()) &&
        !ChangeDeposit(m_sale.clientId, m_sale.depositPaid, m_sale.depositReimbursed))
        return false;
    if (m_sale.invoiceNumber != 0 && !ProceedInvoice())
        return false;
    Naming(wxString::Format("The day total of %s", m_sale.saleDate.Format("%d-%m-%Y")));
    // The change given back leaves the drawer: the cash total is net of it.
    if (!ProceedDaySales(m_sale.cash - m_sale.balance, 1) || !ProceedDaySales(m_sale.creditCard, 2) ||
        !ProceedDaySales(m_sale.debitCard, 3) || !ProceedDaySales(m_sale.otherPayment, 4))
        return false;
    if (m_sale.vatExempt)
        return true;
    for (Rate rate : m_sale.vatRates)
        if (!ProceedDayVats(CartSums::VatTotal(*m_sale.rows, rate), rate))
            return false;
    return true;
}

bool SaleWriter::ProceedRowReserve(const CartRow& row)
{
    ReservesTable* reserves = m_tables.m_reserves.get();
    if (!reserves)
        return false;
    // Lowered on the server, damaged books with it, so that another till selling from the
    // same held book at the same time is counted too. Unless the user agreed to sell more
    // than are held, the books must still be there: another station may have taken some
    // since the cart was made.
    const wxString left = wxString::Format("GREATEST(CAST(reserves.quantity AS SIGNED) - %d, 0)", row.quantity);
    const wxString set = "  SET  reserves.damagedQuantity = LEAST(reserves.damagedQuantity, " + left +
                         "), reserves.quantity = " + left;
    wxString where = wxSQL::WhereInt(wxString(), "reserves.id", row.reserveId);
    const std::vector<int>& accepted = m_sale.shortHeldAccepted;
    if (std::find(accepted.begin(), accepted.end(), row.reserveId) == accepted.end())
        where = wxSQL::WhereInt(where, "reserves.quantity", ">=", row.quantity);
    long matched = 0;
    if (!reserves->Update(wxSQL::NewWhere(wxSQL::NewUpdate("reserves", set), where), &matched))
    {
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    }
    if (matched == 1)
        return true;
    if (m_tables.CheckIfUnused("reserves", "reserves.id", row.reserveId))
        wxLogWarning("Record not found in the database\nChanges won't be saved");
    else
        wxLogWarning("ISBN '%s': the books held for the client were changed at another station", row.isbn);
    return false;
}

bool SaleWriter::ProceedRowStock(const CartRow& row)
{
    return m_tables.AddStock(row.isbn, -row.quantity);
}

bool SaleWriter::ProceedRowSale(const CartRow& row)
{
    SalesTable* sales = m_tables.m_sales.get();
    if (!sales)
        return false;
    sales->ClearMemberVars();
    sales->id = 0;
    sales->contacts_id = m_sale.clientId;
    sales->invoices_id = m_sale.invoiceNumber;
    SetText(sales->books_ISBN, row.isbn);
    SetDate(sales->date, m_sale.saleDate);
    sales->quantity = static_cast<unsigned short>(row.quantity);
    sales->totalPrice = row.rowTotal;
    return sales->Insert();
}

bool SaleWriter::ProceedDeposit(int clientId, Money depositPaid, Money depositReimbursed)
{
    return ReadClient(clientId).IsRead() && ChangeDeposit(clientId, depositPaid, depositReimbursed);
}

ReadOutcome SaleWriter::ReadClient(int clientId)
{
    Naming(wxString::Format(L"Client n\u00b0 %04d", clientId));
    ContactsTable* contacts = m_tables.m_contacts.get();
    if (!contacts)
        return ReadOutcome::UnreadOn(m_tables.GetDb());
    contacts->ClearMemberVars();
    contacts->id = clientId;
    // Not read, the unit of work tells that nothing was stored; a client gone is told here.
    if (!contacts->QueryOnKeyFields())
        return ReadOutcome::UnreadOn(m_tables.GetDb());
    if (!contacts->GetNext())
    {
        if (contacts->RowRefused())
            return ReadOutcome::UnreadOn(m_tables.GetDb());
        wxLogWarning(kNotLoaded);
        return ReadOutcome::NotFound();
    }
    return ReadOutcome::Read();
}

bool SaleWriter::ChangeDeposit(int clientId, Money depositPaid, Money depositReimbursed)
{
    Naming(wxString::Format(L"Client n\u00b0 %04d", clientId));
    ContactsTable* contacts = m_tables.m_contacts.get();
    if (!contacts)
        return false;
    const Money change = depositPaid - depositReimbursed;
    if (change.IsZero())
        return true;
    // The server adds the change to the deposit as it is now, and refuses to take more than
    // is left: another till may have used the deposit since the client was chosen.
    wxString where = wxSQL::WhereInt(wxString(), "contacts.id", clientId);
    if (change.IsNegative())
        where = wxSQL::Where(where, "contacts.deposit", ">=",
                             wxString::FromAscii((-change).ToText().c_str()), true);
    const wxString stmt = wxSQL::NewWhere(
        wxSQL::NewUpdate("contacts", wxSQL::SetAddMoney(wxString(), "contacts.deposit", change)),
        where);
    if (!contacts->Update(stmt))
    {
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    }
    if (contacts->GetRowCount() != 1)
    {
        wxLogWarning("Deposit remburse exceed client's deposit");
        return false;
    }
    return true;
}

bool SaleWriter::ProceedInvoice()
{
    Naming(wxString::Format("Invoice number %lld", static_cast<long long>(m_sale.invoiceNumber)));
    InvoicesTable* invoices = m_tables.m_invoices.get();
    if (!invoices)
        return false;
    invoices->ClearMemberVars();
    invoices->id = m_sale.invoiceNumber;
    SetDate(invoices->date, m_sale.saleDate);
    invoices->isComplete = 0;
    // Another till may have taken the number since it was read: the server's duplicate-key
    // refusal says the same as the check before.
    LogHold held;
    if (invoices->Insert())
        return true;
    mysqlDb* db = m_tables.GetDb();
    if (db != nullptr && db->LastErrno() == ER_DUP_ENTRY)
    {
        held.Drop();
        wxLogWarning("Invoice number already used");
        return false;
    }
    held.PassOn();
    LogSqlFailure("Error executing SQL INSERT Query");
    return false;
}

bool SaleWriter::ProceedDaySales(Money amount, int paymentType)
{
    DaysalesTable* daysales = m_tables.m_daysales.get();
    if (amount.IsZero())
        return true;
    if (!daysales)
        return false;
    return RaiseDayTotal(*daysales, "date, paymentType",
                         wxString::Format("%s, %d", DayText(m_sale.saleDate), paymentType), amount);
}

bool SaleWriter::ProceedDayVats(Money amount, Rate rate)
{
    DayvatsTable* dayvats = m_tables.m_dayvats.get();
    if (amount.IsZero())
        return true;
    if (!dayvats)
        return false;
    return RaiseDayTotal(*dayvats, "date, vatrate",
                         DayText(m_sale.saleDate) + ", " + wxString::FromAscii(rate.ToText().c_str()),
                         amount);
}

bool AskShortHeldBooks(const SaleRecord& sale, const SaleQuestion& ask, std::vector<int>* accepted)
{
    accepted->clear();
    // A cart without held books has nothing to ask: no unit of work of its own.
    if (!sale.rows ||
        std::none_of(sale.rows->begin(), sale.rows->end(), [](const auto& row) { return row->reserveId != 0; }))
        return true;
    ZAVTables tables;
    ReservesTable* reserves = tables.m_reserves.get();
    if (!reserves)
        return true; // the missing connection was told; CompleteSale writes nothing after it
    for (const auto& row : *sale.rows)
    {
        if (row->reserveId == 0)
            continue;
        reserves->ClearMemberVars();
        reserves->id = row->reserveId;
        // A held book that is gone is reported by the writing; a lost connection was told.
        if (!reserves->QueryOnKeyFields() || !reserves->GetNext())
        {
            if (tables.GetDb()->IsLost())
                return true;
            continue;
        }
        const int held = reserves->quantity;
        if (held >= row->quantity)
            continue;
        // The question waits for the user with no transaction open.
        tables.RollbackTrans();
        const wxString question = wxString::Format(
            "ISBN '%s' quantity missmatch\n%d sold, %d in books held for client\nContinue?", row->isbn,
            row->quantity, held);
        if (!ask || !ask(question))
            return false;
        accepted->push_back(row->reserveId);
    }
    return true;
}

bool CompleteSale(const SaleRecord& sale, const SaleQuestion& ask, UnitOutcome* outcome, bool* storedBefore)
{
    // One action for the user: a server that did not answer the reading of the held books
    // was named there, and is not waited for again by the writing.
    ServerAction action;
    ActionKey newSale;
    ActionKey& key = sale.key != nullptr ? *sale.key : newSale;
    UnitOutcome result = UnitOutcome::NotStored;
    UnitFailure failure;
    failure.keyed = true;
    wxString busy;
    // A sale whose earlier try may be stored is looked for first: its held books and stock
    // already show it, and its questions would be asked about a sale that is done.
    if (sale.mayBeStored)
    {
        result = LookUpTry(key);
        failure.answerLost = result == UnitOutcome::Stored;
        failure.commitUnconfirmed = result == UnitOutcome::Unknown;
    }
    if (storedBefore != nullptr)
        *storedBefore = result == UnitOutcome::Stored;
    if (result == UnitOutcome::NotStored)
    {
        SaleRecord confirmed(sale);
        if (AskShortHeldBooks(sale, ask, &confirmed.shortHeldAccepted) && !ServerAction::Failed())
        {
            // The writing asks nothing, so it can run again from its start when the server ends
            // it to undo a deadlock (two tills selling the same books in another order).
            TryWords tried = sale.tried;
            if (tried.text.empty())
                tried = {"The sale of " + (sale.saleDate.IsValid() ? sale.saleDate : wxDateTime::Now()).Format("%H:%M"),
                         "rung again"};
            result = RunKeyedUnitOfWork(
                key, tried,
                [&confirmed, &busy](ZAVTables& tables) {
                    SaleWriter writer(tables, confirmed, &busy);
                    return writer.ProceedAll();
                },
                &failure);
        }
    }
    if (outcome != nullptr)
        *outcome = result;
    if (result == UnitOutcome::Stored)
    {
        if (failure.answerLost)
            TellUnitOutcome(result, wxString(), failure, busy, "sale");
        else
            wxLogMessage("Transaction proceed successfully");
        key.Renew();
        return true;
    }
    // The till keeps the cart as it was tried until the sale is known stored or not.
    TellUnitOutcome(result, "Transaction failed or has been aborted\nNo changes saved", failure, busy, "sale", true);
    return false;
}

ReadValue<bool> IsInvoiceNumberFree(int64_t number)
{
    ZAVTables tables;
    return IsInvoiceNumberFree(tables, number);
}

ReadValue<bool> IsInvoiceNumberFree(ZAVTables& tables, int64_t number)
{
    // A check that could not be made says neither: "already used" would be wrong as often as
    // "free".
    InvoicesTable* invoices = tables.m_invoices.get();
    if (!invoices)
        return ReadOutcome::UnreadOn(tables.GetDb());
    invoices->ClearMemberVars();
    invoices->id = number;
    if (!invoices->QueryOnKeyFields())
        return ReadOutcome::UnreadOn(tables.GetDb());
    if (invoices->GetNext())
        return false;
    if (invoices->RowRefused())
        return ReadOutcome::UnreadOn(tables.GetDb());
    return true;
}
