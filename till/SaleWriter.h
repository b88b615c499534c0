#pragma once

#include "till/TransactionsData.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class ZAVTables;

// Everything a completed sale or invoice writes, as the till shows it at the moment of
// completion.
struct SaleRecord
{
    const ArrayOfCartRows* rows = nullptr;
    int clientId = 0;
    double invoiceNumber = 0.0; // 0 for a till sale
    wxDateTime saleDate;
    float depositPaid = 0.0f;
    float depositReimbursed = 0.0f;
    float cash = 0.0f;
    float balance = 0.0f; // the change given back, when positive
    float creditCard = 0.0f;
    float debitCard = 0.0f;
    float otherPayment = 0.0f;
    bool vatExempt = false;
    std::vector<float> vatRates; // every rate of the VAT table, in its order
    // Held books (reserve ids) of which the user agreed to sell more than are held.
    std::vector<int> shortHeldAccepted;
};

// Answers a Yes/No question put before the writing; true for Yes.
using SaleQuestion = std::function<bool(const wxString& question)>;

// Asks, before anything is written, about every held book of the cart that holds fewer books
// than it sells; the ones answered Yes go to *accepted. False at the first No.
bool AskShortHeldBooks(const SaleRecord& sale, const SaleQuestion& ask, std::vector<int>* accepted);

// Writes one sale through a unit of work, step by step, without asking anything. It never
// commits: CompleteSale does, once every step has succeeded.
class SaleWriter
{
public:
    SaleWriter(ZAVTables& tables, const SaleRecord& sale);

    // Every step in order; false at the first failure (after its warning).
    bool ProceedAll();

    bool ProceedRowReserve(const CartRow& row);
    bool ProceedRowStock(const CartRow& row);
    bool ProceedRowSale(const CartRow& row);
    bool ProceedDeposit(int clientId, float depositPaid, float depositReimbursed);
    bool ProceedInvoice();
    bool ProceedDaySales(float amount, int paymentType);
    bool ProceedDayVats(float amount, float rate);

private:
    ZAVTables& m_tables;
    const SaleRecord& m_sale;
};

// Asks its questions first, then writes the sale in one transaction of its own: commits and
// logs "Transaction proceed successfully", or rolls everything back with a warning. True
// when committed.
bool CompleteSale(const SaleRecord& sale, const SaleQuestion& ask);

// The invoice number is free: no invoices row carries it yet.
bool IsInvoiceNumberFree(double number);
