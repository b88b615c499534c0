// The order dialog with the database server silent (frozen with SIGSTOP) as it reads its lines
// again: what is decided on the lines waits until they are read. The test's database lives on
// a server of its own, so that freezing it holds no other test program.
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrdersDlg.h"
#include "tests/orders/OrdersFixture.h"
#include "tests/support/FrozenServer.h"

#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <string>

namespace
{
class UnreadOrderTest : public zavtest::FrozenServerFixture<OrdersFixture>
{
protected:
    static void SetUpTestSuite() { Start("unread-order-server"); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrozenServerFixture::SetUp());
        ShopFixture();
    }

    static bool Told(const wxString& text) { return CapturingLog::Get().Contains(text); }
    static wxString Log() { return CapturingLog::Get().Dump(); }
};
} // namespace

// Remove book takes the order's last line, and the server falls silent as the list is read
// again. Close, "Save changes?" Yes, while it is still silent: refused, naming the lines, and
// nothing is saved. Once it answers, the lines are read again: none are left, so the order goes,
// as an order emptied in its dialog does, rather than stay stored without lines.
TEST_F(UnreadOrderTest, AnOrderWhoseLinesCouldNotBeReadAgainIsDecidedOnOnlyOnceTheyAre)
{
    Sql("INSERT INTO orderdetails (co_id, po_id, contacts_id, books_ISBN, date, quantity, price)"
        " VALUES (10, 0, 2, 'B1', '2026-01-05', 2, 10)");
    zavtest::FreezingRelay relay;
    ASSERT_TRUE(relay.Started());
    OrdersDlg dialog(m_frame, wxID_ANY, "Client order 0010", nullptr, 10, OrdersDlg::StoredClientOrder, false);
    ASSERT_EQ(dialog.GetTxLines()->GetLabel(), "1");
    dialog.GetTcNote()->SetValue("gift wrap");
    dialog.GetLcItems()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);

    // The list's lines are the only statement that names the line's supplier so.
    relay.FreezeAt([](const std::string& text) { return text.find("AS supplier") != std::string::npos; });
    wxTEST_DIALOG(Click(&dialog, 10133), MessageShown("Delete this record?", wxOK),
                  MessageShown("Lines already ordered to supplier will be for stock\nContinue?", wxOK));
    relay.Thaw();
    ASSERT_TRUE(relay.Froze());
    ASSERT_EQ(Value("SELECT COUNT(*) FROM orderdetails"), "0");
    ASSERT_EQ(dialog.GetTxLines()->GetLabel(), "not known") << Log();

    CapturingLog::Get().Clear();
    Frozen([&] { wxTEST_DIALOG(Click(&dialog, wxID_CANCEL), MessageShown("Save changes?", wxYES)); });
    EXPECT_TRUE(Told("The order was not saved: the order's lines could not be read")) << Log();
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    EXPECT_EQ(Value("SELECT note FROM orders WHERE id = 10"), "");

    CapturingLog::Get().Clear();
    wxTEST_DIALOG(Click(&dialog, wxID_CANCEL), MessageShown("Save changes?", wxYES));
    EXPECT_TRUE(Told(wxString::FromUTF8("Client order n\u00b0 0010 had no lines left: it was deleted."))) << Log();
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orders WHERE id = 10"), "0");
}
