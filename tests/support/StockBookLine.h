#pragma once

#include "till/TransactionsData.h"
#include "tests/support/MoneyLiterals.h"

// A cart line of the one book the till's tests keep in stock ("2070360024"), at 2.40 % VAT.
inline CartRow StockBookLine(Money price, int quantity = 1, int discount = 0)
{
    CartRow row;
    row.isbn = "2070360024";
    row.title = "Stock book";
    row.price = price;
    row.quantity = quantity;
    row.discount = discount;
    row.vatRate = 2.40_pct;
    row.GetRowTotal(nullptr);
    return row;
}
