#include "till/SaleWriter.h"

#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/SalesTables.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/wxSQL.h"

#include <wx/log.h>

#include <map>

namespace
{
const wxString kNotLoaded = "Record can't be loaded\nChanges won't be saved";

// Daily totals of one table: one row per day and key (payment type or VAT rate). The key
// condition is written by the caller so that the same code serves both tables.
bool RaiseDayTotal(mysqlTable& table, const wxString& condition, float* total, float amount,
                   const std::function<bool()>& insert)
{
    table.ClearMemberVars();
    table.m_whereClause = condition;
    if (!table.Query())
    {
        wxLogWarning("Error executing SQL Query");
        return false;
    }
    if (table.GetNext())
    {
        const float raised = amount + *total;
        const wxString set = wxSQL::SetFloat(wxString(), table.GetTableName() + ".total", raised);
        const wxString stmt = wxSQL::NewWhere(wxSQL::NewUpdate(table.GetTableName(), set), condition);
        if (!table.Update(stmt))
        {
            wxLogWarning("Error executing SQL UPADTE Query");
            return false;
        }
        return true;
    }
    if (!insert())
    {
        wxLogWarning("Error executing SQL INSERT Query");
        return false;
    }
    return true;
}
} // namespace

SaleWriter::SaleWriter(ZAVTables& tables, const SaleRecord& sale, SaleQuestion ask)
    : m_tables(tables), m_sale(sale), m_ask(std::move(ask))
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
        (m_sale.depositPaid != 0.0f || m_sale.depositReimbursed != 0.0f))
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
        for (float rate : m_sale.vatRates)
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
    if (row.reserveId != 0 && m_tables.CheckIfUnused("reserves", "reserves.id", row.reserveId))
    {
        wxLogWarning("Record not found in the database\nChanges won't be saved");
        return false;
    }
    reserves->ClearMemberVars();
    reserves->id = row.reserveId;
    if (!reserves->QueryOnKeyFields())
        wxLogWarning("Error executing SQL Query");
    if (!reserves->GetNext())
    {
        wxLogWarning(kNotLoaded);
        return false;
    }
    const int held = reserves->quantity;
    int remaining = held - row.quantity;
    if (remaining < 0)
    {
        const wxString question =
            wxString::Format("ISBN '%s' quantity missmatch\n%d sold, %d in books held for client\nContinue?",
                             row.isbn, row.quantity, held);
        if (!m_ask || !m_ask(question))
            return false;
        // More sold than held: nothing is held any more, and the emptied row goes away.
        remaining = 0;
    }
    wxString set = wxSQL::SetInt(wxString(), "reserves.quantity", remaining);
    if (remaining < reserves->damagedQuantity)
        set = wxSQL::SetInt(set, "reserves.damagedQuantity", remaining);
    const wxString stmt = wxSQL::NewWhere(wxSQL::NewUpdate("reserves", set),
                                          wxSQL::WhereInt(wxString(), "reserves.id", row.reserveId));
    if (!reserves->Update(stmt))
    {
        wxLogWarning("Error executing SQL UPADTE Query");
        return false;
    }
    return true;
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

bool SaleWriter::ProceedDeposit(int clientId, float depositPaid, float depositReimbursed)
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
    const float deposit = depositPaid + contacts->deposit - depositReimbursed;
    const wxString stmt =
        wxSQL::NewWhere(wxSQL::NewUpdate("contacts", wxSQL::SetFloat(wxString(), "contacts.deposit", deposit)),
                        wxSQL::WhereInt(wxString(), "contacts.id", clientId));
    if (!contacts->Update(stmt))
    {
        wxLogWarning("Error executing SQL UPADTE Query");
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

bool SaleWriter::ProceedDaySales(float amount, int paymentType)
{
    DaysalesTable* daysales = m_tables.m_daysales.get();
    if (amount == 0.0f)
        return true;
    if (!daysales)
        return false;
    wxString condition = wxSQL::WhereDate(wxString(), "daysales.date", m_sale.saleDate);
    condition = wxSQL::WhereInt(condition, "daysales.paymentType", paymentType);
    return RaiseDayTotal(*daysales, condition, &daysales->total, amount, [&] {
        daysales->ClearMemberVars();
        SetDate(daysales->date, m_sale.saleDate);
        daysales->paymentType = static_cast<unsigned short>(paymentType);
        daysales->total = amount;
        return daysales->Insert();
    });
}

bool SaleWriter::ProceedDayVats(float amount, float rate)
{
    DayvatsTable* dayvats = m_tables.m_dayvats.get();
    if (amount == 0.0f)
        return true;
    if (!dayvats)
        return false;
    wxString condition = wxSQL::WhereDate(wxString(), "dayvats.date", m_sale.saleDate);
    condition = wxSQL::WhereFloat(condition, "dayvats.vatrate", rate);
    return RaiseDayTotal(*dayvats, condition, &dayvats->total, amount, [&] {
        dayvats->ClearMemberVars();
        SetDate(dayvats->date, m_sale.saleDate);
        dayvats->vatrate = rate;
        dayvats->total = amount;
        return dayvats->Insert();
    });
}

bool CompleteSale(const SaleRecord& sale, const SaleQuestion& ask)
{
    // A deadlock runs the writing again from its start: a question already answered is not
    // put to the user a second time.
    std::map<wxString, bool> answers;
    const SaleQuestion askOnce = [&](const wxString& question) {
        const auto known = answers.find(question);
        if (known != answers.end())
            return known->second;
        const bool yes = ask && ask(question);
        answers[question] = yes;
        return yes;
    };
    const bool committed = RunUnitOfWork([&](ZAVTables& tables) {
        SaleWriter writer(tables, sale, askOnce);
        return writer.ProceedAll();
    });
    if (committed)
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
