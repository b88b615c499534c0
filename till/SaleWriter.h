#pragma once

#include "data/ReadOutcome.h"
#include "data/UnitOfWork.h"
#include "till/TransactionsData.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

class ZAVTables;

// Everything a completed sale or invoice writes, as the till shows it at the moment of
// completion.
struct SaleRecord
{
    const ArrayOfCartRows* rows = nullptr;
    int clientId = 0;
    int64_t invoiceNumber = 0; // 0 for a till sale
    wxDateTime saleDate;
    Money depositPaid;
    Money depositReimbursed;
    Money cash;
    Money balance; // the change given back, when positive
    Money creditCard;
    Money debitCard;
    Money otherPayment;
    bool vatExempt = false;
    std::vector<Rate> vatRates; // every rate of the VAT table, in its order
    // Held books (reserve ids) of which the user agreed to sell more than are held.
    std::vector<int> shortHeldAccepted;
    // The cart's key, kept by the till until the sale is known stored, and renewed then; a
    // sale without one is a new sale.
    ActionKey* key = nullptr;
    // An earlier try of this key was not confirmed: the server is asked before anything else.
    bool mayBeStored = false;
    // What the cashier reads of the sale while it is held, and at the next start of a program
    // ended meanwhile ("The sale of 97.25 of 12:04"); without it, "The sale of 12:04".
    TryWords tried;
};

// Answers a Yes/No question put before the writing; true for Yes.
using SaleQuestion = std::function<bool(const wxString& question)>;

// Asks, before anything is written, about every held book of the cart that holds fewer books
// than it sells; the ones answered Yes go to *accepted. False at the first No.
bool AskShortHeldBooks(const SaleRecord& sale, const SaleQuestion& ask, std::vector<int>* accepted);

// Writes one sale through a unit of work, step by step, without asking anything. It never
// commits: CompleteSale does, once every step has succeeded. Totals that another till may
// be changing at the same moment (the day totals, the client's deposit, the books held) are
// raised or lowered by the server in one statement.
class SaleWriter
{
public:
    // *busy (when given) names the record each step reads or changes, so that a failure can
    // tell which one another station holds.
    SaleWriter(ZAVTables& tables, const SaleRecord& sale, wxString* busy = nullptr);

    // Every step in order, what the sale reads (the books for the stock warning, the client,
    // the invoice number) before its first write; false at the first failure (after its
    // warning).
    bool ProceedAll();

    bool ProceedRowReserve(const CartRow& row);
    bool ProceedRowStock(const CartRow& row);
    bool ProceedRowSale(const CartRow& row);
    bool ProceedDeposit(int clientId, Money depositPaid, Money depositReimbursed);
    bool ProceedInvoice();
    bool ProceedDaySales(Money amount, int paymentType);
    bool ProceedDayVats(Money amount, Rate rate);

private:
    bool ReadAll();
    ReadOutcome ReadClient(int clientId);
    bool ChangeDeposit(int clientId, Money depositPaid, Money depositReimbursed);
    void Naming(const wxString& record);

    ZAVTables& m_tables;
    const SaleRecord& m_sale;
    wxString* m_busy;
};

// Asks its questions first, then writes the sale in one transaction of its own, stored with
// the sale's key: commits and logs "Transaction proceed successfully", or rolls everything
// back with a warning. True when the sale is stored, by this try or an earlier one whose
// answer was lost (and then said so). *outcome, when given, tells whether a sale that was not
// confirmed may still be stored, and *storedBefore whether the sale was found stored by an
// earlier try, so that nothing of it was written now.
bool CompleteSale(const SaleRecord& sale, const SaleQuestion& ask, UnitOutcome* outcome = nullptr,
                  bool* storedBefore = nullptr);

// Whether the invoice number is free (no invoices row carries it yet), when it could be read.
ReadValue<bool> IsInvoiceNumberFree(int64_t number);
ReadValue<bool> IsInvoiceNumberFree(ZAVTables& tables, int64_t number);
