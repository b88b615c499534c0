// Not a timed test: on a catalogue of 100,000 books it checks that the server's plan for each
// selective search reads an index range, never the whole books table; and that the open
// purchase orders are found from the suppliers, never from every line or open order there is.
#include "catalogue/BookSearch.h"
#include "data/ConnectionSource.h"
#include "orders/OrderRow.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct PlanRow
{
    std::string table, type, key;
    long rows = 0;
};

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
        cells.push_back(line.substr(start, bar - start));
    cells.push_back(line.substr(start));
    return cells;
}

// EXPLAIN columns: id, select_type, table, type, possible_keys, key, key_len, ref, rows, Extra.
std::vector<PlanRow> Plan(const wxString& statement)
{
    std::vector<PlanRow> plan;
    for (const std::string& line : zavtest::QueryRows("EXPLAIN " + std::string(statement.utf8_str())))
    {
        const std::vector<std::string> cells = Split(line);
        if (cells.size() < 9)
            continue;
        plan.push_back({cells[2], cells[3], cells[5], std::atol(cells[8].c_str())});
    }
    return plan;
}

std::string Describe(const std::vector<PlanRow>& plan)
{
    std::string text;
    for (const PlanRow& row : plan)
        text += row.table + " " + row.type + " key=" + row.key + " rows=" + std::to_string(row.rows) + "\n";
    return text;
}

class SearchPlans : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const zavtest::DbParams& db = zavtest::StationDb();
        ConnectionSource::SetParameters(mysqlConnectInf(wxString(db.host), wxString(db.database),
                                                        wxString(db.user), wxString(db.password),
                                                        db.port));
        zavtest::ClearAllTables();
        // 100,000 books, 20,000 authors, two authors per book, 20 categories and bindings.
        zavtest::ExecSql(
            "INSERT INTO categories (id, name) SELECT seq, CONCAT('Category ', seq) FROM seq_1_to_20;"
            "INSERT INTO bindings (id, name) SELECT seq, CONCAT('Binding ', seq) FROM seq_1_to_20;"
            "INSERT INTO displaycategories (id, name) SELECT seq, CONCAT('Display ', seq) FROM seq_1_to_20;"
            "INSERT INTO authors (id, lastName, firstName) SELECT seq, CONCAT('Last', LPAD(seq, 6, '0')),"
            " CONCAT('First', LPAD(seq, 6, '0')) FROM seq_1_to_20000;"
            "INSERT INTO books (ISBN, title, keyword, level, categories_id, bindings_id,"
            " displaycategories_id, list_authors_id, price, quantity)"
            " SELECT LPAD(seq, 10, '0'), CONCAT('Title ', LPAD(seq, 6, '0')), CONCAT('kw', seq),"
            " CONCAT('L', seq MOD 1000), 1 + seq MOD 20, 1 + seq MOD 20, 1 + seq MOD 20,"
            " 1 + seq MOD 20000, 10, 1 FROM seq_1_to_100000;"
            "INSERT INTO book_has_author (books_ISBN, authors_id) SELECT LPAD(seq, 10, '0'),"
            " 1 + seq MOD 20000 FROM seq_1_to_100000;"
            "INSERT INTO book_has_author (books_ISBN, authors_id) SELECT LPAD(seq, 10, '0'),"
            " 1 + (seq + 7) MOD 20000 FROM seq_1_to_100000;"
            "ANALYZE TABLE books, authors, book_has_author, categories, bindings, displaycategories");
    }

    static void TearDownTestSuite() { ConnectionSource::Clear(); }
};

BookCriteria With(wxString BookCriteria::*field, const char* value)
{
    BookCriteria criteria;
    criteria.*field = value;
    return criteria;
}
} // namespace

TEST_F(SearchPlans, SelectiveSearchesNeverReadTheWholeBooksTable)
{
    struct Case
    {
        const char* what;
        BookCriteria criteria;
    };
    const Case cases[] = {
        {"ISBN prefix", With(&BookCriteria::isbn, "000001234")},
        {"title prefix", With(&BookCriteria::title, "Title 01234")},
        {"level prefix", With(&BookCriteria::level, "L999")},
        {"author last name", With(&BookCriteria::author, "Last00123")},
        {"author first name", With(&BookCriteria::author, "First00123")},
    };
    for (const Case& c : cases)
    {
        const std::vector<PlanRow> plan = Plan(BookSearch::Statement(BookSearch::Condition(c.criteria), ""));
        ASSERT_FALSE(plan.empty()) << c.what;
        for (const PlanRow& row : plan)
        {
            // A subquery's materialized result ("<subquery2>") is small and read whole.
            if (row.table.rfind("<", 0) != 0)
            {
                EXPECT_NE(row.type, "ALL") << c.what << "\n" << Describe(plan);
            }
            EXPECT_LT(row.rows, 1000) << c.what << "\n" << Describe(plan);
        }
        ArrayOfBookRows rows;
        ASSERT_TRUE(BookSearch::Load(BookSearch::Condition(c.criteria), "", &rows).IsRead()) << c.what;
        EXPECT_GT(rows.GetCount(), 0u) << c.what;
        EXPECT_LE(rows.GetCount(), 200u) << c.what;
    }
}

TEST_F(SearchPlans, OpenPurchaseOrdersAreFoundFromTheSuppliersNeverFromEveryOpenOrder)
{
    // 1,000 clients with 30,000 client orders, one in three open; 20 suppliers with 3,000
    // purchase orders of 10 lines each, the last 20 open with one line in two still to deliver.
    zavtest::ExecSql(
        "INSERT INTO contacts (id, lastName, isClient) SELECT seq, CONCAT('Client ', seq), 1 FROM seq_1_to_1000;"
        "INSERT INTO contacts (id, companyName, isSupplier) SELECT 1000 + seq, CONCAT('Supplier ', seq), 1"
        " FROM seq_1_to_20;"
        "INSERT INTO orders (id, contacts_id, date, orderStatus) SELECT seq, 1 + seq MOD 1000, CURDATE(),"
        " seq MOD 3 <> 0 FROM seq_1_to_30000;"
        "INSERT INTO orders (id, contacts_id, date, orderStatus) SELECT 30000 + seq, 1001 + seq MOD 20, CURDATE(),"
        " seq <= 2980 FROM seq_1_to_3000;"
        "INSERT INTO orderdetails (contacts_id, co_id, po_id, books_ISBN, quantity, deliveredQuantity)"
        " SELECT 2, 1 + (po.seq * 10 + line.seq) MOD 30000, 30000 + po.seq, LPAD(line.seq, 10, '0'), 2,"
        " IF(po.seq > 2980 AND line.seq MOD 2 = 0, 0, 2) FROM seq_1_to_3000 AS po JOIN seq_1_to_10 AS line;"
        "ANALYZE TABLE contacts, orders, orderdetails");
    const wxString statement = OrdersQuery::Statement(OrdersListType::PurchaseOrders, 0, "");
    const std::vector<PlanRow> plan = Plan(statement);
    ASSERT_FALSE(plan.empty());
    for (const PlanRow& row : plan)
        if (row.table.rfind("<", 0) != 0) // the grouped orders found, read whole
        {
            EXPECT_NE(row.type, "ALL") << Describe(plan);
            EXPECT_NE(row.type, "index") << Describe(plan); // a whole index is the whole table too
            EXPECT_LT(row.rows, 1000) << Describe(plan);       // not the 10,000 open client orders
        }
    ArrayOfOrderRows rows;
    ASSERT_TRUE(OrdersQuery::Load(statement, &rows));
    ASSERT_EQ(rows.GetCount(), 20u);
    EXPECT_EQ(rows[0].lines, 5);
    EXPECT_EQ(rows[0].quantity, 10);
    EXPECT_TRUE(rows[0].name.StartsWith("Supplier ")) << rows[0].name;
}
