#include "data/UnitOfWorkDoor.h"
#include "data/ZAVTables.h"
#include "orders/OrderItemRow.h"
#include "tests/data/data_fixture.h"

#include <functional>

namespace
{
class StockAndOrders : public DataFixture
{
};

// Client 1 with client order 10; supplier 2 with purchase order 20 and another open order 21.
void OrderFixture()
{
    zavtest::ExecSql("INSERT INTO contacts (id, hasOrderPending) VALUES (1, 1), (2, 1);"
                     "INSERT INTO orders (id, contacts_id, orderStatus) VALUES (10, 1, 0), (20, 2, 0), (21, 2, 0);"
                     "INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN, quantity, deliveredQuantity)"
                     " VALUES (100, 10, 20, 2, 'A', 5, 2), (101, 10, 20, 2, 'B', 3, 3)");
}
} // namespace

TEST_F(StockAndOrders, StockNeverGoesBelowZeroOrWraps)
{
    zavtest::ExecSql("INSERT INTO books (ISBN, quantity) VALUES ('S', 2), ('T', 65530)");
    const struct
    {
        const char* isbn;
        int delta;
        const char* stored;
        bool warned;
    } cases[] = {
        {"S", -2, "0", false}, {"S", 3, "3", false}, {"S", -5, "0", true}, {"T", 10, "65535", false}};
    for (const auto& c : cases)
    {
        CapturingLog::Get().Clear();
        ZAVTables tables;
        EXPECT_TRUE(tables.IncreaseStock(c.isbn, c.delta));
        ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
        EXPECT_EQ(Value(std::string("SELECT quantity FROM books WHERE ISBN = '") + c.isbn + "'"), c.stored)
            << c.isbn << " " << c.delta;
        EXPECT_EQ(CapturingLog::Get().Contains("stock quantity"), c.warned) << CapturingLog::Get().Dump();
    }
    zavtest::ExecSql("UPDATE books SET quantity = 2 WHERE ISBN = 'S'");
    CapturingLog::Get().Clear();
    ZAVTables tables;
    EXPECT_TRUE(tables.IncreaseStock("S", -5));
    EXPECT_TRUE(CapturingLog::Get().ContainsAt(
        wxLOG_Warning, "ISBN 'S' negative stock quantity of -3 introduced by this opertation\nStock level set to 0"));

    int stock = -1;
    EXPECT_FALSE(tables.IncreaseStock("nope", 1));
    EXPECT_TRUE(CapturingLog::Get().Contains("Record can't be loaded\nChanges won't be saved"));
    EXPECT_FALSE(tables.GetCurrentStock("nope", &stock));
    EXPECT_FALSE(tables.GetCurrentStock("S", nullptr));
    ASSERT_TRUE(tables.GetCurrentStock("S", &stock));
    EXPECT_EQ(stock, 0);
}

// Two sales of the same book at once: the later commit must add to the earlier one.
TEST_F(StockAndOrders, ConcurrentStockChangesAreNotLost)
{
    zavtest::ExecSql("INSERT INTO books (ISBN, quantity) VALUES ('S', 5)");
    ZAVTables first;
    int seen = 0;
    ASSERT_TRUE(first.GetCurrentStock("S", &seen)); // first now reads from its own snapshot
    EXPECT_EQ(seen, 5);
    {
        ZAVTables second;
        ASSERT_TRUE(second.IncreaseStock("S", 3));
        ASSERT_TRUE(UnitOfWorkDoor::Commit(second));
    }
    ASSERT_TRUE(first.IncreaseStock("S", -1));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(first));
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = 'S'"), "7");
}

TEST_F(StockAndOrders, OrderStatusAndPendingFlagsFollowTheLines)
{
    OrderFixture();
    ZAVTables tables;
    const auto state = [] {
        return Value("SELECT GROUP_CONCAT(orderStatus ORDER BY id) FROM orders") + " " +
               Value("SELECT GROUP_CONCAT(hasOrderPending ORDER BY id) FROM contacts");
    };

    // One open line keeps both orders open.
    ASSERT_TRUE(tables.UpdateOrderStatus(10));
    ASSERT_TRUE(tables.UpdateOrderStatus(20));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    EXPECT_EQ(state(), "0,0,0 1,1");

    // All delivered: both complete; the client has nothing open, the supplier still has 21.
    zavtest::ExecSql("UPDATE orderdetails SET deliveredQuantity = quantity");
    ASSERT_TRUE(tables.UpdateOrderStatus(10));
    ASSERT_TRUE(tables.UpdateOrderStatus(20));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    EXPECT_EQ(state(), "1,1,0 0,1");

    // An order without lines is complete, and with it the supplier's last open order.
    ASSERT_TRUE(tables.UpdateOrderStatus(21));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    EXPECT_EQ(state(), "1,1,1 0,0");

    EXPECT_TRUE(tables.UpdateOrderStatus(0));
    EXPECT_FALSE(tables.UpdateOrderStatus(99));
    EXPECT_TRUE(CapturingLog::Get().Contains("Record can't be loaded\nChanges won't be saved"));
}

TEST_F(StockAndOrders, EmptyOrdersLinesAndReservesAreRemoved)
{
    OrderFixture();
    zavtest::ExecSql("INSERT INTO orders (id, contacts_id, orderStatus) VALUES (30, 1, 0);"
                     "INSERT INTO orderdetails (id, co_id, quantity) VALUES (102, 30, 0), (103, 30, 4);"
                     "INSERT INTO reserves (id, contacts_id, quantity, damagedQuantity) VALUES"
                     " (1, 1, 0, 2), (2, 1, 1, 0), (3, 7, 0, 0)");
    ZAVTables tables;
    EXPECT_TRUE(tables.RemoveItemIfEmpty(103)) << "a line with books stays";
    EXPECT_TRUE(tables.RemoveItemIfEmpty(102));
    EXPECT_TRUE(tables.RemoveItemIfEmpty(0));
    EXPECT_TRUE(tables.RemoveOrderIfEmpty(30)) << "order 30 still has line 103";
    EXPECT_TRUE(tables.RemoveEmptyReserve(1));
    EXPECT_TRUE(tables.RemoveEmptyReserve(42));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(id ORDER BY id) FROM orderdetails"), "100,101,103");
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(id ORDER BY id) FROM reserves"), "2,3");

    // Client 1's orders 10 and 30 go once empty; its pending flag goes with the last.
    zavtest::ExecSql("DELETE FROM orderdetails");
    EXPECT_TRUE(tables.RemoveOrderIfEmpty(30));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    EXPECT_EQ(Value("SELECT hasOrderPending FROM contacts WHERE id = 1"), "1");
    EXPECT_TRUE(tables.RemoveOrderIfEmpty(10));
    EXPECT_TRUE(tables.RemoveOrderIfEmpty(0));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(id ORDER BY id) FROM orders"), "20,21");
    EXPECT_EQ(Value("SELECT hasOrderPending FROM contacts WHERE id = 1"), "0");
    EXPECT_FALSE(tables.RemoveOrderIfEmpty(10)) << "already gone";
    // Told to a caller that asks, for it to tell in its own words; one with lines is not looked for.
    bool removed = true, gone = false;
    CapturingLog::Get().Clear();
    EXPECT_FALSE(tables.RemoveOrderIfEmpty(10, &removed, &gone));
    EXPECT_TRUE(gone);
    EXPECT_FALSE(removed);
    EXPECT_FALSE(CapturingLog::Get().Contains("Record can't be loaded")) << CapturingLog::Get().Dump();
    tables.RollbackTrans();
    zavtest::ExecSql("INSERT INTO orderdetails (id, co_id, quantity) VALUES (104, 10, 1)");
    EXPECT_TRUE(tables.RemoveOrderIfEmpty(10, &removed, &gone));
    EXPECT_FALSE(gone);
    EXPECT_FALSE(removed);
}

TEST_F(StockAndOrders, OrderLineCounts)
{
    OrderFixture();
    ZAVTables tables;
    const struct
    {
        int order;
        bool purchase;
        const char* isbn;
        bool all;
        int lines;
        int quantity;
    } cases[] = {
        {10, false, "", false, 1, 3}, {10, false, "", true, 2, 8}, {20, true, "", false, 1, 3},
        {20, false, "", true, 0, 0},  {10, false, "B", true, 1, 3}, {10, false, "B", false, 0, 0},
    };
    for (const auto& c : cases)
    {
        int lines = -1, quantity = -1;
        ASSERT_TRUE(tables.GetOrderLines(c.order, &lines, &quantity, c.purchase, c.isbn, c.all));
        EXPECT_EQ(lines, c.lines) << c.order << c.purchase << c.isbn << c.all;
        EXPECT_EQ(quantity, c.quantity) << c.order << c.purchase << c.isbn << c.all;
    }
    int lines = 0;
    EXPECT_FALSE(tables.GetOrderLines(10, &lines, nullptr, false, "", true));
}

TEST_F(StockAndOrders, OrderDetailFillsTheLine)
{
    OrderFixture();
    zavtest::ExecSql("INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN, date, quantity, price)"
                     " VALUES (104, 0, 20, 2, 'C', '2010-05-24', 4, 2.5)");
    ZAVTables tables;
    OrderItemRow row;
    row.title = "old";
    ASSERT_TRUE(tables.GetOrderDetail(100, &row));
    EXPECT_EQ(row.clientId, 1);
    EXPECT_EQ(row.title, "");

    ASSERT_TRUE(tables.GetOrderDetail(104, &row)) << "after a line with a client, a stock line";
    EXPECT_EQ(row.id, 104);
    EXPECT_EQ(row.coId, 0);
    EXPECT_EQ(row.poId, 20);
    EXPECT_EQ(row.supplierId, 2);
    EXPECT_EQ(row.clientId, 0);
    EXPECT_EQ(row.isbn, "C");
    EXPECT_EQ(row.dateText, "24-05-2010");
    EXPECT_EQ(row.quantity, 4);
    EXPECT_EQ(row.deliveredQuantity, 0);
    EXPECT_EQ(row.total, Money::FromFrancs(10));

    EXPECT_FALSE(tables.GetOrderDetail(999, &row));
    EXPECT_FALSE(tables.GetOrderDetail(100, nullptr));
}

// A change by key that meets no row (another station deleted it meanwhile) is told and fails
// its unit, never taken as done.
TEST_F(StockAndOrders, AChangeThatMeetsNoRowIsToldAndFails)
{
    OrderFixture();
    const struct
    {
        const char* name;
        std::function<bool(ZAVTables&)> change;
        const char* told;
    } cases[] = {
        {"stock of a book gone", [](ZAVTables& t) { return t.AddStock("gone", 1); },
         "The book ISBN 'gone' was deleted at another station"},
        {"status of an order gone", [](ZAVTables& t) { return t.UpdateOrderStatus(99); }, "Record can't be loaded"},
        {"pending flag of a client gone",
         [](ZAVTables& t) {
             zavtest::ExecSql("DELETE FROM contacts WHERE id = 1");
             return t.UpdateOrderStatus(10);
         },
         "Contact n\xc2\xb0 0001 was deleted at another station"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CapturingLog::Get().Clear();
        ZAVTables tables;
        EXPECT_FALSE(c.change(tables));
        EXPECT_TRUE(CapturingLog::Get().Contains(wxString::FromUTF8(c.told))) << CapturingLog::Get().Dump();
        tables.RollbackTrans();
    }
    // An order of no contact has no contact's flag to meet: its status is written all the same.
    zavtest::ExecSql("INSERT INTO orders (id, contacts_id, orderStatus) VALUES (30, 0, 0)");
    ZAVTables tables;
    EXPECT_TRUE(tables.UpdateOrderStatus(30)) << CapturingLog::Get().Dump();
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    EXPECT_EQ(Value("SELECT orderStatus FROM orders WHERE id = 30"), "1");
}
