// The check-in's rules and writes without its pages.
#include "data/UnitOfWorkDoor.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "deliveries/CheckInPages.h"
#include "deliveries/CheckInStore.h"
#include "orders/OrderItemRow.h"
#include "tests/deliveries/DeliveriesFixture.h"
#include "tests/support/Stations.h"
#include "tests/support/ExpectRun.h"

#include <wx/arrstr.h>
#include <wx/msgdlg.h>

#include <thread>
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
        {{"abc", "", ""}, false, 0, false, "Quantity at line 1 is not a number"},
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
    // A letter for a quantity is named as such, not taken for an empty choice.
    CapturingLog::Get().Clear();
    EXPECT_FALSE(CheckInStore::CheckPurchaseChoice(Typed({"", "a", ""}), rows, &chosen));
    EXPECT_TRUE(Logged("Quantity at line 2 is not a number"));
    EXPECT_FALSE(Logged("You must select at least one row."));
    ASSERT_TRUE(CheckInStore::CheckPurchaseChoice(Typed({"", "1", "2"}), rows, &chosen));
    EXPECT_EQ(chosen[0].lineId * 10 + chosen[0].qty, 1011);
    EXPECT_EQ(chosen[1].lineId * 10 + chosen[1].qty, 1022);
}

// A page's step is tried with the steps before it and kept nowhere but in the plan; a step
// that fails is not added; the plan is written whole at Finish.
TEST_F(CheckInStoreTest, APlanIsTriedPageByPageAndStoredWhole)
{
    // The stock line's book is missing from the catalogue, so its stock cannot be raised
    // after the client line was written.
    ShopFixture();
    zavtest::ExecSql("DELETE FROM books WHERE ISBN = '2070360024'");
    CheckInBook book;
    book.isbn = kIsbn;
    book.deliveryId = 5;
    book.supplierId = 2;
    const auto attribution = [&](std::vector<int> lines) {
        return [book, lines](ZAVTables& tables, CheckInPlan::Created& created, wxString* busy) {
            ArrayOfCheckInRows attributed;
            for (int lineId : lines)
            {
                attributed.Add(Line(lineId, 20, 2, 0));
                attributed[attributed.GetCount() - 1].qty = 1;
            }
            return CheckInStore::WriteAttribution(tables, book, 100, 20, &attributed, busy, &created);
        };
    };
    CheckInPlan plan;
    EXPECT_FALSE(RunPlanStep(m_frame, plan, attribution({100, 101}), PlanEnd::AddStep));
    EXPECT_TRUE(plan.IsEmpty());
    EXPECT_TRUE(RunPlanStep(m_frame, plan, attribution({100}), PlanEnd::AddStep)) << CapturingLog::Get().Dump();
    EXPECT_FALSE(plan.IsEmpty());
    int readDelivered = -1;
    EXPECT_TRUE(RunPlanStep(m_frame, plan, {}, PlanEnd::Read, [&](ZAVTables& tables) {
        OrderItemRow line;
        if (!tables.GetOrderDetail(100, &line))
            return false;
        readDelivered = line.deliveredQuantity;
        return true;
    }));
    EXPECT_EQ(readDelivered, 1) << "read with the plan applied";
    EXPECT_EQ(Value("SELECT SUM(deliveredQuantity) FROM orderdetails"), "0") << "nothing kept before Finish";
    EXPECT_EQ(Value("SELECT COUNT(*) FROM reserves") + Value("SELECT COUNT(*) FROM delivery_has_book"), "00");

    ASSERT_TRUE(RunPlanStep(m_frame, plan, {}, PlanEnd::Store));
    EXPECT_EQ(Value("SELECT deliveredQuantity FROM orderdetails WHERE id = 100"), "1");
    EXPECT_EQ(Value("SELECT SUM(deliveredQuantity) FROM orderdetails"), "1");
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
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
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

// Another station holds the delivery's row of the book: the page's step waits for it, is
// undone, and the user reads the record and the server's reason; trying again once the
// other station is done keeps the step once, and Finish writes it once.
TEST_F(CheckInStoreTest, ARecordHeldElsewhereIsNamedAndCanBeTriedAgain)
{
    ShopFixture();
    zavtest::SetLockWait(1);
    ZAVTables other;
    ASSERT_TRUE(other.GetDb()->ExecSql("INSERT INTO delivery_has_book (deliveries_id, books_ISBN, quantity)"
                                       " VALUES (5, '2080700006', 4)"));
    CheckInBook book;
    book.isbn = "2080700006";
    book.deliveryId = 5;
    const CheckInPlan::Step step = [&](ZAVTables& tables, CheckInPlan::Created&, wxString* busy) {
        return CheckInStore::RecordUnorderedBook(tables, book, 2, true, busy);
    };

    std::vector<wxString> asked;
    const auto answer = [&](int reply, bool otherDone) {
        return ExpectRun<wxMessageDialog>([&asked, &other, reply, otherDone](wxMessageDialog* box) {
            asked.push_back(box->GetMessage());
            if (otherDone)
            {
                EXPECT_TRUE(UnitOfWorkDoor::Commit(other));
            }
            return reply;
        });
    };
    // No: the page stays with nothing of it kept.
    CheckInPlan plan;
    wxTEST_DIALOG(EXPECT_FALSE(RunPlanStep(m_frame, plan, step, PlanEnd::AddStep)), answer(wxID_NO, false));
    EXPECT_TRUE(plan.IsEmpty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].StartsWith(wxString::FromUTF8("Delivery n\xc2\xb0 0005 is in use at another station:\n"
                                                       "Lock wait timeout exceeded")))
        << asked[0];
    EXPECT_TRUE(asked[0].EndsWith("\nTry again?"));

    // Yes, after the other station committed: kept once, written once at Finish.
    wxTEST_DIALOG(EXPECT_TRUE(RunPlanStep(m_frame, plan, step, PlanEnd::AddStep)), answer(wxID_YES, true));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2080700006'"), "0");
    ASSERT_TRUE(RunPlanStep(m_frame, plan, {}, PlanEnd::Store));
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2080700006'"), "2");
    EXPECT_EQ(Value("SELECT quantity FROM delivery_has_book WHERE books_ISBN = '2080700006'"), "6");
}

// Two stations check in books of the same delivery at the same moment, each in its own
// unit of work: every count they raise holds both.
TEST_F(CheckInStoreTest, TwoStationsCheckingInTheSameLinesBothCount)
{
    ShopFixture();
    Sql("INSERT INTO delivery_has_book (deliveries_id, books_ISBN, quantity) VALUES (5, '2070360024', 1)");
    CheckInBook book;
    book.isbn = kIsbn;
    book.deliveryId = 5;
    book.supplierId = 2;
    bool written[2] = {};
    std::vector<std::thread> stations;
    for (int i = 0; i < 2; ++i)
        stations.emplace_back([&, i] {
            // One book of client line 100 (2 ordered) and one unordered book each.
            ZAVTables tables;
            ArrayOfCheckInRows attributed;
            attributed.Add(Line(100, 20, 2, 0));
            attributed[0].qty = 1;
            CheckInBook unordered = book;
            unordered.isbn = "2080700006";
            written[i] = CheckInStore::WriteAttribution(tables, book, 100, 20, &attributed) &&
                         CheckInStore::RecordUnorderedBook(tables, unordered, 1, true) && UnitOfWorkDoor::Commit(tables);
        });
    for (std::thread& station : stations)
        station.join();
    wxLog::FlushActive();
    EXPECT_TRUE(written[0] && written[1]) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT deliveredQuantity FROM orderdetails WHERE id = 100"), "2");
    EXPECT_EQ(zavtest::QueryRows("SELECT contacts_id, orders_id, deliveries_id, quantity FROM reserves"),
              (std::vector<std::string>{"1|10|5|2"}));
    EXPECT_EQ(zavtest::QueryRows("SELECT books_ISBN, quantity FROM delivery_has_book ORDER BY books_ISBN"),
              (std::vector<std::string>{"2070360024|3", "2080700006|2"}));
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2080700006'"), "2");
    EXPECT_EQ(zavtest::QueryRows("SELECT deliveries_id, orders_id FROM delivery_has_order"),
              (std::vector<std::string>{"5|20"}));
    EXPECT_EQ(Value("SELECT orderStatus FROM orders WHERE id = 10"), "1");

    // A third book for the same line no longer fits: the line is named and nothing is
    // written.
    ZAVTables tables;
    ArrayOfCheckInRows attributed;
    attributed.Add(Line(100, 20, 2, 0));
    attributed[0].qty = 1;
    CapturingLog::Get().Clear();
    EXPECT_FALSE(CheckInStore::WriteAttribution(tables, book, 100, 20, &attributed));
    EXPECT_TRUE(Logged("Order line n\xc2\xb0 0100 (ISBN '2070360024') was changed, sent or deleted at another station"))
        << CapturingLog::Get().Dump();
}
