#include "till/TransactionsData.h"

#include "app/GB.h"
#include "app/ZAVTextCtrl.h"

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
    // Single precision, in this order, so that totals match what the shop has always printed.
    const float gross = static_cast<float>(quantity) * price;
    const float factor = static_cast<float>(100 - discount) / 100.0f;
    rowTotal = ZAVTextCtrl::Round(factor * gross);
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

float Total(const ArrayOfCartRows& rows, bool vatExempt, int globalDiscount)
{
    float sum = 0.0f;
    for (const auto& row : rows)
    {
        double value = row->rowTotal;
        if (vatExempt)
            value *= 1.0 - row->vatRate / 100.0;
        if (globalDiscount != 0 && row->discount == 0)
            value *= 1.0 - globalDiscount / 100.0;
        sum += static_cast<float>(value);
    }
    return sum;
}

float VatExempt(const ArrayOfCartRows& rows, bool vatExempt)
{
    if (!vatExempt)
        return 0.0f;
    float sum = 0.0f;
    for (const auto& row : rows)
        sum += row->rowTotal * (row->vatRate / 100.0f);
    return sum;
}

float VatTotal(const ArrayOfCartRows& rows, float rate)
{
    if (rate == 0.0f)
        return 0.0f;
    float sum = 0.0f;
    for (const auto& row : rows)
    {
        if (row->vatRate == rate)
            sum += row->rowTotal;
    }
    return sum;
}
} // namespace CartSums
