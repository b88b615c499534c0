// Amount rules of the till cart, without windows or database.
#include "till/InvoiceLayout.h"
#include "till/TillTotals.h"
#include "till/TransactionsData.h"

#include <gtest/gtest.h>

namespace
{
CartRow Row(float price, int quantity, int discount = 0, float vatRate = 0.0f)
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
    row.price = 10.0f;
    row.reserveId = reserveId;
    row.reservedQuantity = held;
    row.quantity = quantity;
    return row;
}
} // namespace

TEST(CartRow, RowTotalsRoundToFiveCents)
{
    const struct
    {
        float price;
        int quantity;
        int discount;
        float total;
    } cases[] = {
        {12.30f, 3, 10, 33.20f}, // 33.21 down to the nearest 0.05
        {33.00f, 1, 15, 28.05f},
        {20.00f, 1, 5, 19.00f},
        {9.99f, 2, 0, 20.00f},   // 19.98 up
        {17.50f, 4, 100, 0.0f},  // a free line costs nothing
        {12.30f, 0, 0, 0.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(Row(c.price, c.quantity, c.discount).rowTotal, c.total)
            << c.price << " x " << c.quantity << " at " << c.discount << " %";
    }
}

TEST(CartSums, GlobalDiscountSparesLinesWithTheirOwn)
{
    ArrayOfCartRows rows;
    rows.Add(Row(20.0f, 1));
    rows.Add(Row(20.0f, 1, 5));
    EXPECT_FLOAT_EQ(CartSums::Total(rows, false, 10), 37.00f);
    EXPECT_FLOAT_EQ(CartSums::Total(rows, false, 0), 39.00f);
}

TEST(CartSums, ExemptionTakesRateOnTheLineTotal)
{
    ArrayOfCartRows rows;
    rows.Add(Row(102.40f, 1, 0, 2.4f));
    EXPECT_NEAR(CartSums::Total(rows, true, 0), 99.9424f, 1e-4);
    EXPECT_NEAR(CartSums::VatExempt(rows, true), 2.4576f, 1e-5);
    EXPECT_FLOAT_EQ(CartSums::VatExempt(rows, false), 0.0f);
}

TEST(CartSums, VatTotalPerExactRate)
{
    ArrayOfCartRows rows;
    rows.Add(Row(12.30f, 3, 10, 2.4f));
    rows.Add(Row(10.00f, 1, 0, 7.6f));
    rows.Add(Row(5.00f, 1, 0, 2.4f));
    rows.Add(Row(8.00f, 1, 0, 0.0f));
    EXPECT_FLOAT_EQ(CartSums::VatTotal(rows, 2.4f), 38.20f);
    EXPECT_FLOAT_EQ(CartSums::VatTotal(rows, 7.6f), 10.00f);
    EXPECT_FLOAT_EQ(CartSums::VatTotal(rows, 0.0f), 0.0f);

    const ArrayOfCartRows empty;
    EXPECT_FLOAT_EQ(CartSums::Total(empty, true, 10), 0.0f);
    EXPECT_FLOAT_EQ(CartSums::VatExempt(empty, true), 0.0f);
}

TEST(CartRow, HeldLinesNeverSellMoreThanIsHeld)
{
    ArrayOfCartRows rows;
    rows.Add(Held(7, 3, 2));
    CartRow second = Held(7, 3, 3);
    second.GetRowTotal(&rows);
    EXPECT_EQ(second.quantity, 1);
    EXPECT_FLOAT_EQ(second.rowTotal, 10.0f);
    rows.Add(second);

    // Every held book is already sold by the other lines.
    CartRow third = Held(7, 3, 2);
    third.GetRowTotal(&rows);
    EXPECT_EQ(third.quantity, 0);
    EXPECT_FLOAT_EQ(third.rowTotal, 0.0f);

    // A line already in the cart does not count against itself; other held books do not count.
    rows.Add(Held(8, 5, 5));
    rows.Item(0).GetRowTotal(&rows);
    EXPECT_EQ(rows.Item(0).quantity, 2);
    EXPECT_EQ(CartSums::QtyReservesId(&rows, &rows.Item(0)), 1);
}

TEST(TillTotals, SubTotalsTotalAndBalance)
{
    ArrayOfCartRows rows;
    rows.Add(Row(12.30f, 3, 10, 2.4f));

    TillAmounts none;
    TillTotals t = ComputeTillTotals(rows, true, 0, none);
    EXPECT_FLOAT_EQ(t.subTotal1, 33.20f);
    EXPECT_FLOAT_EQ(t.subTotal2, 32.40f); // 32.4032 rounded

    TillAmounts a;
    a.postage = 3.85f;
    t = ComputeTillTotals(rows, false, 0, a);
    EXPECT_NEAR(t.total, 37.05f, 1e-4);
    EXPECT_NEAR(t.balance, -37.05f, 1e-4);
    a.cash = 50.0f;
    t = ComputeTillTotals(rows, false, 0, a);
    EXPECT_NEAR(t.balance, 12.95f, 1e-4);

    TillAmounts paid;
    paid.depositPaid = 5.0f;
    paid.giftPaid = 20.0f;
    paid.depositReimbursed = 20.0f;
    paid.giftReimbursed = 18.2f;
    t = ComputeTillTotals(rows, false, 0, paid);
    EXPECT_NEAR(t.total, 58.20f, 1e-4);
    EXPECT_NEAR(t.balance, -20.0f, 1e-4);
}

TEST(TillChecks, RefusalsInOrder)
{
    ArrayOfCartRows rows;
    rows.Add(Row(10.0f, 1));
    ArrayOfCartRows badRow;
    badRow.Add(Row(10.0f, 1, 120));
    const struct
    {
        const ArrayOfCartRows* rows;
        int discount;
        float balance, depositPaid, depositReimbursed;
        int clientId;
        float clientDeposit;
        TillCheck expected;
    } cases[] = {
        {&rows, 0, 0.0f, 0.0f, 0.0f, 0, 0.0f, TillCheck::Ok},
        {&rows, 101, 5.0f, 0.0f, 0.0f, 0, 0.0f, TillCheck::BadDiscount},
        {&rows, -5, 5.0f, 0.0f, 0.0f, 0, 0.0f, TillCheck::BadDiscount},
        {&badRow, 0, 5.0f, 0.0f, 0.0f, 0, 0.0f, TillCheck::BadDiscount},
        {&rows, 100, 0.0f, 0.0f, 0.0f, 0, 0.0f, TillCheck::Ok},
        {&rows, 0, -0.05f, 0.0f, 0.0f, 0, 0.0f, TillCheck::NegativeBalance},
        {&rows, 0, 0.0f, 0.0f, 5.0f, 0, 0.0f, TillCheck::DepositExceeded},
        {&rows, 0, 0.0f, 0.0f, 20.01f, 3, 20.0f, TillCheck::DepositExceeded},
        {&rows, 0, 0.0f, 0.0f, 20.0f, 3, 20.0f, TillCheck::Ok},
        {&rows, 0, 0.0f, 10.0f, 0.0f, 0, 0.0f, TillCheck::AskDepositWithoutClient},
        {&rows, 0, 0.0f, 10.0f, 0.0f, 3, 0.0f, TillCheck::Ok},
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
        double number;
    } cases[] = {{"1024", true, 1024.0}, {" 7 ", true, 7.0}, {"", false, 0.0},
                 {"0", false, 0.0},      {"000", false, 0.0}, {"12.5", false, 0.0},
                 {"-3", false, 0.0},     {"12a", false, 0.0}, {"123456789012", false, 0.0}};
    for (const auto& c : cases)
    {
        double number = -1.0;
        EXPECT_EQ(ParseInvoiceNumber(c.text, &number), c.valid) << "'" << c.text << "'";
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
