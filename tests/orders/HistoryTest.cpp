#include "orders/DisplayListDlg.h"
#include "tests/support/MoneyLiterals.h"
#include "orders/HistoriesListCtrl.h"
#include "orders/HistoriesQuery.h"
#include "orders/ResearchIds.h"
#include "tests/orders/OrdersFixture.h"

#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Client 1 (Anne Lenoir) and client 4; suppliers 2 (a company only) and 3. Book B1 and a book
// X9 missing from the catalogue. Client order 10 is complete, 11 open; purchase order 20
// complete, 21 open; deliveries 30 and 31 from supplier 2.
void HistoryFixture()
{
    zavtest::ExecSql(
        "INSERT INTO contacts (id, isClient, isSupplier, firstName, lastName, companyName) VALUES"
        " (1, 1, 0, 'Anne', 'Lenoir', ''), (2, 0, 1, '', '', 'Books SA'), (3, 0, 1, '', '', 'Other SA'),"
        " (4, 1, 0, '', 'Roe', 'Roe & Co');"
        "INSERT INTO books (ISBN, title, price) VALUES ('B1', 'First book', 15);"
        "INSERT INTO sales (id, contacts_id, books_ISBN, date, quantity, totalPrice) VALUES"
        " (1, 1, 'B1', '2026-01-10', 3, 45), (2, 1, 'X9', '2026-01-05', 1, 10.5), (3, 0, 'B1', '2026-01-07', 1, 15),"
        " (4, 4, 'B1', '2026-01-08', 2, 30);"
        "INSERT INTO orders (id, contacts_id, orderStatus) VALUES (10, 1, 1), (11, 1, 0), (20, 2, 1), (21, 2, 0);"
        "INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN, date, quantity, deliveredQuantity, price)"
        " VALUES (100, 10, 20, 2, 'B1', '2026-02-01', 3, 3, 15), (101, 11, 21, 2, 'B1', '2026-02-02', 5, 0, 15),"
        " (102, 0, 20, 2, 'X9', '2026-02-03', 2, 2, 4.5);"
        "INSERT INTO deliveries (id, contacts_id, date) VALUES (30, 2, '2026-03-01'), (31, 3, '2026-03-02');"
        "INSERT INTO delivery_has_book (deliveries_id, books_ISBN, quantity, notInvoicedQty) VALUES"
        " (30, 'B1', 2, 1), (30, 'X9', 4, 0), (31, 'B1', 1, 0)");
}

std::vector<std::string> Cells(const HistoriesListCtrl& list)
{
    std::vector<std::string> rows;
    for (long row = 0; row < list.GetItemCount(); ++row)
    {
        wxString line;
        for (int column = 0; column < list.GetColumnCount(); ++column)
            line += (column ? "|" : "") + list.OnGetItemText(row, column);
        rows.push_back(std::string(line.utf8_str()));
    }
    return rows;
}

std::string Label(wxStaticText* text)
{
    return std::string(text->GetLabel().utf8_str());
}
} // namespace

class HistoryTest : public OrdersFixture
{
};

TEST_F(HistoryTest, EachHistoryListsItsRowsWithTheirSums)
{
    HistoryFixture();
    const struct
    {
        const char* what;
        std::function<void(DisplayListDlg&)> fill;
        std::vector<std::string> header;
        std::vector<std::string> rows; // sorted by date
        const char* quantity;
        const char* total;
    } cases[] = {
        {"client sales", [](DisplayListDlg& d) { d.ClientSalesHistory(1); },
         {"Date", "ISBN", "Title", "Qty", "Total"},
         {"05-01-2026|X9||1|10.50", "10-01-2026|B1|First book|3|45.00"}, "4", "55.50"},
        {"client orders (complete only)", [](DisplayListDlg& d) { d.ClientOrdersHistory(1); },
         {"Date", "CO n°", "ISBN", "Title", "Qty", "Total"},
         {"01-02-2026|0010|B1|First book|3|45.00"}, "3", "45.00"},
        {"supplier orders (complete only)", [](DisplayListDlg& d) { d.SupplierOrdersHistory(2); },
         {"Date", "PO n°", "ISBN", "Title", "Qty", "Total"},
         {"01-02-2026|0020|B1|First book|3|45.00", "03-02-2026|0020|X9||2|9.00"}, "5", "54.00"},
        {"supplier deliveries", [](DisplayListDlg& d) { d.SupplierDeliveriesHistory(2); },
         {"Date", "Delivery n°", "ISBN", "Title", "Qty"},
         {"01-03-2026|0030|B1|First book|3", "01-03-2026|0030|X9||4"}, "7", "-"},
        {"book sales", [](DisplayListDlg& d) { d.BookSalesHistory("B1"); },
         {"Date", "Client n°", "Client", "Qty", "Total"},
         {"07-01-2026|0000||1|15.00", "08-01-2026|0004|RoeRoe & Co|2|30.00", "10-01-2026|0001|Anne Lenoir|3|45.00"},
         "6", "90.00"},
        {"book client orders", [](DisplayListDlg& d) { d.BookClientOrdersHistory("B1"); },
         {"Date", "Client n°", "Client", "Qty", "Total"},
         {"01-02-2026|0001|Anne Lenoir|3|45.00"}, "3", "45.00"},
        {"book purchase orders", [](DisplayListDlg& d) { d.BookPurchaseOrdersHistory("B1"); },
         {"Date", "Supplier n°", "Supplier", "Qty", "Total"},
         {"01-02-2026|0002|Books SA|3|45.00"}, "3", "45.00"},
        {"book deliveries", [](DisplayListDlg& d) { d.BookDeliveriesHistory("B1"); },
         {"Date", "Delivery n°", "Supplier n°", "Supplier", "Qty"},
         {"01-03-2026|0030|0002|Books SA|3", "02-03-2026|0031|0003|Other SA|1"}, "4", "-"},
        {"a book never sold", [](DisplayListDlg& d) { d.BookSalesHistory("NEVER"); },
         {"Date", "Client n°", "Client", "Qty", "Total"}, {}, "0", "0.00"},
        // An empty ISBN would list every book's sales.
        {"no ISBN", [](DisplayListDlg& d) { d.BookSalesHistory(""); },
         {"Date", "Client n°", "Client", "Qty", "Total"}, {}, "0", "0.00"},
    };
    for (const auto& c : cases)
    {
        DisplayListDlg dialog(m_frame, wxID_ANY, "history");
        c.fill(dialog);
        auto* list = dynamic_cast<HistoriesListCtrl*>(dialog.FindWindow(ResearchIds::LcHistory));
        ASSERT_NE(list, nullptr) << c.what;
        std::vector<std::string> header;
        for (int column = 0; column < list->GetColumnCount(); ++column)
        {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            list->wxListCtrl::GetColumn(column, item);
            header.push_back(std::string(item.GetText().utf8_str()));
        }
        EXPECT_EQ(header, c.header) << c.what;
        list->Sort(0);
        EXPECT_EQ(Cells(*list), c.rows) << c.what;
        EXPECT_EQ(Label(dialog.GetTxQtyValDdlg()), c.quantity) << c.what;
        EXPECT_EQ(Label(dialog.GetTxTotValDdlg()), c.total) << c.what;
        EXPECT_EQ(Label(dialog.GetTxQtyDdlg()), "Quantity :");
        EXPECT_EQ(Label(dialog.GetTxTotDdlg()), "Total price :");
    }
    EXPECT_FALSE(Logged("Error executing SQL Query")) << CapturingLog::Get().Dump();
}

TEST_F(HistoryTest, SortingIsAscendingAndKeepsItsOrderWhenRepeated)
{
    HistoryFixture();
    auto* list = new HistoriesBookSalesLC(m_frame, ResearchIds::LcHistory);
    int quantity = -1;
    Money total = Money::FromFrancs(-1);
    list->GetValues("B1", &quantity, &total);
    list->Sort(1);
    const std::vector<int> byClient = {0, 1, 4};
    std::vector<int> clients;
    for (const auto& row : list->GetRows())
        clients.push_back(row->contactId);
    EXPECT_EQ(clients, byClient);
    list->Sort(0);
    list->Sort(0);
    EXPECT_EQ(list->OnGetItemText(0, 0), "07-01-2026");
    EXPECT_EQ(list->OnGetItemText(2, 0), "10-01-2026");
    EXPECT_EQ(list->OnGetItemText(3, 0), "");
    EXPECT_EQ(list->OnGetItemText(0, 9), "");
}

TEST_F(HistoryTest, AnIsbnIsWrittenAsAnEscapedLiteral)
{
    HistoriesQuery::Key key;
    key.isbn = "2'07";
    EXPECT_NE(HistoriesQuery::Statement(HistoryKind::BookSales, key).find("sales.books_ISBN = '2\\'07'"),
              wxString::npos);
}

namespace
{
// Checks the shown history dialog's title and rows, then closes it.
class HistoryShown : public wxExpectModalBase<DisplayListDlg, HistoryShown>
{
public:
    HistoryShown(const wxString& title, int rows, const char* quantity) : m_title(title), m_rows(rows), m_quantity(quantity)
    {
        Describe(title);
    }

protected:
    int OnInvoked(DisplayListDlg* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), m_title);
        auto* list = dynamic_cast<wxListCtrl*>(dialog->FindWindow(ResearchIds::LcHistory));
        EXPECT_NE(list, nullptr);
        EXPECT_EQ(list ? list->GetItemCount() : -1, m_rows) << m_title;
        EXPECT_EQ(Label(dialog->GetTxQtyValDdlg()), m_quantity) << m_title;
        return wxID_CANCEL;
    }

private:
    wxString m_title;
    int m_rows;
    const char* m_quantity;
};
} // namespace

TEST_F(HistoryTest, CallersGetTheDialogTitledForTheirHistory)
{
    HistoryFixture();
    wxTEST_DIALOG(DisplayListDlg::ShowHistory(m_frame, HistoryKind::SupplierDeliveries, 2),
                  HistoryShown(wxString::FromUTF8("Deliveries history of supplier n° 0002"), 2, "7"));
    wxTEST_DIALOG(DisplayListDlg::ShowHistory(m_frame, HistoryKind::BookClientOrders, 0, "B1"),
                  HistoryShown("Client orders history of book B1", 1, "3"));
    // The purchase orders of a delivery count what they ordered, delivered lines included:
    // order 20, wholly delivered, holds 5 books and order 21 another 5.
    Sql("INSERT INTO delivery_has_order (deliveries_id, orders_id) VALUES (30, 20), (30, 21)");
    wxTEST_DIALOG(DisplayListDlg::ShowDeliveryOrders(m_frame, 30),
                  HistoryShown("Orders treated in delivery 0030", 2, "10"));
}
