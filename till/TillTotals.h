#pragma once

#include "till/TransactionsData.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>

struct TillTotals
{
    Money subTotal1; // line totals, rounded to 0.05
    Money subTotal2; // after exemption and global discount, rounded to 0.05
    Money total;     // what the client owes
    Money payments;
    Money balance;   // positive: change due; negative: still to pay
};

TillTotals ComputeTillTotals(const ArrayOfCartRows& rows, bool vatExempt, int globalDiscount,
                             const TillAmounts& amounts);

bool IsValidDiscount(int percent);

// An amount the till itself shows ("12.95", "-2.95"), read back exactly; 0 for an empty text.
Money ShownAmount(const wxString& text);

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
TillCheck CheckCompletion(const ArrayOfCartRows& rows, int globalDiscount, Money balance,
                          Money depositPaid, Money depositReimbursed, int clientId,
                          Money clientDeposit);
// The message of a refused check; empty for Ok.
wxString TillCheckMessage(TillCheck check);

// Invoice numbers are whole, of 1 to 11 digits, read as the staff typed them; false with the
// reason otherwise.
bool ReadInvoiceNumber(const wxString& text, int64_t* number, wxString* reason);
// Payment terms: index 0 two weeks, index 1 four weeks from `from`.
wxDateTime InvoiceDueDate(const wxDateTime& from, int termIndex);
