#include "till/SaleWriter.h"

#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/SalesTables.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/wxSQL.h"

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
        wxLogWarning("Error executing SQL UPADTE Query");
        return false;
    }
    return true;
}

wxString DayText(const wxDateTime& day)
{
    return "'" + day.Format("%Y-%m-%d") + "'";
}
} // namespace

SaleWriter::SaleWriter(ZAVTables& tables, const SaleRecord& sale) : m_tables(tables), m_sale(sale)
{
}

bool SaleWriter::ProceedAll()
{
    if (!m_sale.rows)
        return false;
    bool ok = true;
    for (const auto& row : *m_sale.rows)
    {
        ok = row->reserveId != 0 ? ProceedRowReserve(*row) : ProceedRowStock(*row);
        ok = ok && ProceedRowSale(*row);
        if (!ok)
            break;
    }
    if (ok && !m_tables.RemoveEmptyReserve(m_sale.clientId))
        ok = false;
    if (ok && m_sale.clientId != 0 &&
        (!m_sale.depositPaid.IsZero() || !m_sale.depositReimbursed.IsZero()))
        ok = ProceedDeposit(m_sale.clientId, m_sale.depositPaid, m_sale.depositReimbursed);
    // The invoice number is checked even after a failure, so that the staff learn at once
    // that it is taken; the rollback drops the row anyway.
    if (m_sale.invoiceNumber != 0.0)
        ok = ProceedInvoice() && ok;
    if (ok)
    {
        // The change given back leaves the drawer: the cash total is net of it.
        ok = ProceedDaySales(m_sale.cash - m_sale.balance, 1) && ProceedDaySales(m_sale.creditCard, 2) &&
             ProceedDaySales(m_sale.debitCard, 3) && ProceedDaySales(m_sale.otherPayment, 4);
    }
    if (ok && !m_sale.vatExempt)
    {
        for (Rate rate : m_sale.vatRates)
        {
            ok = ProceedDayVats(CartSums::VatTotal(*m_sale.rows, rate), rate);
            if (!ok)
                break;
        }
    }
    return ok;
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
        wxLogWarning("Error executing SQL UPADTE Query");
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
    return m_tables.IncreaseStock(row.isbn, -row.quantity);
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
    ContactsTable* contacts = m_tables.m_contacts.get();
    if (!contacts)
        return false;
    contacts->ClearMemberVars();
    contacts->id = clientId;
    if (!contacts->QueryOnKeyFields())
        wxLogWarning("Error executing SQL Query");
    if (!contacts->GetNext())
    {
        wxLogWarning(kNotLoaded);
        return false;
    }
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
        wxLogWarning("Error executing SQL UPADTE Query");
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
    InvoicesTable* invoices = m_tables.m_invoices.get();
    if (!invoices)
        return false;
    if (!m_tables.CheckIfUnused("invoices", "invoices.id", m_sale.invoiceNumber))
    {
        wxLogWarning("Invoice number already used");
        return false;
    }
    invoices->ClearMemberVars();
    invoices->id = m_sale.invoiceNumber;
    SetDate(invoices->date, m_sale.saleDate);
    invoices->isComplete = 0;
    if (!invoices->Insert())
    {
        wxLogWarning("Error executing SQL INSERT Query");
        return false;
    }
    return true;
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
    if (!sale.rows)
        return true;
    ZAVTables tables;
    ReservesTable* reserves = tables.m_reserves.get();
    if (!reserves)
        return true; // the writing reports the missing connection
    for (const auto& row : *sale.rows)
    {
        if (row->reserveId == 0)
            continue;
        reserves->ClearMemberVars();
        reserves->id = row->reserveId;
        // A held book that is gone is reported by the writing.
        if (!reserves->QueryOnKeyFields() || !reserves->GetNext())
            continue;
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

bool CompleteSale(const SaleRecord& sale, const SaleQuestion& ask)
{
    SaleRecord confirmed(sale);
    bool completed = AskShortHeldBooks(sale, ask, &confirmed.shortHeldAccepted);
    // The writing asks nothing, so it can run again from its start when the server ends it to
    // undo a deadlock (two tills selling the same books in another order).
    completed = completed && RunUnitOfWork([&confirmed](ZAVTables& tables) {
        SaleWriter writer(tables, confirmed);
        return writer.ProceedAll();
    });
    if (completed)
    {
        wxLogMessage("Transaction proceed successfully");
        return true;
    }
    wxLogWarning("Transaction failed or has been aborted\nNo changes saved");
    return false;
}

bool IsInvoiceNumberFree(double number)
{
    ZAVTables tables;
    return tables.CheckIfUnused("invoices", "invoices.id", number);
}
