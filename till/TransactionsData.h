#pragma once

#include "common/ZAVRow.h"
#include "data/Money.h"
#include "data/UnitOfWork.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>

class CartRow;
using ArrayOfCartRows = ZAVRowArray<CartRow>;

// One line of a till cart. A line taken from books held for the client remembers the held
// books it sells (reserveId) and how many were held when it was added.
class CartRow : public ZAVRow
{
public:
    CartRow() = default;
    CartRow(const CartRow& other) = default;
    CartRow& operator=(const CartRow& other) = default;

    // Caps a held line to what is still held once the other lines of `rows` are counted,
    // then computes rowTotal. Without rows no other line is counted.
    void GetRowTotal(const ArrayOfCartRows* rows);

    wxString isbn;
    wxString title;
    Money price;
    int quantity = 0;
    Rate vatRate;
    int discount = 0;
    Money rowTotal;
    int reserveId = 0;
    int reservedQuantity = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(CartRow);
};

// The sums over a cart's lines, exact and unrounded: the caller rounds once.
namespace CartSums
{
// What the other lines of `rows` already sell from the held books of `row`.
int QtyReservesId(const ArrayOfCartRows* rows, const CartRow* row);
// Sum of the line totals, each losing its VAT share when exempt and, when it has no
// discount of its own, the global discount.
ExactSum Total(const ArrayOfCartRows& rows, bool vatExempt, int globalDiscount);
// The VAT that an exemption removes: rate/100 of each line total; 0 when not exempt.
ExactSum VatExempt(const ArrayOfCartRows& rows, bool vatExempt);
// Gross turnover of the lines at exactly this rate; 0 for the rate 0.
Money VatTotal(const ArrayOfCartRows& rows, Rate rate);
} // namespace CartSums

// The amounts typed in the till.
struct TillAmounts
{
    Money postage;
    Money depositPaid;
    Money giftPaid;
    Money depositReimbursed;
    Money giftReimbursed;
    Money cash;
    Money creditCard;
    Money debitCard;
    Money otherPayment;
};

// A till cart: the lines, the client, the amounts typed and, for an invoice, its number
// and due date. The pending and the last completed cart live in GB.
class TransactionsData : public TillAmounts
{
public:
    TransactionsData() = default;

    ArrayOfCartRows cartRows;
    bool vatExempt = false;
    int globalDiscount = 0;
    int clientId = 0;
    int addressId = 0;
    Money clientDeposit;
    wxString title;
    wxString name = "[none]";
    wxString street1;
    wxString street2;
    wxString street3;
    wxString postcode;
    wxString place;
    wxString country;
    int64_t invoiceNumber = 0; // 0 for a till sale
    wxDateTime dueDate = wxDateTime(static_cast<time_t>(0));
    // The sale of this cart, kept until it is known stored: a completion repeated after a
    // lost answer never sells the cart twice.
    ActionKey saleKey;
    // The last completion was not confirmed: the server is asked first at the next one.
    bool saleUnconfirmed = false;
    // What the user reads of that completion ("The sale of 97.25 of 12:04").
    wxString saleTried;
};
