#include "app/GB.h"
#include "app/MainCommands.h"
#include "data/ConnectionSource.h"
#include "common/DateSelectDlg.h"
#include "common/ParamDlg.h"
#include "orders/OrderCommands.h"
#include "orders/OrdersData.h"
#include "orders/OrdersDlg.h"
#include "tests/orders/OrderDialogSupport.h"
#include "tests/orders/OrdersFixture.h"
#include "tests/support/LostCommits.h"

#include <wx/cmndata.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
class OrderCommandsTest : public OrdersFixture
{
protected:
    void SetUp() override
    {
        OrdersFixture::SetUp();
        ShopFixture();
    }

    void TearDown() override
    {
        GB::s_clientOrder.reset();
        GB::s_todayReorder.reset();
        GB::s_dateReorder.reset();
        OrdersFixture::TearDown();
    }

    static std::unique_ptr<OrdersData> DraftOfOneLine(bool stock)
    {
        auto draft = std::make_unique<OrdersData>(stock);
        OrderItemRow line;
        EXPECT_TRUE(line.LoadBookData("B1", nullptr).IsRead());
        draft->lines.Add(line);
        return draft;
    }
};

void PressEscape(wxWindow* dialog)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(dialog);
    dialog->ProcessWindowEvent(key);
}
// What the window manager's close box sends.
void CloseBox(wxWindow* dialog)
{
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
    close.SetEventObject(dialog);
    close.SetCanVeto(true);
    dialog->ProcessWindowEvent(close);
}
} // namespace

TEST_F(OrderCommandsTest, OnlyTheDeleteButtonDropsAClientOrderDraft)
{
    struct Case
    {
        const char* how;
        std::function<void(OrdersDlg*)> leave;
        bool kept;
    };
    const Case cases[] = {
        {"Delete", [](OrdersDlg* dlg) { Click(dlg, wxID_CANCEL); }, false},
        {"Save for later", [](OrdersDlg* dlg) { Click(dlg, wxID_OK); }, true},
        {"Escape", PressEscape, true},
        {"close box", CloseBox, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        GB::s_clientOrder = DraftOfOneLine(false);
        wxTEST_DIALOG(OrderCommands::OpenClientOrder(m_frame), ExpectRun<OrdersDlg>([&c](OrdersDlg* dlg) {
                          EXPECT_EQ(dlg->GetTitle(), "Client order");
                          // Shown as its modal run would: the close box needs a shown window.
                          dlg->Show();
                          dlg->GetTcNote()->ChangeValue("typed");
                          c.leave(dlg);
                          return dlg->GetReturnCode();
                      }));
        ASSERT_EQ(GB::s_clientOrder != nullptr, c.kept);
        if (c.kept)
        {
            EXPECT_EQ(GB::s_clientOrder->note, "typed");
            EXPECT_EQ(GB::s_clientOrder->lines.GetCount(), 1u);
        }
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orderdetails"), "0");
}

TEST_F(OrderCommandsTest, ReordersReloadOnlyWhenAsked)
{
    Sql("INSERT INTO sales (books_ISBN, date, quantity, totalPrice) VALUES ('B1', CURDATE(), 3, 30),"
        " ('B1', CURDATE(), 1, 10), ('B1', '2026-01-02', 2, 20)");
    GB::s_todayReorder = DraftOfOneLine(true);
    GB::s_todayReorder->note = "kept note";
    const auto leaveKept = ExpectClosed<OrdersDlg>(wxID_OK);

    wxTEST_DIALOG(OrderCommands::OpenTodayReorder(m_frame), wxExpectModal<wxMessageDialog>(wxNO), leaveKept);
    EXPECT_EQ(GB::s_todayReorder->lines.GetCount(), 1u);

    wxTEST_DIALOG(OrderCommands::OpenTodayReorder(m_frame), wxExpectModal<wxMessageDialog>(wxYES), leaveKept);
    ASSERT_EQ(GB::s_todayReorder->lines.GetCount(), 2u);
    EXPECT_EQ(GB::s_todayReorder->lines.Item(0).quantity + GB::s_todayReorder->lines.Item(1).quantity, 4);
    EXPECT_EQ(GB::s_todayReorder->note, "kept note");

    // By date: a reload whose date choice is cancelled keeps the draft and opens nothing.
    GB::s_dateReorder = DraftOfOneLine(true);
    const OrdersData* previous = GB::s_dateReorder.get();
    wxTEST_DIALOG(OrderCommands::OpenDateReorder(m_frame), wxExpectModal<wxMessageDialog>(wxYES),
                  ExpectClosed<DateSelectDlg>(wxID_CANCEL));
    EXPECT_EQ(GB::s_dateReorder.get(), previous);

    wxTEST_DIALOG(OrderCommands::OpenDateReorder(m_frame), wxExpectModal<wxMessageDialog>(wxYES),
                  ExpectRun<DateSelectDlg>([](DateSelectDlg*) { return wxID_OK; }), ExpectClosed<OrdersDlg>(wxID_CANCEL));
    EXPECT_EQ(GB::s_dateReorder, nullptr);
}

TEST_F(OrderCommandsTest, ParameterEditorsOpenWithTheirTitleAndSize)
{
    struct Case
    {
        int id;
        const char* title;
        wxSize minSize;
    };
    const Case cases[] = {
        {ID_MF_PARAM_PUBLISHERS, "Publishers", wxSize(400, 300)},
        {ID_MF_PARAM_VAT_RATES, "Vatrates", wxSize(100, 100)},
        {ID_MF_PARAM_ORDER_TREATMENT_CLT, "Ordertreatments", wxSize(250, 200)},
    };
    for (const Case& c : cases)
    {
        wxTEST_DIALOG(OrderCommands::OpenParameters(m_frame, c.id), ExpectRun<ParamDlg>([&c](ParamDlg* editor) {
                          EXPECT_EQ(editor->GetTitle(), c.title);
                          const wxSize least = editor->GetSizer()->GetMinSize();
                          EXPECT_GE(least.x, c.minSize.x) << c.title;
                          EXPECT_GE(least.y, c.minSize.y) << c.title;
                          return wxID_CANCEL;
                      }));
    }
}

TEST_F(OrderCommandsTest, TheIntegrityCheckRepairsStatusesAndFlags)
{
    // Order 10 is marked complete with a line still open, order 20 open with all delivered;
    // both contacts' pending flags say the opposite of their orders.
    Sql("UPDATE orders SET orderStatus = 1 WHERE id = 10;"
        "UPDATE contacts SET hasOrderPending = 0 WHERE id = 1;"
        "UPDATE contacts SET hasOrderPending = 1 WHERE id = 2;"
        "INSERT INTO orderdetails (co_id, po_id, contacts_id, books_ISBN, quantity, deliveredQuantity, price)"
        " VALUES (10, 0, 2, 'B1', 2, 0, 10), (0, 20, 2, 'B1', 3, 3, 10)");
    const char* const state = "SELECT GROUP_CONCAT(x ORDER BY x) FROM (SELECT CONCAT('o', id, '=', orderStatus) x"
                              " FROM orders UNION SELECT CONCAT('c', id, '=', hasOrderPending) FROM contacts"
                              " WHERE id IN (1, 2)) t";
    const std::string before = Value(state);

    wxTEST_DIALOG(OrderCommands::CheckIntegrity(m_frame), wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_EQ(Value(state), before);

    wxTEST_DIALOG(OrderCommands::CheckIntegrity(m_frame), wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_EQ(Value(state), "c1=1,c2=0,o10=0,o20=1");
    EXPECT_TRUE(Logged("Integrity checked"));
}

TEST_F(OrderCommandsTest, TheIntegrityCheckReportsWhatItCouldNotDo)
{
    const std::string refuseOrder20 =
        "CREATE TRIGGER refuse BEFORE UPDATE ON orders FOR EACH ROW"
        " IF NEW.id = 20 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF";
    const struct
    {
        const char* what;
        std::string breakIt;
        const char* mendIt;
        const char* report;
    } cases[] = {
        {"one order refused", refuseOrder20, "DROP TRIGGER refuse",
         "Integrity checked: 1 of 2 orders could not be updated"},
        {"orders unreadable", "RENAME TABLE orders TO orders_away", "RENAME TABLE orders_away TO orders",
         "Integrity check failed: the orders could not be read"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CapturingLog::Get().Clear();
        Sql(c.breakIt);
        wxTEST_DIALOG(OrderCommands::CheckIntegrity(m_frame), wxExpectModal<wxMessageDialog>(wxYES));
        Sql(c.mendIt);
        // A warning, not the message of a check that went well.
        EXPECT_TRUE(CapturingLog::Get().ContainsAt(wxLOG_Warning, c.report)) << CapturingLog::Get().Dump();
    }
    // The order that could be updated was, in spite of the other: without open lines it is complete.
    Sql("UPDATE orders SET orderStatus = 0");
    Sql(refuseOrder20);
    wxTEST_DIALOG(OrderCommands::CheckIntegrity(m_frame), wxExpectModal<wxMessageDialog>(wxYES));
    Sql("DROP TRIGGER refuse");
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(orderStatus ORDER BY id) FROM orders"), "1,0");
}

// The check's answer lost on the way: the user reads what the server says of it, never that
// it failed when it was stored.
TEST_F(OrderCommandsTest, AnIntegrityCheckWhoseAnswerWasLostIsToldAsTheServerSaysItWent)
{
    const struct
    {
        zavtest::CommitLoss loss;
        const char* told;
        const char* report;
        wxLogLevel level;
        const char* status; // of order 10, complete before the check with a line still open
    } cases[] = {
        {zavtest::CommitLoss::AnswerLost, "The integrity check was stored; the server's answer was lost on the way",
         "Integrity checked", wxLOG_Message, "0"},
        {zavtest::CommitLoss::HeldBack,
         "The server's answer was lost on the way, and the server says the integrity check was not stored: it can "
         "be tried again.",
         "Integrity check failed: the changes could not be saved", wxLOG_Warning, "1"},
        {zavtest::CommitLoss::AnswerLostServerDown,
         "The database server did not confirm the integrity check and cannot be asked now: it may have been stored.",
         "Integrity check not confirmed: the changes may have been saved", wxLOG_Warning, "0"},
    };
    zavtest::LostCommits lost;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(zavtest::Describe(c.loss));
        Sql("UPDATE orders SET orderStatus = 1 WHERE id = 10; DELETE FROM orderdetails;"
            "INSERT INTO orderdetails (co_id, po_id, contacts_id, books_ISBN, quantity, deliveredQuantity, price)"
            " VALUES (10, 0, 2, 'B1', 2, 0, 10)");
        CapturingLog::Get().Clear();
        lost.Arm(c.loss);
        wxTEST_DIALOG(OrderCommands::CheckIntegrity(m_frame), wxExpectModal<wxMessageDialog>(wxYES));
        lost.Heal();
        const wxString log = CapturingLog::Get().Dump();
        EXPECT_TRUE(log.Contains(c.told)) << log;
        EXPECT_TRUE(CapturingLog::Get().ContainsAt(c.level, c.report)) << log;
        EXPECT_EQ(Value("SELECT orderStatus FROM orders WHERE id = 10"), c.status);
    }
    ConnectionSource::SetParameters(zavtest::TestParameters());
}

TEST_F(OrderCommandsTest, PageSetupKeepsWhatTheDialogHoldsOnItsOwnGroupHoweverItEnds)
{
    struct Case
    {
        int id;
        std::unique_ptr<wxPrintData>& printData;
        std::unique_ptr<wxPageSetupDialogData>& pageSetup;
    };
    const Case cases[] = {
        {ID_MF_PAGE_SETUP, GB::s_printData, GB::s_pageSetupData},
        {ID_MF_LABEL_PAGE_SETUP, GB::s_labelPrintData, GB::s_labelPageSetupData},
        {ID_MF_TRANS_PAGE_SETUP, GB::s_transPrintData, GB::s_transPageSetupData},
    };
    // The groups are the program's own: they are given back as they were.
    std::vector<std::pair<std::unique_ptr<wxPrintData>, std::unique_ptr<wxPageSetupDialogData>>> saved;
    for (const Case& each : cases)
        saved.emplace_back(std::move(each.printData), std::move(each.pageSetup));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        for (const Case& each : cases)
        {
            each.printData = std::make_unique<wxPrintData>();
            each.pageSetup = std::make_unique<wxPageSetupDialogData>();
        }
        wxTEST_DIALOG(OrderCommands::PageSetup(m_frame, c.id),
                      ExpectRun<wxPageSetupDialogBase>([](wxPageSetupDialogBase* dialog) {
                          dialog->GetPageSetupDialogData().GetPrintData().SetOrientation(wxLANDSCAPE);
                          dialog->GetPageSetupDialogData().SetMarginTopLeft(wxPoint(7, 9));
                          return wxID_CANCEL;
                      }));
        for (const Case& each : cases)
        {
            const bool changed = each.id == c.id;
            EXPECT_EQ(each.printData->GetOrientation() == wxLANDSCAPE, changed) << each.id;
            EXPECT_EQ(each.pageSetup->GetMarginTopLeft() == wxPoint(7, 9), changed) << each.id;
        }
    }
    for (std::size_t group = 0; group < saved.size(); ++group)
    {
        cases[group].printData = std::move(saved[group].first);
        cases[group].pageSetup = std::move(saved[group].second);
    }
}
