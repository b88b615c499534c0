#pragma once

#include "till/TransactionsData.h"

#include <wx/datetime.h>
#include <wx/string.h>

struct TillTotals
{
    float subTotal1 = 0.0f; // line totals, rounded to 0.05
    float subTotal2 = 0.0f; // after exemption and global discount, rounded to 0.05
    float total = 0.0f;     // what the client owes
    float payments = 0.0f;
    float balance = 0.0f;   // positive: change due; negative: still to pay
};

TillTotals ComputeTillTotals(const ArrayOfCartRows& rows, bool vatExempt, int globalDiscount,
                             const TillAmounts& amounts);

bool IsValidDiscount(int percent);

// What the checks before a completion decide.
enum class TillCheck
{
    Ok,
    BadDiscount,
    NegativeBalance,
    DepositExceeded,
    AskDepositWithoutClient // allowed only when the staff confirm
};

// balance is the figure shown to the staff, so that a completion agrees with the screen.
TillCheck CheckCompletion(const ArrayOfCartRows& rows, int globalDiscount, float balance,
                          float depositPaid, float depositReimbursed, int clientId,
                          float clientDeposit);
// The message of a refused check; empty for Ok.
wxString TillCheckMessage(TillCheck check);

// Invoice numbers are whole and above 0; false otherwise.
bool ParseInvoiceNumber(const wxString& text, double* number);
// Payment terms: index 0 two weeks, index 1 four weeks from `from`.
wxDateTime InvoiceDueDate(const wxDateTime& from, int termIndex);
