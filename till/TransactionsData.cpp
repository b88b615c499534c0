#include "till/TransactionsData.h"

#include "app/GB.h"

// The carts GB keeps are defined here, where TransactionsData is complete.
std::unique_ptr<TransactionsData> GB::s_transaction;
std::unique_ptr<TransactionsData> GB::s_lastTransaction;

wxIMPLEMENT_DYNAMIC_CLASS(CartRow, ZAVRow);

void CartRow::GetRowTotal(const ArrayOfCartRows* rows)
{
    const int soldElsewhere = CartSums::QtyReservesId(rows, this);
    if (reserveId != 0)
    {
        const int available = reservedQuantity - soldElsewhere;
        if (available < quantity)
            quantity = available < 0 ? 0 : available;
    }
    // quantity × price, less the discount, rounded once, on the exact value, to 0.05.
    rowTotal = price.Times(quantity).LessPercent(discount, Money::Step::FiveCents);
}

namespace CartSums
{
int QtyReservesId(const ArrayOfCartRows* rows, const CartRow* row)
{
    if (!rows || !row || row->reserveId == 0)
        return 0;
    int sold = 0;
    for (const auto& other : *rows)
    {
        if (other.get() != row && other->reserveId == row->reserveId)
            sold += other->quantity;
    }
    return sold;
}

ExactSum Total(const ArrayOfCartRows& rows, bool vatExempt, int globalDiscount)
{
    ExactSum sum;
    for (const auto& row : rows)
    {
        // total × (1 - rate/100) × (1 - discount/100), as one exact fraction of the total.
        int64_t numerator = 1;
        int64_t denominator = 1;
        if (vatExempt)
        {
            numerator *= 10000 - row->vatRate.Hundredths();
            denominator *= 10000;
        }
        if (globalDiscount != 0 && row->discount == 0)
        {
            numerator *= 100 - globalDiscount;
            denominator *= 100;
        }
        sum.Add(row->rowTotal, numerator, denominator);
    }
    return sum;
}

ExactSum VatExempt(const ArrayOfCartRows& rows, bool vatExempt)
{
    ExactSum sum;
    if (!vatExempt)
        return sum;
    for (const auto& row : rows)
        sum.Add(row->rowTotal, row->vatRate.Hundredths(), 10000);
    return sum;
}

Money VatTotal(const ArrayOfCartRows& rows, Rate rate)
{
    Money sum;
    if (rate.IsZero())
        return sum;
    for (const auto& row : rows)
    {
        if (row->vatRate == rate)
            sum += row->rowTotal;
    }
    return sum;
}
} // namespace CartSums
