#include "data/UnitOfWorkDoor.h"
#include "data/ZAVTables.h"
#include "tests/support/MoneyLiterals.h"
#include "orders/OrderItemRow.h"
#include "orders/OrdersData.h"
#include "tests/orders/OrdersFixture.h"

#include <wx/msgdlg.h>

#include <string>
#include <vector>

using OrderLineTest = OrdersFixture;

namespace
{
using Rows = std::vector<std::string>;

std::string Status(int order)
{
    return zavtest::QueryValue("SELECT orderStatus FROM orders WHERE id = " + std::to_string(order));
}

// Line 100 of 5 books for client order 10, on purchase order `po` (0: pending), `delivered` in.
void AddLine(int po, int delivered)
{
    zavtest::ExecSql("INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN, date, quantity,"
                     " deliveredQuantity, price) VALUES (100, 10, " + std::to_string(po) + ", 2, 'B1',"
                     " '2026-01-05', 5, " + std::to_string(delivered) + ", 10)");
}
} // namespace

TEST_F(OrderLineTest, SaveItemAppliesTheRulesOfEachListType)
{
    struct Case
    {
        const char* what;
        int type;
        int po;
        int delivered;
        int quantity;
        int supplier;
        bool box; // the increase message, shown even without notification
        bool saved;
        Rows lines;
        const char* status10;
        const char* status20;
    };
    const Rows untouched20 = {"10|20|2|5|0"};
    const Case cases[] = {
        {"pending: new quantity", 0, 0, 0, 3, 2, false, true, {"10|0|2|3|0"}, "0", "0"},
        {"pending: new supplier", 0, 0, 0, 5, 3, false, true, {"10|0|3|5|0"}, "0", "0"},
        {"pending: 0 deletes", 0, 0, 0, 0, 2, false, true, {}, "1", "0"},
        {"ordered: increase refused", 0, 20, 0, 7, 2, false, false, untouched20, "0", "0"},
        {"ordered: supplier refused", 0, 20, 0, 5, 3, false, false, untouched20, "0", "0"},
        {"ordered: below delivered", 0, 20, 3, 2, 2, false, true, {"10|20|2|3|3", "0|20|2|2|0"}, "1", "0"},
        {"ordered: rest to stock", 0, 20, 0, 2, 2, false, true, {"10|20|2|2|0", "0|20|2|3|0"}, "0", "0"},
        {"ordered: 0 makes stock", 0, 20, 0, 0, 2, false, true, {"0|20|2|5|0"}, "1", "0"},
        {"purchase: rest pending", 3, 20, 0, 2, 2, false, true, {"10|20|2|2|0", "10|0|2|3|0"}, "0", "0"},
        {"purchase: below delivered", 3, 20, 3, 1, 2, false, true, {"10|20|2|3|3", "10|0|2|2|0"}, "0", "1"},
        {"purchase: increase", 3, 20, 0, 7, 2, true, true, {"10|20|2|7|0"}, "0", "0"},
        {"purchase: 0 all pending", 3, 20, 0, 0, 2, false, true, {"10|0|2|5|0"}, "0", "1"},
        {"purchase: supplier refused", 3, 20, 0, 5, 3, false, false, untouched20, "0", "0"},
        {"open lines change nothing", 1, 20, 0, 0, 3, false, true, untouched20, "0", "0"},
    };
    for (const Case& c : cases)
    {
        zavtest::ClearAllTables();
        ShopFixture();
        AddLine(c.po, c.delivered);
        ZAVTables tables;
        OrderItemRow line;
        ASSERT_TRUE(tables.GetOrderDetail(100, &line));
        bool saved = false;
        if (c.box)
        {
            wxTEST_DIALOG(saved = line.SaveItem(&tables, c.type, c.quantity, c.supplier, false),
                          wxExpectModal<wxMessageDialog>(wxOK));
        }
        else
            saved = line.SaveItem(&tables, c.type, c.quantity, c.supplier, false);
        if (saved)
            ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
        else
            tables.RollbackTrans();
        EXPECT_EQ(saved, c.saved) << c.what;
        EXPECT_EQ(Lines(), c.lines) << c.what;
        EXPECT_EQ(Status(10), c.status10) << c.what;
        EXPECT_EQ(Status(20), c.status20) << c.what;
    }
    EXPECT_TRUE(Logged("Line already ordered to supplier\nSupplier can't be modified"));
    EXPECT_TRUE(Logged("Line already ordered to supplier\nClient order quantity can't be increased"));
}

TEST_F(OrderLineTest, SplitMovesTheDeliveredBooksThatNoLongerFit)
{
    ShopFixture();
    AddLine(20, 4);
    ZAVTables tables;
    OrderItemRow line;
    ASSERT_TRUE(tables.GetOrderDetail(100, &line));
    int newId = 0;
    ASSERT_TRUE(line.Split(&tables, 0, 20, 2, &newId));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    EXPECT_EQ(Lines(), (Rows{"10|20|2|3|3", "0|20|2|2|1"}));
    EXPECT_EQ(Value("SELECT MAX(id) FROM orderdetails"), std::to_string(newId));
    EXPECT_EQ(line.deliveredQuantity, 3);
    EXPECT_EQ(line.quantity, 5); // the line in memory keeps its quantity
}

TEST_F(OrderLineTest, SwapGivesTheDeliveryToTheClientLine)
{
    ShopFixture();
    Sql("INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN, quantity, deliveredQuantity, price)"
        " VALUES (300, 0, 20, 2, 'B1', 3, 0, 10), (301, 10, 0, 2, 'B1', 2, 0, 10)");
    ZAVTables tables;
    int clientLine = 301;
    ASSERT_TRUE(OrderItemRow::Swap(&tables, 300, &clientLine, 2));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    // The purchase line's piece of 2 now serves client order 10; the client's line waits for stock.
    EXPECT_EQ(Lines(), (Rows{"0|20|2|1|0", "0|0|2|2|0", "10|20|2|2|0"}));
    EXPECT_EQ(Value("SELECT MAX(id) FROM orderdetails"), std::to_string(clientLine));
    EXPECT_TRUE(CapturingLog::Get().ContainsAt(wxLOG_Info, "PO detail 300\nCO detail 301"));
}

TEST_F(OrderLineTest, SwapOfAFullyDeliveredPieceIsRolledBack)
{
    ShopFixture();
    Sql("INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN, quantity, deliveredQuantity, price)"
        " VALUES (300, 0, 20, 2, 'B1', 5, 5, 10), (301, 10, 0, 2, 'B1', 2, 0, 10)");
    const Rows before = Lines();
    {
        ZAVTables tables;
        int clientLine = 301;
        EXPECT_FALSE(OrderItemRow::Swap(&tables, 300, &clientLine, 2));
        EXPECT_EQ(clientLine, 301);
        tables.RollbackTrans();
    }
    EXPECT_EQ(Lines(), before);
}

TEST_F(OrderLineTest, LoadBookDataFillsANewLineOfOneCopy)
{
    ShopFixture();
    Sql("INSERT INTO books (ISBN, title, price, contacts_id) VALUES ('B2', 'Lost supplier', 4.5, 9),"
        " ('B3', 'No supplier', 7, 0)");
    const struct
    {
        const char* isbn;
        int supplierId;
        const wchar_t* supplierName;
        Money price;
    } cases[] = {
        {"B1", 2, L"Books SA (n\u00b0 0002)", 10.00_fr},
        {"B2", 9, L"[none]", 4.50_fr}, // the usual supplier is no longer a contact
        {"B3", 0, L"[none]", 7.00_fr},
    };
    ZAVTables tables;
    for (const auto& c : cases)
    {
        OrderItemRow line;
        line.id = 5;
        line.coId = 10;
        line.poId = 20;
        line.deliveredQuantity = 3;
        ASSERT_TRUE(line.LoadBookData(c.isbn, &tables).IsRead()) << c.isbn;
        EXPECT_EQ(line.isbn, c.isbn);
        EXPECT_EQ(line.id + line.coId + line.poId + line.deliveredQuantity, 0) << c.isbn;
        EXPECT_EQ(line.quantity, 1) << c.isbn;
        EXPECT_EQ(line.supplierId, c.supplierId) << c.isbn;
        EXPECT_EQ(line.supplierName, wxString(c.supplierName)) << c.isbn;
        EXPECT_EQ(line.total, c.price) << c.isbn;
        EXPECT_EQ(line.dateText, wxDateTime::Now().Format("%d-%m-%Y")) << c.isbn;
    }

    // A book missing from the catalogue leaves the line as it was.
    OrderItemRow line;
    line.title = "kept";
    line.supplierName = "kept";
    EXPECT_TRUE(line.LoadBookData("ZZ", nullptr).IsNotFound());
    EXPECT_TRUE(Logged("Record not found in the database"));
    EXPECT_EQ(line.title + line.supplierName + line.isbn, "keptkept");
    EXPECT_EQ(line.quantity, 0);
}

TEST_F(OrderLineTest, AddItemAsksAboutALineWithoutSupplier)
{
    ShopFixture();
    OrderItemRow line;
    line.isbn = "B1";
    line.quantity = 2;
    ZAVTables tables;
    bool added = false;
    wxTEST_DIALOG(added = line.AddItem(&tables),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("No supplier for ISBN 'B1'"));
    EXPECT_TRUE(added); // skipped, the caller goes on
    wxTEST_DIALOG(added = line.AddItem(&tables), wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_FALSE(added);

    line.supplierId = 3;
    line.coId = 10;
    ASSERT_TRUE(line.AddItem(&tables));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    EXPECT_EQ(Lines(), (Rows{"10|0|3|2|0"}));
}

TEST_F(OrderLineTest, UpdateIdsChangesOnlyTheGivenIds)
{
    ShopFixture();
    AddLine(0, 0);
    ZAVTables tables;
    OrderItemRow line;
    ASSERT_TRUE(tables.GetOrderDetail(100, &line));
    EXPECT_FALSE(line.UpdateIds(&tables, -1, -1));
    ASSERT_TRUE(line.UpdateIds(&tables, -1, 20));
    ASSERT_TRUE(UnitOfWorkDoor::Commit(tables));
    EXPECT_EQ(Lines(), (Rows{"10|20|2|5|0"}));
    EXPECT_FALSE(line.UpdateItem(nullptr, 1, -1, -1));
}

TEST_F(OrderLineTest, LoadSalesMakesOneLinePerSaleOfTheDay)
{
    ShopFixture();
    Sql("INSERT INTO sales (books_ISBN, date, quantity) VALUES ('B1', '2026-03-02', 1), ('B1', '2026-03-02', 2),"
        " ('ZZ', '2026-03-02', 9), ('B1', '2026-03-02', 4), ('B1', '2026-03-03', 7)");
    OrdersData reorder(true);
    reorder.lines.Add(OrderItemRow());
    EXPECT_TRUE(reorder.LoadSales(wxDateTime(2, wxDateTime::Mar, 2026)).IsRead());

    ASSERT_EQ(reorder.lines.GetCount(), 3u);
    const int quantities[] = {1, 2, 4};
    for (size_t i = 0; i < 3; ++i)
    {
        const OrderItemRow& line = reorder.lines[i];
        EXPECT_EQ(line.quantity, quantities[i]);
        EXPECT_EQ(line.total, 10.00_fr .Times(quantities[i]));
        EXPECT_EQ(line.isbn, "B1");
        EXPECT_EQ(line.coId, 0);
        EXPECT_EQ(line.supplierId, 2);
        EXPECT_EQ(line.supplierName, wxString(L"Books SA (n\u00b0 0002)"));
    }
    EXPECT_TRUE(Logged("Record not found in the database"));

    OrdersData clientDraft(false);
    clientDraft.lines.Add(OrderItemRow());
    EXPECT_TRUE(clientDraft.LoadSales(wxDateTime(2, wxDateTime::Mar, 2026)).IsNotFound());
    EXPECT_EQ(clientDraft.lines.GetCount(), 1u);
    EXPECT_EQ(clientDraft.clientName, "[none]");
    EXPECT_EQ(reorder.clientName, "[stock]");
}

TEST(OrderLineQuantity, OnlyAWholeNumberAColumnCanHoldIsAccepted)
{
    const struct
    {
        const char* typed;
        bool accepted;
        int value;
    } cases[] = {{"3", true, 3},       {" 12 ", true, 12},  {"0", true, 0},     {"65535", true, 65535},
                 {"65536", false, 0},  {"-1", false, 0},    {"+3", true, 3},   {"12abc", false, 0},
                 {"abc", false, 0},    {"", false, 0},      {"99999999999", false, 0}};
    for (const auto& c : cases)
    {
        int value = -7;
        EXPECT_EQ(OrderItemRow::ParseQuantity(c.typed, &value), c.accepted) << c.typed;
        EXPECT_EQ(value, c.accepted ? c.value : -7) << c.typed;
    }
}
