#include "till/TillTotals.h"

#include "data/TypedNumber.h"

#include <wx/wxcrt.h>


TillTotals ComputeTillTotals(const ArrayOfCartRows& rows, bool vatExempt, int globalDiscount,
                             const TillAmounts& a)
{
    TillTotals t;
    t.subTotal1 = CartSums::Total(rows, false, 0).Rounded(Money::Step::FiveCents);
    t.subTotal2 = CartSums::Total(rows, vatExempt, globalDiscount).Rounded(Money::Step::FiveCents);
    t.total = t.subTotal2 + a.postage + a.depositPaid + a.giftPaid;
    t.payments = a.depositReimbursed + a.giftReimbursed + a.cash + a.creditCard + a.debitCard +
                 a.otherPayment;
    t.balance = t.payments - t.total;
    return t;
}

Money ShownAmount(const wxString& text)
{
    Money amount;
    Money::FromText(wxString(text).Trim(true).Trim(false).ToStdString(), &amount);
    return amount;
}

bool IsValidDiscount(int percent)
{
    return percent >= 0 && percent <= 100;
}

TillCheck CheckCompletion(const ArrayOfCartRows& rows, int globalDiscount, Money balance,
                          Money depositPaid, Money depositReimbursed, int clientId,
                          Money clientDeposit)
{
    if (!IsValidDiscount(globalDiscount))
        return TillCheck::BadDiscount;
    for (const auto& row : rows)
    {
        if (!IsValidDiscount(row->discount))
            return TillCheck::BadDiscount;
    }
    if (balance.IsNegative())
        return TillCheck::NegativeBalance;
    if (depositReimbursed > clientDeposit)
        return TillCheck::DepositExceeded;
    if (depositPaid > Money() && clientId == 0)
        return TillCheck::AskDepositWithoutClient;
    return TillCheck::Ok;
}

wxString TillCheckMessage(TillCheck check)
{
    switch (check)
    {
    case TillCheck::BadDiscount:
        return "Discounts must lie between 0 and 100 %\nTransaction can't be proceed";
    case TillCheck::NegativeBalance:
        return "Balance is negative\nTransaction can't be proceed";
    case TillCheck::DepositExceeded:
        return "Deposit remburse exceed client's deposit";
    case TillCheck::AskDepositWithoutClient:
        return "No client specified but deposit paid\nContinue?";
    case TillCheck::Ok:
        break;
    }
    return wxString();
}

bool ReadInvoiceNumber(const wxString& text, int64_t* number, wxString* reason)
{
    // Printed with eleven digits, so that is the most an invoice number may have.
    const WholeLimits limits{1, 99999999999, false};
    int64_t value = 0;
    if (!ReadTypedWhole(text, limits, &value, reason))
        return false;
    if (number)
        *number = value;
    return true;
}

wxDateTime InvoiceDueDate(const wxDateTime& from, int termIndex)
{
    return from + wxDateSpan::Weeks(termIndex == 1 ? 4 : 2);
}

