// From the catalogue to a stored client order, as the shop's staff go.
#include "app/GB.h"
#include "catalogue/BooksIds.h"
#include "catalogue/BooksListCtrl.h"
#include "catalogue/BooksPanel.h"
#include "catalogue/ClientSelectDlg.h"
#include "catalogue/ClientsPanel.h"
#include "orders/OrderCommands.h"
#include "orders/OrdersData.h"
#include "orders/OrdersDlg.h"
#include "tests/orders/OrderDialogSupport.h"
#include "tests/orders/OrdersFixture.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

using OrderRoadTest = OrdersFixture;

TEST_F(OrderRoadTest, BooksOrderedOnTheBooksPageBecomeAProceededClientOrder)
{
    ShopFixture();
    Sql("UPDATE books SET title = 'Book one';"
        "INSERT INTO books (ISBN, title, price, contacts_id) VALUES ('B2', 'Book two', 5, 3)");

    BooksPanel* page = new BooksPanel(m_frame, wxID_ANY);
    page->SetPanelType(0);
    page->LoadValues();
    dynamic_cast<wxTextCtrl*>(page->FindWindow(BooksIds::Title))->SetValue("Book");
    Click(page, BooksIds::Search);
    BooksListCtrl* books = page->GetList();
    ASSERT_EQ(books->GetItemCount(), 2);
    for (long row = 0; row < 2; ++row)
        books->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ASSERT_TRUE(books->CanOrder());
    books->Order(false);
    EXPECT_TRUE(Logged("Books added to order"));
    ASSERT_NE(GB::s_clientOrder, nullptr);

    wxTEST_DIALOG(OrderCommands::OpenClientOrder(m_frame), ExpectRun<OrdersDlg>([](OrdersDlg* dlg) {
                      dlg->TransferDataToWindow();
                      EXPECT_EQ(dlg->GetTxLines()->GetLabel(), "2");
                      EXPECT_EQ(dlg->GetTxTot()->GetLabel(), "15.00");
                      Click(dlg, 10149);
                      EXPECT_EQ(dlg->GetTxClient()->GetLabel(), wxString::FromUTF8("Ann Lee (n° 0001)"));
                      dlg->GetTcOdref()->SetValue("shop ref");
                      Click(dlg, 10150);
                      return dlg->GetReturnCode();
                  }),
                  ExpectRun<ClientSelectDlg>([](ClientSelectDlg* picker) {
                      picker->GetPanel()->EndSelect(1);
                      return wxID_CANCEL;
                  }));

    EXPECT_EQ(GB::s_clientOrder, nullptr);
    EXPECT_TRUE(Logged("Order proceed successfully"));
    const std::string id = Value("SELECT id FROM orders WHERE contacts_id = 1 AND id NOT IN (10)");
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', orderStatus, clientOrderRef, date = CURDATE()) FROM orders WHERE id = " + id),
              "0|shop ref|1");
    EXPECT_EQ(zavtest::QueryRows("SELECT CONCAT_WS('|', co_id, po_id, contacts_id, books_ISBN, quantity)"
                                 " FROM orderdetails ORDER BY books_ISBN"),
              (std::vector<std::string>{id + "|0|2|B1|1", id + "|0|3|B2|1"}));
    EXPECT_EQ(Value("SELECT hasOrderPending FROM contacts WHERE id = 1"), "1");
}
