// An order proceeded while its COMMIT, or the server's answer to it, is lost on the way.
#include "common/BookIsbnEntryDlg.h"
#include "common/HeldTries.h"
#include "data/UnitOfWork.h"
#include "orders/OrderItemDlg.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrderLineEdits.h"
#include "orders/OrdersData.h"
#include "orders/OrdersDlg.h"
#include "tests/orders/OrdersFixture.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/LostCommits.h"
#include "tests/support/TempFolder.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{
using zavtest::CommitLoss;
using Rows = std::vector<std::string>;

class LostProceedTest : public OrdersFixture
{
protected:
    void SetUp() override
    {
        OrdersFixture::SetUp();
        m_lost = std::make_unique<zavtest::LostCommits>();
    }

    void TearDown() override
    {
        OrdersFixture::TearDown();
        m_lost.reset();
    }

    std::unique_ptr<zavtest::LostCommits> m_lost;
};

const char kStoredDespiteLoss[] = "The order was stored; the server's answer was lost on the way";
const char kMayBeStored[] = "The database server did not confirm the order: it may have been stored.";
const char kNotStored[] = "the server says the order was not stored: it can be tried again.";
const char kStored[] = "Order proceed successfully";
const char kNoSupplier[] = "No supplier for ISBN 'B0'\nThis item won't be ordered\nContinue?";
} // namespace

// The user presses Proceed again as long as the dialog stays open: the lines are ordered
// once, the user reads whether they were, and the dialog ends as after a confirmed store,
// keeping only the line no supplier could take.
TEST_F(LostProceedTest, AProceedWhoseAnswerWasLostOrdersTheLinesOnce)
{
    struct Case
    {
        CommitLoss loss;
        bool stock;
        std::vector<const char*> isbns;
        const char* firstTold;
        const char* repeatTold; // none when the first try ended the dialog
        Rows lines;             // co|po|supplier|qty|delivered; "new" is the new order
        int endCode;
    };
    const Case cases[] = {
        {CommitLoss::AnswerLost, false, {"B1", "B2"}, kStoredDespiteLoss, nullptr,
         {"new|0|2|1|0", "new|0|3|1|0"}, wxID_CANCEL},
        {CommitLoss::AnswerLostServerDown, false, {"B1", "B2"}, kMayBeStored, kStoredDespiteLoss,
         {"new|0|2|1|0", "new|0|3|1|0"}, wxID_CANCEL},
        {CommitLoss::HeldBack, false, {"B1", "B2"}, kNotStored, kStored, {"new|0|2|1|0", "new|0|3|1|0"}, wxID_CANCEL},
        {CommitLoss::AnswerLost, true, {"B1", "B2"}, kStoredDespiteLoss, nullptr, {"0|0|2|1|0", "0|0|3|1|0"},
         wxID_CANCEL},
        {CommitLoss::AnswerLostServerDown, true, {"B1", "B2"}, kMayBeStored, kStoredDespiteLoss,
         {"0|0|2|1|0", "0|0|3|1|0"}, wxID_CANCEL},
        {CommitLoss::HeldBack, true, {"B1", "B2"}, kNotStored, kStored, {"0|0|2|1|0", "0|0|3|1|0"}, wxID_CANCEL},
        // The repeat learns what the earlier try stored from the draft, not from its own run.
        {CommitLoss::AnswerLostServerDown, false, {"B1", "B0", "B2"}, kMayBeStored, kStoredDespiteLoss,
         {"new|0|2|1|0", "new|0|3|1|0"}, wxID_OK},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(zavtest::Describe(c.loss)) + (c.stock ? ", stock order" : ", client order") +
                     (c.isbns.size() == 3 ? ", a line without supplier" : ""));
        zavtest::ClearAllTables();
        ShopFixture();
        Sql("INSERT INTO books (ISBN, title, price, contacts_id) VALUES ('B2', 'Second', 5.5, 3), ('B0', 'Orphan', 8, 0)");
        CapturingLog::Get().Clear();
        OrdersData draft(c.stock);
        draft.clientId = c.stock ? 0 : 1;
        for (const char* isbn : c.isbns)
        {
            OrderItemRow line;
            EXPECT_TRUE(line.LoadBookData(isbn, nullptr).IsRead()) << isbn;
            draft.lines.Add(line);
        }
        OrdersDlg dialog(m_frame, wxID_ANY, "Order", &draft, 0, c.stock ? OrdersDlg::StockDraft : OrdersDlg::ClientDraft,
                         false);
        // A draft held since a Proceed that was not confirmed need not be asked about again.
        bool first = true;
        const auto proceed = [&] {
            if (c.isbns.size() == 3 && first)
            {
                wxTEST_DIALOG(Click(&dialog, 10150), MessageShown(kNoSupplier, wxYES));
            }
            else if (c.isbns.size() == 3)
            {
                wxTEST_DIALOG(Click(&dialog, 10150), MessageShown(kNoSupplier, wxYES).Optional());
            }
            else
                Click(&dialog, 10150);
        };
        m_lost->Arm(c.loss);

        proceed();
        first = false;
        EXPECT_TRUE(Logged(c.firstTold)) << CapturingLog::Get().Dump();
        EXPECT_FALSE(Logged(kStored)) << CapturingLog::Get().Dump();
        if (c.repeatTold != nullptr)
        {
            EXPECT_EQ(dialog.GetReturnCode(), 0) << "the dialog stays for the repeat";
            EXPECT_EQ(draft.lines.GetCount(), c.isbns.size());
            if (c.loss == CommitLoss::AnswerLostServerDown)
            {
                // Pressed again while the server still cannot tell: told again, still held.
                EXPECT_TRUE(Logged(HoldNote())) << CapturingLog::Get().Dump();
                CapturingLog::Get().Clear();
                proceed();
                EXPECT_TRUE(Logged(kMayBeStored)) << CapturingLog::Get().Dump();
                EXPECT_TRUE(Logged(HoldNote())) << CapturingLog::Get().Dump();
            }
            m_lost->Heal();
            if (c.loss == CommitLoss::AnswerLostServerDown)
            {
                // The draft stays as it was tried: its lines and header are locked, and a line
                // added anyway through the dialog is refused.
                dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
                for (wxWindow* locked : {dialog.FindWindow(10132), static_cast<wxWindow*>(dialog.GetLcItems()),
                                         static_cast<wxWindow*>(dialog.GetTcNote())})
                {
                    EXPECT_FALSE(locked->IsEnabled()) << locked->GetId();
                }
                EXPECT_TRUE(dialog.GetBtOrder()->IsEnabled());
                wxTEST_DIALOG(Click(&dialog, 10132),
                              ExpectRun<BookIsbnEntryDlg>([](BookIsbnEntryDlg* entry) {
                                  entry->GetTcIsbn()->ChangeValue("B2");
                                  entry->TransferDataFromWindow();
                                  return wxID_OK;
                              }).Optional(),
                              ExpectRun<OrderItemDlg>([](OrderItemDlg*) { return wxID_OK; }).Optional());
                EXPECT_EQ(draft.lines.GetCount(), c.isbns.size());
            }
            CapturingLog::Get().Clear();
            proceed();
            EXPECT_TRUE(Logged(c.repeatTold)) << CapturingLog::Get().Dump();
        }

        EXPECT_EQ(dialog.GetReturnCode(), c.endCode);
        EXPECT_EQ(draft.lines.GetCount(), c.endCode == wxID_OK ? 1u : 0u);
        if (!draft.lines.IsEmpty())
        {
            EXPECT_EQ(draft.lines.Item(0).isbn, "B0");
        }
        EXPECT_EQ(Value("SELECT COUNT(*) FROM orders"), c.stock ? "2" : "3");
        Rows expected;
        for (std::string line : c.lines)
            expected.push_back(line.compare(0, 3, "new") == 0 ? Value("SELECT MAX(id) FROM orders") + line.substr(3)
                                                               : line);
        EXPECT_EQ(Lines(), expected);
    }
}

// Delete on a draft whose Proceed the server did not confirm asks first: No keeps the draft,
// Yes drops it as Delete does, and what was tried is looked for once the server answers.
TEST_F(LostProceedTest, DeleteOnAHeldDraftAsksAndWhatWasTriedIsLookedFor)
{
    zavtest::ClearAllTables();
    ShopFixture();
    const zavtest::TempFolder folder("zav-held");
    HeldTries::SetPlace(folder.Path(), "127.0.0.1:1", "shop");
    OrdersData draft(true);
    OrderItemRow line;
    ASSERT_TRUE(line.LoadBookData("B1", nullptr).IsRead());
    draft.lines.Add(line);
    OrdersDlg dialog(m_frame, wxID_ANY, "Order", &draft, 0, OrdersDlg::StockDraft, false);
    m_lost->Arm(CommitLoss::HeldBackServerDown);
    Click(&dialog, 10150);
    ASSERT_TRUE(dialog.IsHeld()) << CapturingLog::Get().Dump();

    wxTEST_DIALOG(Click(&dialog, wxID_CANCEL), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_EQ(dialog.GetReturnCode(), 0) << "No keeps the draft";
    wxTEST_DIALOG(Click(&dialog, wxID_CANCEL), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);

    m_lost->Heal();
    CapturingLog::Get().Clear();
    HeldTries::LookForLeft();
    EXPECT_TRUE(Logged("The stock order of 1 line of ")) << CapturingLog::Get().Dump();
    EXPECT_TRUE(Logged(" was not stored: it can be proceeded again.")) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orderdetails"), "0");
    HeldTries::SetPlace(wxString(), wxString(), wxString());
}

// A stored order's edit saved on closing while its COMMIT, or the answer to it, is lost: the
// dialog stays open until the edit is known stored, holding it while the server cannot tell,
// and closing it again stores the edit once.
TEST_F(LostProceedTest, AStoredOrdersEditIsKeptUntilItIsKnownStored)
{
    struct Case
    {
        CommitLoss loss;
        const char* firstTold;
        bool repeated;
        bool held;
    };
    const Case cases[] = {
        {CommitLoss::AnswerLost, kStoredDespiteLoss, false, false},
        {CommitLoss::AnswerLostServerDown, kMayBeStored, true, true},
        {CommitLoss::HeldBack, kNotStored, true, false},
    };
    ShopFixture();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(zavtest::Describe(c.loss));
        Sql("UPDATE orders SET note = 'old note' WHERE id = 10; DELETE FROM orderdetails;"
            "INSERT INTO orderdetails (co_id, po_id, contacts_id, books_ISBN, date, quantity, price)"
            " VALUES (10, 0, 2, 'B1', '2026-01-05', 2, 10)");
        CapturingLog::Get().Clear();
        OrdersDlg dialog(m_frame, wxID_ANY, "Client order 0010", nullptr, 10, OrdersDlg::StoredClientOrder, false);
        dialog.GetTcNote()->SetValue("new note");
        m_lost->Arm(c.loss);
        wxTEST_DIALOG(Click(&dialog, wxID_CANCEL), MessageShown("Save changes?", wxYES));
        EXPECT_TRUE(Logged(c.firstTold)) << CapturingLog::Get().Dump();
        EXPECT_EQ(dialog.GetReturnCode() == wxID_CANCEL, !c.repeated);
        if (c.repeated)
        {
            EXPECT_EQ(dialog.IsHeld(), c.held);
            dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
            EXPECT_EQ(dialog.GetTcNote()->IsEnabled(), !c.held);
            EXPECT_EQ(dialog.GetTcNote()->GetValue(), "new note");
            m_lost->Heal();
            CapturingLog::Get().Clear();
            wxTEST_DIALOG(Click(&dialog, wxID_CANCEL), MessageShown("Save changes?", wxYES));
            EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
            EXPECT_EQ(Logged(kStoredDespiteLoss), c.held) << CapturingLog::Get().Dump();
        }
        EXPECT_EQ(Value("SELECT note FROM orders WHERE id = 10"), "new note");
    }
}

// An order line deleted while the COMMIT's answer is lost: the deletion the server stored is
// told as done, never as an error; one the server never got is told as not done.
TEST_F(LostProceedTest, ALineDeletedWhoseAnswerWasLostIsToldAsItWent)
{
    ShopFixture();
    const struct
    {
        CommitLoss loss;
        bool deleted;
        const char* told;
        const char* lines;
    } cases[] = {
        {CommitLoss::AnswerLost, true, "The deletion of the order line was stored; the server's answer was lost on the way", "0"},
        {CommitLoss::HeldBack, false, "An error occured during items suppression", "1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(zavtest::Describe(c.loss));
        Sql("DELETE FROM orderdetails;"
            "INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN, quantity, price)"
            " VALUES (30, 0, 0, 2, 'B1', 2, 10)");
        OrderItemRow line;
        {
            ZAVTables tables;
            ASSERT_TRUE(tables.GetOrderDetail(30, &line));
        }
        CapturingLog::Get().Clear();
        m_lost->Arm(c.loss);
        EXPECT_EQ(OrderLineEdits::DeleteLines(OrderListType::SupplierPending, {line}, false), c.deleted);
        wxLog::FlushActive();
        EXPECT_TRUE(Logged(c.told)) << CapturingLog::Get().Dump();
        if (c.deleted)
        {
            EXPECT_FALSE(Logged("An error occured")) << CapturingLog::Get().Dump();
        }
        EXPECT_FALSE(Logged("Lost connection")) << CapturingLog::Get().Dump();
        EXPECT_EQ(Value("SELECT COUNT(*) FROM orderdetails"), c.lines);
    }
}

// A stored order another station deleted while its dialog was open: saving its changes, tried
// again as they were once the server tells that a first try was not stored, and deleting it
// once emptied in the dialog, say so once and store nothing; the dialog keeps what was typed,
// and Close then leaves. Changes stored before it went, the answer lost, are told stored.
TEST_F(LostProceedTest, AnOrderDeletedAtAnotherStationIsToldOnceAndCloseThenLeaves)
{
    enum class First
    {
        None,
        CommitLost, // held back, the server down until the repeat
        AnswerLost  // stored, the answer lost and the server down until the repeat
    };
    const struct
    {
        const char* what;
        bool emptied;
        First first;
    } cases[] = {
        {"changes saved", false, First::None},
        {"emptied in the dialog", true, First::None},
        // The held try is repeated as it was, its lines not read again: the header's own write
        // meets no row.
        {"changes saved again, the first COMMIT lost", false, First::CommitLost},
        {"changes stored, the answer lost", false, First::AnswerLost},
    };
    ShopFixture();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Sql("DELETE FROM orderdetails; DELETE FROM orders WHERE id = 10;"
            "INSERT INTO orders (id, contacts_id, orderStatus, note) VALUES (10, 1, 0, 'old note');"
            "INSERT INTO orderdetails (co_id, po_id, contacts_id, books_ISBN, date, quantity, price)"
            " VALUES (10, 0, 2, 'B1', '2026-01-05', 2, 10)");
        OrdersDlg dialog(m_frame, wxID_ANY, "Client order 0010", nullptr, 10, OrdersDlg::StoredClientOrder, false);
        if (c.emptied)
        {
            dialog.GetLcItems()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            wxTEST_DIALOG(Click(&dialog, 10133), MessageShown("Delete this record?", wxOK),
                          MessageShown("Lines already ordered to supplier will be for stock\nContinue?", wxOK));
            ASSERT_EQ(dialog.GetTxLines()->GetLabel(), "0") << CapturingLog::Get().Dump();
        }
        dialog.GetTcNote()->SetValue("new note");
        if (c.first != First::None)
        {
            const int lost = m_lost->Relay().AnswersLost();
            const int heldBack = m_lost->Relay().CommitsHeldBack();
            m_lost->Arm(c.first == First::CommitLost ? CommitLoss::HeldBackServerDown : CommitLoss::AnswerLostServerDown);
            wxTEST_DIALOG(Click(&dialog, wxID_CANCEL), MessageShown("Save changes?", wxYES));
            ASSERT_TRUE(dialog.IsHeld()) << CapturingLog::Get().Dump();
            // The first try's COMMIT reached the server, or never did.
            EXPECT_EQ(m_lost->Relay().AnswersLost() - lost, c.first == First::AnswerLost ? 1 : 0);
            EXPECT_EQ(m_lost->Relay().CommitsHeldBack() - heldBack, c.first == First::CommitLost ? 1 : 0);
            EXPECT_EQ(Value("SELECT note FROM orders WHERE id = 10"),
                      c.first == First::AnswerLost ? "new note" : "old note");
            m_lost->Heal();
        }
        Sql("DELETE FROM orderdetails WHERE co_id = 10; DELETE FROM orders WHERE id = 10");
        CapturingLog::Get().Clear();
        wxTEST_DIALOG(Click(&dialog, wxID_CANCEL), MessageShown("Save changes?", wxYES));
        m_lost->Relay().LoseNextCommitAnswers(0);
        const wxString log = CapturingLog::Get().Dump();
        const wxString told = wxString::FromUTF8("Client order n\u00b0 0010 was deleted at another station: your "
                                                 "changes were not saved");
        EXPECT_EQ(Value("SELECT COUNT(*) FROM orders WHERE id = 10"), "0");
        if (c.first == First::AnswerLost)
        {
            // Stored before the order went: the repeat finds it so, and the dialog ends.
            EXPECT_TRUE(Logged(kStoredDespiteLoss)) << log;
            EXPECT_FALSE(log.Contains(told)) << log;
            EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
            continue;
        }
        EXPECT_TRUE(log.Contains(told)) << log;
        EXPECT_EQ(log.find(told), log.rfind(told)) << "told once: " << log;
        EXPECT_FALSE(log.Contains("was stored") || log.Contains("Record can't be loaded")) << log;
        EXPECT_EQ(dialog.GetReturnCode(), 0) << "the dialog keeps what was typed";
        EXPECT_EQ(dialog.GetTcNote()->GetValue(), "new note");

        // Nothing is left to save it to: Close leaves, without asking again.
        Click(&dialog, wxID_CANCEL);
        EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    }
}
