// The check-in's rules and writes without its pages.
#include "data/ZAVTables.h"
#include "deliveries/CheckInStore.h"
#include "tests/deliveries/DeliveriesFixture.h"

#include <wx/arrstr.h>

#include <vector>

namespace
{
CheckInRow Line(int lineId, int poId, int ordered, int delivered)
{
    CheckInRow row;
    row.lineId = lineId;
    row.poId = poId;
    row.orderedQty = ordered;
    row.deliveredQty = delivered;
    return row;
}

wxArrayString Typed(std::initializer_list<const char*> texts)
{
    wxArrayString typed;
    for (const char* text : texts)
        typed.Add(text);
    return typed;
}

class CheckInStoreTest : public DeliveriesFixture
{
};
} // namespace

TEST_F(CheckInStoreTest, TypedQuantitiesOfTheAttributionPages)
{
    // Two lines of purchase order 20 (3 open, 1 open) and one of purchase order 30.
    ArrayOfCheckInRows rows;
    rows.Add(Line(100, 20, 4, 1));
    rows.Add(Line(101, 20, 1, 0));
    rows.Add(Line(102, 30, 2, 0));
    const struct
    {
        std::initializer_list<const char*> typed;
        bool accepted;
        int chosen;      // rows chosen
        bool foreign;    // a line of another purchase order chosen
        const char* log; // a warning expected, or nothing
    } cases[] = {
        {{"3", "", ""}, true, 1, false, nullptr},
        {{" 2x", "1", ""}, false, 1, false, "Quantity missmatch at line 1"}, // letters are refused
        {{"2", "", "1"}, true, 2, true, nullptr},                      // another order's line
        {{"", "", ""}, false, 0, false, "You must select at least one row."},
        {{"4", "", ""}, false, 0, false, "Quantity missmatch at line 1"}, // more than open
        {{"2", "2", ""}, false, 1, false, "Quantity missmatch at line 2"},
        {{"-1", "", "4"}, false, 0, true, "Quantity missmatch at line 1"}, // below 0 is refused
        {{"2", "", ""}, false, 1, false, "Total quantity must match with quantity in PO line (3 books)."},
        {{"abc", "", ""}, false, 0, false, "Quantity missmatch at line 1"},
    };
    for (const auto& c : cases)
    {
        CapturingLog::Get().Clear();
        ArrayOfCheckInRows chosen;
        bool foreign = false;
        const bool accepted = CheckInStore::CheckLineChoice(Typed(c.typed), rows, 3, 20, &chosen, &foreign);
        const wxString typed = Typed(c.typed)[0] + "|" + Typed(c.typed)[1] + "|" + Typed(c.typed)[2];
        EXPECT_EQ(accepted, c.accepted) << typed;
        EXPECT_EQ(static_cast<int>(chosen.GetCount()), c.chosen) << typed;
        if (c.accepted)
        {
            EXPECT_EQ(foreign, c.foreign) << typed;
        }
        if (c.log)
        {
            EXPECT_TRUE(Logged(c.log)) << typed << " expected " << c.log;
        }
    }

    // Nothing chosen on the purchase-order page, or a refused line: the page stays.
    ArrayOfCheckInRows chosen;
    EXPECT_FALSE(CheckInStore::CheckPurchaseChoice(Typed({"", "", ""}), rows, &chosen));
    EXPECT_FALSE(CheckInStore::CheckPurchaseChoice(Typed({"1", "-1", ""}), rows, &chosen));
    ASSERT_TRUE(CheckInStore::CheckPurchaseChoice(Typed({"", "1", "2"}), rows, &chosen));
    EXPECT_EQ(chosen[0].lineId * 10 + chosen[0].qty, 1011);
    EXPECT_EQ(chosen[1].lineId * 10 + chosen[1].qty, 1022);
}

TEST_F(CheckInStoreTest, FailedAttributionUndoesTheLinesAlreadyWritten)
{
    // The stock line's book is missing from the catalogue, so its stock cannot be raised
    // after the client line was written.
    ShopFixture();
    zavtest::ExecSql("DELETE FROM books WHERE ISBN = '2070360024'");
    ZAVTables tables;
    CheckInBook book;
    book.isbn = kIsbn;
    book.deliveryId = 5;
    book.supplierId = 2;
    ArrayOfCheckInRows attributed;
    attributed.Add(Line(100, 20, 2, 0));
    attributed.Add(Line(101, 20, 1, 0));
    attributed[0].qty = 1;
    attributed[1].qty = 1;
    {
        PageWrites writes(tables);
        EXPECT_FALSE(CheckInStore::WriteAttribution(tables, book, 100, 20, &attributed));
    }
    ASSERT_TRUE(tables.CommitTrans());
    EXPECT_EQ(Value("SELECT SUM(deliveredQuantity) FROM orderdetails"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM reserves"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM delivery_has_book"), "0");

    // Kept writes stay in the run.
    {
        PageWrites writes(tables);
        attributed.RemoveAt(1);
        ASSERT_TRUE(CheckInStore::WriteAttribution(tables, book, 100, 20, &attributed));
        writes.Keep();
    }
    ASSERT_TRUE(tables.CommitTrans());
    EXPECT_EQ(Value("SELECT deliveredQuantity FROM orderdetails WHERE id = 100"), "1");
}

TEST_F(CheckInStoreTest, UnorderedBooksAddUpInTheDeliverysRowOfTheBook)
{
    ShopFixture();
    ZAVTables tables;
    CheckInBook book;
    book.isbn = "2080700006";
    book.deliveryId = 5;
    // Two runs not invoiced add up; an invoiced one raises the invoiced quantity alone.
    ASSERT_TRUE(CheckInStore::RecordUnorderedBook(tables, book, 1, false));
    ASSERT_TRUE(CheckInStore::RecordUnorderedBook(tables, book, 1, false));
    ASSERT_TRUE(CheckInStore::RecordUnorderedBook(tables, book, 3, true));
    ASSERT_TRUE(tables.CommitTrans());
    EXPECT_EQ(zavtest::QueryRows("SELECT books_ISBN, quantity, notInvoicedQty FROM delivery_has_book"),
              (std::vector<std::string>{"2080700006|3|2"}));
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2080700006'"), "5");
}

TEST_F(CheckInStoreTest, ClaimTexts)
{
    EXPECT_EQ(CheckInStore::ClaimText(CheckInStore::ClaimDamaged, "torn cover"), "Damaged (torn cover)");
    EXPECT_EQ(CheckInStore::ClaimText(CheckInStore::ClaimDamaged, ""), "Damaged");
    EXPECT_EQ(CheckInStore::ClaimText(CheckInStore::ClaimMissing, "ignored"), "Missing");
    EXPECT_EQ(CheckInStore::ClaimText(CheckInStore::ClaimUnordered, ""), "Unordered");
}
