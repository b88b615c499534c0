#include "orders/OrderItemDlg.h"
#include "tests/support/MoneyLiterals.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrderItemsQuery.h"
#include "orders/OrderItemsSelectDlg.h"
#include "orders/OrderLineEdits.h"
#include "orders/OrdersData.h"
#include "tests/orders/OrdersFixture.h"

#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace
{
// Client 1 with a completed client order 10 and an open one 11; supplier 2 with an open
// purchase order 20 and a completed one 21; the book's ISBN holds an apostrophe.
void ListFixture()
{
    zavtest::ExecSql(
        "INSERT INTO contacts (id, isClient, isSupplier, firstName, lastName, companyName) VALUES"
        " (1, 1, 0, 'Ann', 'Lee', ''), (2, 0, 1, '', '', 'Books SA');"
        "INSERT INTO books (ISBN, title, price, contacts_id, quantity) VALUES ('12''3', 'It''s', 10, 2, 0);"
        "INSERT INTO orders (id, contacts_id, orderStatus) VALUES (10, 1, 1), (11, 1, 0), (20, 2, 0), (21, 2, 1);"
        "INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN, date, quantity, deliveredQuantity, price)"
        " VALUES (100, 11, 20, 2, '12''3', '2026-01-05', 5, 2, 10), (101, 0, 20, 2, '12''3', '2026-01-06', 3, 3, 10),"
        " (102, 11, 0, 2, '12''3', '2026-01-07', 1, 0, 10), (103, 10, 20, 2, '12''3', '2026-01-08', 1, 1, 10),"
        " (104, 0, 21, 2, '12''3', '2026-01-09', 2, 2, 10);"
        "INSERT INTO reserves (id, contacts_id, orders_id, books_ISBN, date, quantity, price) VALUES"
        " (200, 1, 11, '12''3', '2026-02-01', 2, 0), (201, 0, 0, '12''3', '2026-02-02', 1, 4)");
}

std::vector<int> Ids(const OrderItemsListCtrl& list)
{
    std::vector<int> ids;
    for (const auto& line : *list.GetRows())
        ids.push_back(line->id);
    return ids;
}

void Select(OrderItemsListCtrl* list, std::initializer_list<long> rows)
{
    for (long row : rows)
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Types a quantity into the order-line dialog and presses OK.
class TypeQuantity : public wxExpectModalBase<OrderItemDlg, TypeQuantity>
{
public:
    explicit TypeQuantity(const wxString& quantity) : m_quantity(quantity) {}

protected:
    int OnInvoked(OrderItemDlg* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Stock order item");
        dialog->GetTcQty()->ChangeValue(m_quantity);
        Click(dialog, wxID_OK);
        return wxID_OK;
    }

private:
    wxString m_quantity;
};

class OrderListTest : public OrdersFixture
{
protected:
    OrderItemsListCtrl* NewList(int type, int contactId, int orderId, const wxString& isbn,
                                ArrayOfOrderItemRows* draft = nullptr)
    {
        auto* list = new OrderItemsListCtrl(m_frame, 10131, "the lines", wxDefaultPosition, wxSize(600, 300));
        list->contactId = contactId;
        list->orderId = orderId;
        list->isbn = isbn;
        list->SetType(type, draft, nullptr);
        list->GetValues();
        return list;
    }
};
} // namespace

TEST_F(OrderListTest, EachListTypeShowsItsLines)
{
    ListFixture();
    const wxString isbn = "12'3";
    const struct
    {
        int type;
        int contactId;
        int orderId;
        const char* isbn;
        std::vector<int> ids;
    } cases[] = {
        {0, 0, 10, "", {103}}, // a completed order still shows its lines
        {0, 0, 11, "", {100, 102}},
        {0, 0, 0, "12'3", {100, 102, 103}},
        {1, 1, 0, "", {100, 102}}, // open lines of open orders only
        {3, 0, 20, "", {100, 101, 103}},
        {3, 0, 21, "", {104}},
        {7, 2, 0, "", {102}},
        {8, 0, 0, "12'3", {102}},
        {9, 1, 0, "", {200}},
        {10, 0, 0, "12'3", {200, 201}},
    };
    for (const auto& c : cases)
    {
        OrderItemsListCtrl* list = NewList(c.type, c.contactId, c.orderId, wxString::FromUTF8(c.isbn));
        EXPECT_EQ(Ids(*list), c.ids) << "type " << c.type;
        EXPECT_EQ(list->GetItemCount(), static_cast<int>(c.ids.size())) << "type " << c.type;
        list->Destroy();
    }
    EXPECT_EQ(CapturingLog::Get().Entries().size(), 0u) << CapturingLog::Get().Dump();

    // The apostrophe travels escaped in every statement that filters by ISBN.
    OrderItemsQuery::Filter filter;
    filter.isbn = isbn;
    for (int type : {0, 3, 8})
        EXPECT_NE(OrderItemsQuery::Statement(type, filter).Find("books_ISBN = '12\\'3'"), wxNOT_FOUND) << type;
    EXPECT_NE(OrderItemsQuery::ReservesStatement(filter).Find("books_ISBN = '12\\'3'"), wxNOT_FOUND);
}

TEST_F(OrderListTest, CellsShowEachTypesFields)
{
    ListFixture();
    OrderItemsListCtrl* open = NewList(1, 1, 0, "");
    // ISBN, Title, CO n°, Supplier, Qty (still to deliver), Total (the whole line)
    const char* first[] = {"12'3", "It's", "0011", "Books SA (n\u00b0 0002)", "3", "50.00"};
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(open->OnGetItemText(0, column), wxString::FromUTF8(first[column])) << column;
    EXPECT_EQ(open->OnGetItemImage(0), -1);
    EXPECT_EQ(open->OnGetItemText(5, 0), "");

    OrderItemsListCtrl* purchase = NewList(3, 0, 20, "");
    EXPECT_EQ(purchase->OnGetItemText(0, 3), "05-01-2026");
    EXPECT_EQ(purchase->OnGetItemText(0, 4), wxString::FromUTF8("Ann Lee (n\u00b0 0001)"));
    EXPECT_EQ(purchase->OnGetItemText(1, 4), "[stock]");
    const int images[] = {4, 6, 6};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(purchase->OnGetItemImage(row), images[row]) << row;

    OrderItemsListCtrl* held = NewList(10, 0, 0, "12'3");
    EXPECT_EQ(held->OnGetItemText(0, 3), "20.00"); // no price of its own: the catalogue's
    EXPECT_EQ(held->OnGetItemText(1, 1), "[none]");
    EXPECT_EQ(held->OnGetItemText(1, 3), "4.00");
}

TEST_F(OrderListTest, AListWithoutFilterStaysEmpty)
{
    ListFixture();
    OrderItemsListCtrl* pending = NewList(7, 0, 0, "");
    EXPECT_EQ(pending->GetItemCount(), 0);
    EXPECT_TRUE(CapturingLog::Get().ContainsAt(wxLOG_Warning, "Error executing SQL Query : "));

    OrderItemsListCtrl* held = NewList(9, 1, 0, "");
    held->contactId = 0;
    held->GetValues();
    EXPECT_EQ(Ids(*held), std::vector<int>{200}); // kept as it was
}

TEST_F(OrderListTest, TotalsAndSortingSurviveAReload)
{
    ListFixture();
    OrderItemsListCtrl* list = NewList(3, 0, 20, "");
    Money total;
    int quantity = 0;
    list->GetTotal(&total, &quantity);
    EXPECT_EQ(total, 90.00_fr);
    EXPECT_EQ(quantity, 9);

    Select(list, {0, 2});
    wxTEST_DIALOG(list->ShowTotalPrice(), MessageShown("Total price: 60.00 Frs", wxOK));
    Select(list, {});
    list->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    list->SetItemState(2, 0, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(list->ShowTotalPrice(), MessageShown("Total price: 90.00 Frs", wxOK));

    list->Sort(7); // "Total"
    EXPECT_EQ(Ids(*list), (std::vector<int>{103, 101, 100}));
    list->GetValues();
    EXPECT_EQ(Ids(*list), (std::vector<int>{103, 101, 100}));
}

TEST_F(OrderListTest, AFailingLineRollsBackTheWholeDeletion)
{
    ListFixture();
    // Line 106 names a client order that does not exist, so its status cannot be updated.
    Sql("INSERT INTO orders (id, contacts_id, orderStatus) VALUES (12, 1, 0);"
        "INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN, quantity, price) VALUES"
        " (106, 99, 0, 2, '12''3', 1, 10), (107, 12, 0, 2, '12''3', 2, 10)");
    OrderItemsListCtrl* list = NewList(7, 2, 0, "");
    ASSERT_EQ(Ids(*list), (std::vector<int>{102, 106, 107}));

    Select(list, {0, 1, 2});
    wxTEST_DIALOG(list->DeleteRow(true), MessageShown("Delete all these records?", wxOK));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orderdetails WHERE po_id = 0"), "3");
    EXPECT_TRUE(Logged("An error occured during items suppression"));

    list->SetItemState(1, 0, wxLIST_STATE_SELECTED);
    list->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(list->DeleteRow(true), MessageShown("Delete this record?", wxOK));
    EXPECT_TRUE(Logged("Item update proceed successfully"));
    EXPECT_EQ(Ids(*list), (std::vector<int>{102, 106}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orders WHERE id = 12"), "0"); // left without lines
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orders WHERE id = 11"), "1");
}

TEST_F(OrderListTest, DraftLinesAreDeletedFromTheDraftOnly)
{
    OrdersData draft(false);
    for (const char* isbn : {"A", "B", "C"})
    {
        OrderItemRow line;
        line.isbn = isbn;
        draft.lines.Add(line);
    }
    OrderItemsListCtrl* list = NewList(5, 0, 0, "", &draft.lines);
    ASSERT_EQ(list->GetItemCount(), 3);
    Select(list, {0, 2});
    wxTEST_DIALOG(list->DeleteRow(false), MessageShown("Delete all these records?", wxCANCEL));
    EXPECT_EQ(draft.lines.GetCount(), 3u);
    wxTEST_DIALOG(list->DeleteRow(false), MessageShown("Delete all these records?", wxOK));
    ASSERT_EQ(draft.lines.GetCount(), 1u);
    EXPECT_EQ(draft.lines[0].isbn, "B");
    EXPECT_EQ(list->GetItemCount(), 1);
    list->GetValues(); // a draft is never reloaded from the database
    EXPECT_EQ(draft.lines.GetCount(), 1u);
}

TEST_F(OrderListTest, RemovingHeldBooksMayReturnThemToStock)
{
    ListFixture();
    Sql("INSERT INTO reserves (id, contacts_id, books_ISBN, quantity) VALUES (202, 1, '12''3', 3)");
    OrderItemsListCtrl* list = NewList(9, 1, 0, "");
    ASSERT_EQ(Ids(*list), (std::vector<int>{200, 202}));
    Select(list, {0});
    wxTEST_DIALOG(list->DeleteReserveRow(), MessageShown("Delete this record?", wxOK),
                  MessageShown("Quantities changed\nTransfer to stock?", wxYES));
    EXPECT_EQ(Value("SELECT quantity FROM books"), "2");
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(list->DeleteReserveRow(), MessageShown("Delete this record?", wxOK),
                  MessageShown("Quantities changed\nTransfer to stock?", wxNO));
    EXPECT_EQ(Value("SELECT quantity FROM books"), "2");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM reserves WHERE contacts_id = 1"), "0");
}

TEST_F(OrderListTest, ActivatingHeldBooksInThePickerReturnsThem)
{
    ListFixture();
    Sql("INSERT INTO reserves (id, contacts_id, books_ISBN, quantity) VALUES (202, 1, '12''3', 3)");
    OrderItemsSelectDlg picker(m_frame, wxID_ANY, "Select books held", 1, 0, wxString(), 9);
    picker.Show();
    OrderItemsListCtrl* list = picker.GetLcItems();
    Select(list, {0, 1});
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activated.m_itemIndex = 1;
    activated.SetEventObject(list);
    list->ProcessWindowEvent(activated);

    ASSERT_EQ(picker.GetSelection().GetCount(), 2u);
    EXPECT_EQ(picker.GetSelection()[0].id, 200);
    EXPECT_EQ(picker.GetSelection()[0].label, "12'3");
    EXPECT_FLOAT_EQ(picker.GetSelection()[0].number, 2.0f);
    EXPECT_EQ(picker.GetSelection()[1].id, 202);
    EXPECT_FLOAT_EQ(picker.GetSelection()[1].number, 3.0f);
    EXPECT_FALSE(picker.IsShown());
}

TEST_F(OrderListTest, AConsultationListOpensNothing)
{
    ListFixture();
    OrderItemsListCtrl* list = NewList(0, 0, 11, "");
    list->readOnly = true;
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activated.m_itemIndex = 0;
    activated.SetEventObject(list);
    wxTEST_DIALOG(list->ProcessWindowEvent(activated), MessageShown("Order is opened for consultation only", wxOK));
}

TEST_F(OrderListTest, OpeningADraftLineRecomputesItsTotal)
{
    OrdersData draft(true);
    OrderItemRow line;
    line.isbn = "A";
    line.quantity = 1;
    line.price = 2.50_fr;
    line.total = 2.50_fr;
    draft.lines.Add(line);
    OrderItemsListCtrl* list = NewList(6, 0, 0, "", &draft.lines);
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activated.m_itemIndex = 0;
    activated.SetEventObject(list);
    wxTEST_DIALOG(list->ProcessWindowEvent(activated), TypeQuantity("4"));
    EXPECT_EQ(draft.lines[0].quantity, 4);
    EXPECT_EQ(list->OnGetItemText(0, 4), "10.00");
}
