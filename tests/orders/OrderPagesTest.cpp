#include "orders/OrderItemsListCtrl.h"
#include "orders/OrderItemsQuery.h"
#include "orders/OrdersListCtrl.h"
#include "orders/OrdersPanel.h"
#include "tests/orders/OrdersFixture.h"
#include "tests/support/SystemCalls.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{
using Rows = std::vector<std::string>;

class OrderPagesTest : public OrdersFixture
{
protected:
    // Client orders: 10 of Ann (three lines, one fully delivered), 11 of a client who is also
    // a supplier, 12 complete. Purchase orders: 20 of Books SA, 21 without contact whose lines
    // are all delivered although it is still marked open.
    void SetUp() override
    {
        OrdersFixture::SetUp();
        ShopFixture();
        Sql("INSERT INTO contacts (id, isClient, isSupplier, firstName, lastName) VALUES (4, 1, 1, 'Max', 'Both');"
            "INSERT INTO books (ISBN, title, price, contacts_id) VALUES ('B2', 'Second', 5, 2);"
            "INSERT INTO orders (id, contacts_id, orderStatus, date) VALUES (11, 4, 0, '2026-02-01'),"
            " (12, 1, 1, '2026-02-02'), (21, 0, 0, '2026-01-03');"
            "UPDATE orders SET date = '2026-01-10' WHERE id IN (10, 20);"
            "INSERT INTO orderdetails (co_id, po_id, contacts_id, books_ISBN, date, quantity, deliveredQuantity,"
            " price) VALUES (10, 20, 2, 'B1', '2026-01-10', 5, 5, 10), (10, 0, 2, 'B2', '2026-01-10', 3, 0, 5),"
            " (10, 20, 2, 'B2', '2026-01-10', 4, 1, 5), (11, 0, 2, 'B1', '2026-02-01', 2, 0, 10),"
            " (12, 0, 2, 'B1', '2026-02-02', 1, 1, 10), (0, 21, 2, 'B1', '2026-01-03', 1, 1, 10)");
    }

    // Each row as its cells joined by "|".
    static Rows Shown(const OrdersListCtrl& list)
    {
        Rows rows;
        for (long item = 0; item < list.GetItemCount(); ++item)
        {
            std::string row;
            for (int column = 0; column < list.GetColUsed(); ++column)
                row += (column ? "|" : "") + std::string(list.OnGetItemText(item, column).utf8_str());
            rows.push_back(row);
        }
        return rows;
    }

    OrdersListCtrl* NewList(int type)
    {
        auto* list = new OrdersListCtrl(m_frame, wxID_ANY, "the orders");
        list->SetOrdersType(type);
        return list;
    }
};
} // namespace

TEST_F(OrderPagesTest, ListsShowOpenOrdersWithWhatIsStillToDeliver)
{
    struct Case
    {
        const char* what;
        int type;
        int contact;
        const char* isbn;
        Rows rows;
    };
    const Case cases[] = {
        // A client who is also a supplier still has client-order lines.
        {"client orders", 0, 0, "", {"0010|0001|Ann Lee|10-01-2026|2|6", "0011|0004|Max Both|01-02-2026|1|2"}},
        {"purchase orders", 1, 0, "", {"0020|0002|Books SA|10-01-2026|1|3", "0021|0000|[stock]|03-01-2026|0|0"}},
        {"a book's purchase orders", 10, 0, "B2", {"0020|0002|Books SA|10-01-2026|1|3"}},
        {"a supplier's purchase orders", 11, 2, "", {"0020|10-01-2026|1|3"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        OrdersListCtrl* list = NewList(c.type);
        list->contactId = c.contact;
        list->isbn = c.isbn;
        list->GetValues();
        EXPECT_EQ(Shown(*list), c.rows);
        EXPECT_FALSE(list->CanDelete());
    }
}

TEST_F(OrderPagesTest, ADeliveryListsItsPurchaseOrdersEvenComplete)
{
    Sql("UPDATE orders SET orderStatus = 1 WHERE id = 21;"
        "INSERT INTO delivery_has_order (deliveries_id, orders_id) VALUES (7, 20), (7, 21), (8, 10)");
    OrdersListCtrl* list = NewList(12);
    list->GetValuesDelivery(7);
    // What each order holds, delivered lines included: a complete order is not shown empty.
    EXPECT_EQ(Shown(*list), (Rows{"0020|10-01-2026|2|9", "0021|03-01-2026|1|1"}));
}

TEST_F(OrderPagesTest, ASortLastsAcrossReloads)
{
    OrdersListCtrl* list = NewList(0);
    list->GetValues();
    list->Sort(5); // Qty
    EXPECT_EQ(list->GetId(0), 11);
    Sql("INSERT INTO orders (id, contacts_id, orderStatus) VALUES (13, 1, 0);"
        "INSERT INTO orderdetails (co_id, contacts_id, books_ISBN, quantity, price) VALUES (13, 2, 'B1', 4, 10)");
    list->GetValues();
    EXPECT_EQ((std::vector<int>{list->GetId(0), list->GetId(1), list->GetId(2)}), (std::vector<int>{11, 13, 10}));
    EXPECT_EQ(list->GetId(3), -1);
}

TEST_F(OrderPagesTest, PagesReloadAndCountTheirOrders)
{
    auto* page = new OrdersPanel(m_frame, 20010);
    page->SetOrdersType(0);
    EXPECT_TRUE(page->CanReload());
    page->LoadValues();
    EXPECT_EQ(page->m_statusText, wxString::FromUTF8("N° of results: 2"));
    Sql("UPDATE orders SET orderStatus = 1");
    page->LoadValues();
    EXPECT_EQ(page->m_statusText, wxString::FromUTF8("N° of results: 0"));
}

// As on a desktop, TZ unset: a list of dated rows asks nothing of the file system per date
// (the C library's mktime looked at the time-zone file again for every one).
TEST_F(OrderPagesTest, ListsReadTheirDatesWithoutLookingAtTheZoneFile)
{
    Sql("INSERT INTO orders (id, contacts_id, orderStatus, date)"
        " SELECT 100 + seq, 2, 0, '2025-01-01' + INTERVAL seq DAY FROM seq_1_to_300;"
        "INSERT INTO orderdetails (co_id, po_id, contacts_id, books_ISBN, date, quantity, price)"
        " SELECT 0, 100 + seq, 2, 'B1', '2025-01-01' + INTERVAL seq DAY, 1, 10 FROM seq_1_to_300;"
        "INSERT INTO orderdetails (co_id, po_id, contacts_id, books_ISBN, date, quantity, price)"
        " SELECT 0, 0, 2, 'B1', '2025-01-01' + INTERVAL seq DAY, 1, 10 FROM seq_1_to_300");
    const char* const tz = std::getenv("TZ");
    const std::string oldTz = tz != nullptr ? tz : "";
    unsetenv("TZ");
    tzset();
    OrdersListCtrl* orders = NewList(1);
    auto* lines = new OrderItemsListCtrl(m_frame, wxID_ANY, "the lines");
    lines->contactId = 2;
    lines->SetType(OrderListType::SupplierPending, nullptr, nullptr);
    orders->GetValues(); // a first load, as the program's first dates read the zone
    const zavtest::SystemCalls calls = zavtest::CountSystemCalls("/etc/localtime", [&] {
        orders->GetValues();
        lines->GetValues();
    });
    if (tz != nullptr)
        setenv("TZ", oldTz.c_str(), 1);
    tzset();
    if (!calls.traced)
        GTEST_SKIP() << "this system lets no process trace another";
    EXPECT_GE(orders->GetItemCount(), 300);
    EXPECT_GE(lines->GetItemCount(), 300);
    EXPECT_EQ(calls.namingPath, 0) << "of " << calls.all << " system calls";
}
