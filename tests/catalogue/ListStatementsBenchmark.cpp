// Not a timed test: every list loads in a fixed number of statements, whatever its number of
// rows. Each list is loaded through its own loader on a unit of work whose connection the
// test reads the server's statement counter on, once on a shop with 10 of everything and
// once on a shop with 1,000. A check-in of the same books likewise costs the same however
// many suppliers the shop has.
#include "catalogue/BookSearch.h"
#include "catalogue/ContactSearch.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "deliveries/CheckInStore.h"
#include "deliveries/DeliveriesListCtrl.h"
#include "orders/HistoriesQuery.h"
#include "orders/OrderItemsQuery.h"
#include "orders/OrderRow.h"
#include "orders/ResearchData.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// n clients with two addresses (the second the default one) and two phones, a research and
// a held book each; n suppliers with a pending line each; n books with two authors; n open
// client orders of client 1 with two lines each, one partly delivered; n open purchase
// orders; n open deliveries with two delivered books each; n sales to client 1.
void MakeShop(int n)
{
    const std::string seq = "seq_1_to_" + std::to_string(n);
    const std::string suppliers = std::to_string(n + 1);
    zavtest::ExecSql(
        "INSERT INTO countries (id, name) VALUES (1, 'Switzerland'), (2, 'France');"
        "INSERT INTO bindings (id, name) VALUES (1, 'Paperback');"
        "INSERT INTO places (id, countries_id, place, postcode) VALUES (1, 1, 'Lausanne', '1000'), (2, 2, 'Paris', '75001');"
        "INSERT INTO contacts (id, isClient, lastName, firstName) SELECT seq, 1, CONCAT('Client', seq), 'Ann' FROM " + seq + ";"
        "INSERT INTO contacts (id, isSupplier, companyName) SELECT " + std::to_string(n) + " + seq, 1,"
        " CONCAT('Supplier', seq) FROM " + seq + ";"
        "INSERT INTO addresses (places_id, contacts_id, isDefault) SELECT 1, seq, 0 FROM seq_1_to_" +
        std::to_string(2 * n) + ";"
        "INSERT INTO addresses (places_id, contacts_id, isDefault) SELECT 2, seq, 1 FROM seq_1_to_" +
        std::to_string(2 * n) + ";"
        "INSERT INTO phones (contacts_id, phoneNumber, isDefault) SELECT seq, CONCAT('021 ', seq), seq MOD 2 FROM seq_1_to_" +
        std::to_string(2 * n) + ";"
        "INSERT INTO researches (contacts_id, nickname, date, note) SELECT seq, CONCAT('R', seq), NOW(), 'note' FROM " + seq + ";"
        "INSERT INTO reserves (contacts_id, books_ISBN, quantity) SELECT 1, LPAD(seq, 10, '0'), 1 FROM " + seq + ";"
        "INSERT INTO authors (id, lastName, firstName) SELECT seq, CONCAT('Last', seq), 'First' FROM " + seq + ";"
        "INSERT INTO books (ISBN, title, bindings_id, list_authors_id, price, quantity) SELECT LPAD(seq, 10, '0'),"
        " CONCAT('Title ', seq), 1, seq, 10, 1 FROM " + seq + ";"
        "INSERT INTO book_has_author (books_ISBN, authors_id) SELECT LPAD(seq, 10, '0'), seq FROM " + seq + ";"
        "INSERT INTO book_has_author (books_ISBN, authors_id) SELECT LPAD(seq, 10, '0'), 1 + seq MOD " +
        std::to_string(n) + " FROM " + seq + " WHERE " + std::to_string(n) + " > 1;"
        // Orders 1..n are client orders of client 1, n+1..2n purchase orders of the first supplier.
        "INSERT INTO orders (id, contacts_id, date, orderStatus) SELECT seq, 1, CURDATE(), 0 FROM " + seq + ";"
        "INSERT INTO orders (id, contacts_id, date, orderStatus) SELECT " + std::to_string(n) + " + seq, " + suppliers +
        ", CURDATE(), 0 FROM " + seq + ";"
        "INSERT INTO orderdetails (contacts_id, co_id, po_id, books_ISBN, date, quantity, deliveredQuantity, price)"
        " SELECT " + suppliers + ", seq, " + std::to_string(n) + " + seq, LPAD(seq, 10, '0'), CURDATE(), 3, 1, 10 FROM " +
        seq + ";"
        "INSERT INTO orderdetails (contacts_id, co_id, po_id, books_ISBN, date, quantity, deliveredQuantity, price)"
        " SELECT " + std::to_string(n) + " + seq, seq, 0, LPAD(seq, 10, '0'), CURDATE(), 2, 0, 10 FROM " + seq + ";"
        "INSERT INTO orderdetails (contacts_id, co_id, po_id, books_ISBN, date, quantity, price)"
        " SELECT " + suppliers + ", 1, 0, LPAD(seq, 10, '0'), CURDATE(), 1, 10 FROM " + seq + ";"
        "INSERT INTO deliveries (id, contacts_id, date, quantity, invoicedLines) SELECT seq, " + suppliers +
        ", CURDATE(), 5, 3 FROM " + seq + ";"
        "INSERT INTO delivery_has_book (deliveries_id, books_ISBN, quantity) SELECT seq, '0000000001', 1 FROM " + seq + ";"
        "INSERT INTO delivery_has_book (deliveries_id, books_ISBN, quantity) SELECT seq, '0000000002', 1 FROM " + seq + ";"
        "INSERT INTO sales (contacts_id, books_ISBN, date, quantity, totalPrice) SELECT 1, LPAD(seq, 10, '0'),"
        " CURDATE(), 1, 10 FROM " + seq);
}

long Questions(mysqlDb& db)
{
    int count = 0;
    my_bool isNull = 0;
    if (!db.ExecSql("SHOW SESSION STATUS LIKE 'Questions'") || !db.GetNext() ||
        !db.GetData(2, MYSQL_TYPE_LONG, &count, sizeof count, &isNull))
        ADD_FAILURE() << "the statement counter can't be read";
    return count;
}

// 10 books of supplier 2, each ordered once by client 1 (client order 10) on purchase order
// 20, which delivery 5 of supplier 2 brings; `suppliers` suppliers (2 and up), each with an
// address, as the suppliers value list reads them.
void MakeCheckInShop(int suppliers)
{
    const std::string seq = "seq_1_to_" + std::to_string(suppliers);
    zavtest::ExecSql(
        "INSERT INTO countries (id, name) VALUES (1, 'Switzerland');"
        "INSERT INTO places (id, countries_id, place, postcode) VALUES (1, 1, 'Lausanne', '1000');"
        "INSERT INTO contacts (id, isClient, lastName, firstName) VALUES (1, 1, 'Lee', 'Ann');"
        "INSERT INTO contacts (id, isSupplier, companyName) SELECT 1 + seq, 1, CONCAT('Supplier', seq) FROM " + seq + ";"
        "INSERT INTO addresses (places_id, contacts_id, isDefault) SELECT 1, 1 + seq, 1 FROM " + seq + ";"
        "INSERT INTO books (ISBN, title, price, quantity) SELECT LPAD(seq, 10, '0'), CONCAT('Title ', seq), 10, 0"
        " FROM seq_1_to_10;"
        "INSERT INTO orders (id, contacts_id, date, orderStatus) VALUES (10, 1, CURDATE(), 0), (20, 2, CURDATE(), 0);"
        "INSERT INTO orderdetails (contacts_id, co_id, po_id, books_ISBN, date, quantity, deliveredQuantity, price)"
        " SELECT 2, 10, 20, LPAD(seq, 10, '0'), CURDATE(), 1, 0, 10 FROM seq_1_to_10;"
        "INSERT INTO deliveries (id, contacts_id, date, quantity, invoicedLines) VALUES (5, 2, CURDATE(), 10, 10)");
}

// Checks in the 10 books as the wizard does, each to its own line: found on an open
// purchase order, its purchase lines, then its client-order lines, then the attribution.
void CheckInTenBooks(ZAVTables& tables)
{
    for (int n = 1; n <= 10; ++n)
    {
        CheckInBook book;
        book.isbn = wxString::Format("%010d", n);
        book.supplierId = 2;
        book.deliveryId = 5;
        CheckInLines purchase, candidates;
        ASSERT_TRUE(CheckInStore::FindOpenPurchaseLine(tables, book.isbn, book.supplierId).IsRead());
        ASSERT_TRUE(CheckInStore::LoadPurchaseLines(tables, book.isbn, book.supplierId, &purchase));
        ASSERT_EQ(purchase.rows.GetCount(), 1u);
        ASSERT_TRUE(CheckInStore::LoadCandidateLines(tables, book.isbn, nullptr, &candidates));
        ASSERT_EQ(candidates.rows.GetCount(), 1u);
        EXPECT_TRUE(candidates.texts[0].EndsWith(L"PO n\u00b0 0020 at Supplier1 (n\u00b0 0002)")) << candidates.texts[0];
        ArrayOfCheckInRows chosen;
        CheckInRow line = candidates.rows[0];
        line.qty = 1;
        chosen.Add(line);
        ASSERT_TRUE(CheckInStore::WriteAttribution(tables, book, purchase.rows[0].lineId, 20, &chosen));
    }
}

// Rows the server read, by every connection, from the tables that grow with the suppliers
// (a supplier is a contact with an address, in a place of a country).
long SupplierRowsRead()
{
    return std::stol(zavtest::QueryValue("SELECT COALESCE(SUM(ROWS_READ), 0) FROM information_schema.TABLE_STATISTICS"
                                         " WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN"
                                         " ('contacts', 'addresses', 'places', 'countries')"));
}

struct Load
{
    const char* list;
    // Loads the list on the unit of work, on a shop of n; returns its number of rows.
    std::function<size_t(ZAVTables&, int n)> load;
    // The rows expected on a shop of n.
    std::function<size_t(int n)> rows;
};

template <class Rows>
size_t Count(const Rows& rows)
{
    return rows.GetCount();
}

// Rows that could not be read are no count: none a list expects.
template <class Rows>
size_t Count(const ReadOutcome& read, const Rows& rows)
{
    return read.IsRead() ? rows.GetCount() : static_cast<size_t>(-1);
}

const std::vector<Load>& Loads()
{
    static const std::vector<Load> loads = {
        {"books, every one", [](ZAVTables& t, [[maybe_unused]] int n) { ArrayOfBookRows r; const ReadOutcome read = BookSearch::Load(t.GetDb(), BookSearch::Condition({}), "", &r); return Count(read, r); },
         [](int n) { return size_t(n); }},
        {"books by author",
         [](ZAVTables& t, [[maybe_unused]] int n) {
             BookCriteria c;
             c.author = "Last1";
             ArrayOfBookRows r;
             const ReadOutcome read = BookSearch::Load(t.GetDb(), BookSearch::Condition(c), "", &r);
             return Count(read, r);
         },
         [](int) {
             return size_t(std::stoul(zavtest::QueryValue(
                 "SELECT COUNT(DISTINCT books_ISBN) FROM book_has_author JOIN authors ON authors_id = authors.id"
                 " WHERE lastName LIKE 'Last1%'")));
         }},
        {"clients, every one",
         [](ZAVTables& t, [[maybe_unused]] int n) { ArrayOfContactRows r; const ReadOutcome read = ContactSearch::LoadClients(t.GetDb(), ContactSearch::ClientCondition({}), "", &r); return Count(read, r); },
         [](int n) { return size_t(n); }},
        {"clients by postcode",
         [](ZAVTables& t, [[maybe_unused]] int n) {
             ClientCriteria c;
             c.postcode = "750";
             ArrayOfContactRows r;
             const ReadOutcome read = ContactSearch::LoadClients(t.GetDb(), ContactSearch::ClientCondition(c), "", &r);
             return Count(read, r);
         },
         [](int n) { return size_t(n); }},
        {"suppliers, every one",
         [](ZAVTables& t, [[maybe_unused]] int n) { ArrayOfContactRows r; const ReadOutcome read = ContactSearch::LoadSuppliers(t.GetDb(), ContactSearch::SupplierCondition({}), "", &r); return Count(read, r); },
         [](int n) { return size_t(n); }},
        {"open client orders",
         [](ZAVTables& t, [[maybe_unused]] int n) { ArrayOfOrderRows r; OrdersQuery::Load(t.GetDb(), OrdersQuery::Statement(0, 0, ""), &r); return Count(r); },
         [](int n) { return size_t(n); }},
        {"open purchase orders",
         [](ZAVTables& t, [[maybe_unused]] int n) { ArrayOfOrderRows r; OrdersQuery::Load(t.GetDb(), OrdersQuery::Statement(1, 0, ""), &r); return Count(r); },
         [](int n) { return size_t(n); }},
        {"open deliveries", [](ZAVTables& t, [[maybe_unused]] int n) { ArrayOfDeliveryRows r; DeliveriesQuery::Load(t.GetDb(), &r); return Count(r); },
         [](int n) { return size_t(n); }},
        {"a client's open lines",
         [](ZAVTables& t, [[maybe_unused]] int n) {
             OrderItemsQuery::Filter f;
             f.contactId = 1;
             ArrayOfOrderItemRows r;
             OrderItemsQuery::LoadLines(t, OrderListType::ClientOpenLines, f, &r);
             return Count(r);
         },
         [](int n) { return size_t(3 * n); }},
        {"a supplier's pending lines",
         [](ZAVTables& t, [[maybe_unused]] int n) {
             OrderItemsQuery::Filter f;
             f.contactId = n + 1;
             ArrayOfOrderItemRows r;
             OrderItemsQuery::LoadLines(t, OrderListType::SupplierPending, f, &r);
             return Count(r);
         },
         [](int n) { return size_t(n + 1); }},
        {"books held for a client",
         [](ZAVTables& t, [[maybe_unused]] int n) {
             OrderItemsQuery::Filter f;
             f.contactId = 1;
             ArrayOfOrderItemRows r;
             OrderItemsQuery::LoadReserves(t, f, &r);
             return Count(r);
         },
         [](int n) { return size_t(n); }},
        {"researches", [](ZAVTables& t, [[maybe_unused]] int n) { ArrayOfResearchRows r; ResearchData::LoadRows(t.GetDb(), 0, 0, &r); return Count(r); },
         [](int n) { return size_t(n); }},
        {"a client's sales",
         [](ZAVTables& t, [[maybe_unused]] int n) {
             HistoriesQuery::Key key;
             key.contactId = 1;
             ArrayOfHistoryRows r;
             HistoriesQuery::Sums sums;
             HistoriesQuery::Load(t, HistoryKind::ClientSales, key, &r, &sums);
             return Count(r);
         },
         [](int n) { return size_t(n); }},
    };
    return loads;
}

class ListStatements : public zavtest::DbFixture
{
protected:
    // Statements each list's load sent, and its rows, on a shop of n.
    std::vector<std::pair<long, size_t>> Measure(int n)
    {
        zavtest::ClearAllTables();
        MakeShop(n);
        std::vector<std::pair<long, size_t>> measured;
        for (const Load& load : Loads())
        {
            ZAVTables tables;
            EXPECT_NE(tables.GetDb(), nullptr);
            if (!tables.GetDb())
                return measured;
            const long before = Questions(*tables.GetDb());
            const size_t rows = load.load(tables, n);
            measured.emplace_back(Questions(*tables.GetDb()) - before, rows);
            EXPECT_EQ(rows, load.rows(n)) << load.list << ": the shop of " << n << " was not loaded whole";
        }
        return measured;
    }
};
} // namespace

TEST_F(ListStatements, EachListLoadsInAsManyStatementsForAThousandRowsAsForTen)
{
    const auto small = Measure(10);
    const auto large = Measure(1000);
    ASSERT_EQ(small.size(), Loads().size());
    ASSERT_EQ(large.size(), Loads().size());
    for (size_t i = 0; i < Loads().size(); ++i)
    {
        const Load& load = Loads()[i];
        EXPECT_EQ(small[i].first, large[i].first) << load.list << ": " << small[i].first << " statements for 10 rows, "
                                                  << large[i].first << " for 1000";
        // The load itself and the reading of the counter.
        EXPECT_LE(large[i].first, 2) << load.list;
    }
}

TEST_F(ListStatements, ACheckInOfTenBooksCostsTheSameWithTenOrAThousandSuppliers)
{
    // The server counts the rows each table gives, for every connection alike.
    zavtest::ExecSql("SET GLOBAL userstat = 1");
    std::vector<std::pair<long, long>> measured; // statements, supplier rows read
    for (int suppliers : {10, 1000})
    {
        zavtest::ClearAllTables();
        MakeCheckInShop(suppliers);
        zavtest::ExecSql("FLUSH TABLE_STATISTICS");
        ZAVTables tables;
        ASSERT_NE(tables.GetDb(), nullptr);
        const long before = Questions(*tables.GetDb());
        CheckInTenBooks(tables);
        measured.emplace_back(Questions(*tables.GetDb()) - before, SupplierRowsRead());
        tables.RollbackTrans();
    }
    zavtest::ExecSql("SET GLOBAL userstat = 0");
    // Each check-in reads its line's supplier: a server that counted nothing would make the
    // two figures equal and prove nothing.
    for (const auto& [statements, rows] : measured)
    {
        EXPECT_GT(statements, 0) << "statements the server counted";
        EXPECT_GT(rows, 0) << "supplier rows the server counted as read";
    }
    EXPECT_EQ(measured[0].first, measured[1].first) << "statements with 10 suppliers, then 1000";
    EXPECT_EQ(measured[0].second, measured[1].second) << "supplier rows read with 10 suppliers, then 1000";
}
