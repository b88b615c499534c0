// Amount rules of the till cart, without windows or database.
#include "till/InvoiceLayout.h"
#include "till/TillTotals.h"
#include "till/TransactionsData.h"

#include "tests/support/MoneyLiterals.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
CartRow Row(Money price, int quantity, int discount = 0, Rate vatRate = Rate())
{
    CartRow row;
    row.price = price;
    row.quantity = quantity;
    row.discount = discount;
    row.vatRate = vatRate;
    row.GetRowTotal(nullptr);
    return row;
}

CartRow Held(int reserveId, int held, int quantity)
{
    CartRow row;
    row.price = 10.00_fr;
    row.reserveId = reserveId;
    row.reservedQuantity = held;
    row.quantity = quantity;
    return row;
}
} // namespace

// quantity × price less the discount, rounded once to 0.05, half-way values away from zero.
TEST(CartRow, RowTotalsRoundToFiveCents)
{
    const struct
    {
        Money price;
        int quantity;
        int discount;
        Money total;
    } cases[] = {
        {12.30_fr, 3, 10, 33.20_fr}, // 33.21 down to the nearest 0.05
        {33.00_fr, 1, 15, 28.05_fr},
        {20.00_fr, 1, 5, 19.00_fr},
        {9.99_fr, 2, 0, 20.00_fr},   // 19.98 up
        {17.50_fr, 4, 100, 0.00_fr}, // a free line costs nothing
        {12.30_fr, 0, 0, 0.00_fr},
        // Exactly half-way: single precision held 1.025 below itself and gave 1.00.
        {0.41_fr, 5, 50, 1.05_fr},
        {20.50_fr, 1, 5, 19.50_fr},  // 19.475
        {1.15_fr, 3, 50, 1.75_fr},   // 1.725
        {0.35_fr, 3, 50, 0.55_fr},   // 0.525
        {-0.41_fr, 5, 50, -1.05_fr}, // a return rounds the same way, away from zero
        {-20.50_fr, 1, 5, -19.50_fr},
        {0.41_fr, 5, 51, 1.00_fr},   // 1.0045, not half-way
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Row(c.price, c.quantity, c.discount).rowTotal, c.total)
            << c.price.ToText() << " x " << c.quantity << " at " << c.discount << " %";
    }
}

// The second sub-total: each line less its VAT share and the global discount, summed exactly
// and rounded once.
TEST(TillTotals, SubTotalsRoundTheExactSumOnce)
{
    const struct
    {
        const char* what;
        std::vector<CartRow> rows;
        bool exempt;
        int discount;
        Money subTotal2;
    } cases[] = {
        {"global discount, half-way", {Row(10.25_fr, 1)}, false, 10, 9.25_fr}, // 9.225
        {"a return", {Row(-10.25_fr, 1)}, false, 10, -9.25_fr},
        {"lines with a discount of their own keep it", {Row(20.00_fr, 1), Row(20.00_fr, 1, 5)}, false, 10, 37.00_fr},
        {"exemption takes the rate on the line", {Row(102.40_fr, 1, 0, 2.40_pct)}, true, 0, 99.95_fr}, // 99.9424
        {"exemption", {Row(12.30_fr, 3, 10, 2.40_pct)}, true, 0, 32.40_fr}, // 32.4032
        // Each line is 0.225: rounded line by line they would make 0.50.
        {"the sum, not each line", {Row(0.45_fr, 1), Row(0.45_fr, 1)}, false, 50, 0.45_fr},
        {"exemption and discount", {Row(40.00_fr, 1, 0, 7.60_pct), Row(10.00_fr, 1, 0, 2.40_pct)}, true, 10, 42.05_fr}, // 33.264 + 8.784
        {"empty cart", {}, true, 10, 0.00_fr},
    };
    for (const auto& c : cases)
    {
        ArrayOfCartRows rows;
        for (const CartRow& row : c.rows)
            rows.Add(row);
        EXPECT_EQ(ComputeTillTotals(rows, c.exempt, c.discount, TillAmounts()).subTotal2, c.subTotal2)
            << c.what;
    }
}

// A long cart ends exactly on the sum of its lines, with and without a global discount.
TEST(TillTotals, AThousandLinesAddUpExactly)
{
    ArrayOfCartRows rows;
    long long cents = 0;
    for (int i = 0; i < 1000; ++i)
    {
        const Money price = Money::FromCents(100 + (i * 7919) % 9900); // 1.00 to 99.99
        rows.Add(Row(price, 1 + i % 3));
        cents += rows.Item(i).rowTotal.Cents();
    }
    const TillTotals plain = ComputeTillTotals(rows, false, 0, TillAmounts());
    EXPECT_EQ(plain.subTotal1, Money::FromCents(cents));
    EXPECT_EQ(plain.subTotal2, Money::FromCents(cents));

    // 7 % off: the exact sum is cents × 93 / 100, rounded half away from zero to 5 cents.
    const long long hundredthsOfCents = cents * 93;
    const long long fives = (hundredthsOfCents * 2 + 500) / 1000;
    EXPECT_EQ(ComputeTillTotals(rows, false, 7, TillAmounts()).subTotal2, Money::FromCents(fives * 5));
}

TEST(CartSums, ExemptionAndVatTotals)
{
    ArrayOfCartRows rows;
    rows.Add(Row(102.40_fr, 1, 0, 2.40_pct));
    EXPECT_EQ(CartSums::VatExempt(rows, true).Rounded(Money::Step::Unit), 2.4576_fr);
    EXPECT_TRUE(CartSums::VatExempt(rows, false).IsZero());

    ArrayOfCartRows mixed;
    mixed.Add(Row(12.30_fr, 3, 10, 2.40_pct));
    mixed.Add(Row(10.00_fr, 1, 0, 7.60_pct));
    mixed.Add(Row(5.00_fr, 1, 0, 2.4_pct)); // the same rate written another way
    mixed.Add(Row(8.00_fr, 1, 0, 0.00_pct));
    EXPECT_EQ(CartSums::VatTotal(mixed, 2.40_pct), 38.20_fr);
    EXPECT_EQ(CartSums::VatTotal(mixed, 7.60_pct), 10.00_fr);
    EXPECT_EQ(CartSums::VatTotal(mixed, 0.00_pct), 0.00_fr);

    const ArrayOfCartRows empty;
    EXPECT_TRUE(CartSums::Total(empty, true, 10).IsZero());
    EXPECT_TRUE(CartSums::VatExempt(empty, true).IsZero());
}

TEST(CartRow, HeldLinesNeverSellMoreThanIsHeld)
{
    ArrayOfCartRows rows;
    rows.Add(Held(7, 3, 2));
    CartRow second = Held(7, 3, 3);
    second.GetRowTotal(&rows);
    EXPECT_EQ(second.quantity, 1);
    EXPECT_EQ(second.rowTotal, 10.00_fr);
    rows.Add(second);

    // Every held book is already sold by the other lines.
    CartRow third = Held(7, 3, 2);
    third.GetRowTotal(&rows);
    EXPECT_EQ(third.quantity, 0);
    EXPECT_EQ(third.rowTotal, 0.00_fr);

    // A line already in the cart does not count against itself; other held books do not count.
    rows.Add(Held(8, 5, 5));
    rows.Item(0).GetRowTotal(&rows);
    EXPECT_EQ(rows.Item(0).quantity, 2);
    EXPECT_EQ(CartSums::QtyReservesId(&rows, &rows.Item(0)), 1);
}

TEST(TillTotals, SubTotalsTotalAndBalance)
{
    ArrayOfCartRows rows;
    rows.Add(Row(12.30_fr, 3, 10, 2.40_pct));

    TillTotals t = ComputeTillTotals(rows, true, 0, TillAmounts());
    EXPECT_EQ(t.subTotal1, 33.20_fr);
    EXPECT_EQ(t.subTotal2, 32.40_fr);

    TillAmounts a;
    a.postage = 3.85_fr;
    t = ComputeTillTotals(rows, false, 0, a);
    EXPECT_EQ(t.total, 37.05_fr);
    EXPECT_EQ(t.balance, -37.05_fr);
    a.cash = 50.00_fr;
    t = ComputeTillTotals(rows, false, 0, a);
    EXPECT_EQ(t.balance, 12.95_fr);

    TillAmounts paid;
    paid.depositPaid = 5.00_fr;
    paid.giftPaid = 20.00_fr;
    paid.depositReimbursed = 20.00_fr;
    paid.giftReimbursed = 18.20_fr;
    t = ComputeTillTotals(rows, false, 0, paid);
    EXPECT_EQ(t.total, 58.20_fr);
    EXPECT_EQ(t.balance, -20.00_fr);
}

TEST(TillChecks, RefusalsInOrder)
{
    ArrayOfCartRows rows;
    rows.Add(Row(10.00_fr, 1));
    ArrayOfCartRows badRow;
    badRow.Add(Row(10.00_fr, 1, 120));
    const struct
    {
        const ArrayOfCartRows* rows;
        int discount;
        Money balance, depositPaid, depositReimbursed;
        int clientId;
        Money clientDeposit;
        TillCheck expected;
    } cases[] = {
        {&rows, 0, 0_fr, 0_fr, 0_fr, 0, 0_fr, TillCheck::Ok},
        {&rows, 101, 5_fr, 0_fr, 0_fr, 0, 0_fr, TillCheck::BadDiscount},
        {&rows, -5, 5_fr, 0_fr, 0_fr, 0, 0_fr, TillCheck::BadDiscount},
        {&badRow, 0, 5_fr, 0_fr, 0_fr, 0, 0_fr, TillCheck::BadDiscount},
        {&rows, 100, 0_fr, 0_fr, 0_fr, 0, 0_fr, TillCheck::Ok},
        {&rows, 0, -0.05_fr, 0_fr, 0_fr, 0, 0_fr, TillCheck::NegativeBalance},
        {&rows, 0, 0_fr, 0_fr, 5_fr, 0, 0_fr, TillCheck::DepositExceeded},
        {&rows, 0, 0_fr, 0_fr, 20.01_fr, 3, 20_fr, TillCheck::DepositExceeded},
        {&rows, 0, 0_fr, 0_fr, 20_fr, 3, 20_fr, TillCheck::Ok},
        {&rows, 0, 0_fr, 10_fr, 0_fr, 0, 0_fr, TillCheck::AskDepositWithoutClient},
        {&rows, 0, 0_fr, 10_fr, 0_fr, 3, 0_fr, TillCheck::Ok},
    };
    int line = 0;
    for (const auto& c : cases)
    {
        EXPECT_EQ(CheckCompletion(*c.rows, c.discount, c.balance, c.depositPaid,
                                  c.depositReimbursed, c.clientId, c.clientDeposit),
                  c.expected)
            << "case " << line;
        ++line;
    }
    EXPECT_EQ(TillCheckMessage(TillCheck::NegativeBalance),
              "Balance is negative\nTransaction can't be proceed");
    EXPECT_EQ(TillCheckMessage(TillCheck::DepositExceeded), "Deposit remburse exceed client's deposit");
}

TEST(Invoice, NumbersAreWholeAndAboveZero)
{
    const struct
    {
        const char* text;
        bool valid;
        int64_t number;
    } cases[] = {{"1024", true, 1024}, {" 7 ", true, 7}, {"", false, 0},
                 {"0", false, 0},      {"000", false, 0}, {"12.5", false, 0},
                 {"-3", false, 0},     {"12a", false, 0}, {"123456789012", false, 0},
                 {"2026-001", false, 0}, {"99999999999", true, 99999999999}};
    for (const auto& c : cases)
    {
        int64_t number = -1;
        EXPECT_EQ(ReadInvoiceNumber(c.text, &number, nullptr), c.valid) << "'" << c.text << "'";
        if (c.valid)
        {
            EXPECT_EQ(number, c.number);
        }
    }
}

TEST(Invoice, DueDatesAreTwoOrFourWeeks)
{
    const wxDateTime march1(1, wxDateTime::Mar, 2011, 10, 30);
    EXPECT_EQ(InvoiceDueDate(march1, 0).Format("%Y-%m-%d"), "2011-03-15");
    EXPECT_EQ(InvoiceDueDate(march1, 1).Format("%Y-%m-%d"), "2011-03-29");
    const wxDateTime dec20(20, wxDateTime::Dec, 2011);
    EXPECT_EQ(InvoiceDueDate(dec20, 1).Format("%Y-%m-%d"), "2012-01-17");
}

TEST(InvoiceLayout, BlocksFollowTheRowsAndAlwaysPrint)
{
    // Everything on one page.
    std::vector<InvoicePage> pages = LayoutInvoice(3, 40, 60, 12);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].subTotal && pages[0].total && pages[0].endBlock);
    EXPECT_EQ(pages[0].rowCount, 3);

    // Rows end 3 lines before the bottom: the sub-total waits for page 2.
    pages = LayoutInvoice(37, 40, 60, 12);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FALSE(pages[0].subTotal);
    EXPECT_EQ(pages[1].rowCount, 0);
    EXPECT_TRUE(pages[1].subTotal && pages[1].total && pages[1].endBlock);

    // Many rows: the pages carry them in order; a block that does not fit whole moves on.
    pages = LayoutInvoice(150, 40, 60, 12);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[1].firstRow, 40);
    EXPECT_EQ(pages[2].firstRow, 100);
    EXPECT_EQ(pages[2].rowCount, 50);
    EXPECT_TRUE(pages[2].subTotal);
    EXPECT_FALSE(pages[2].total);
    EXPECT_TRUE(pages[3].total && pages[3].endBlock);

    // Paper too small for the end block: it still prints, alone on a page.
    pages = LayoutInvoice(2, 6, 8, 12);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages.back().endBlock);
    int blocks = 0;
    for (const InvoicePage& p : pages)
        blocks += p.subTotal + p.total + p.endBlock;
    EXPECT_EQ(blocks, 3);

    // An endless cart stops at 1000 pages.
    EXPECT_EQ(LayoutInvoice(1000000, 40, 60, 12).size(), 1000u);
}
