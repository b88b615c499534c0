#include "catalogue/ClientSelectDlg.h"
#include "tests/support/MoneyLiterals.h"
#include "catalogue/ClientsPanel.h"
#include "common/BookIsbnEntryDlg.h"
#include "common/ValuesCtrls.h"
#include "orders/OrderItemDlg.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrdersData.h"
#include "orders/OrdersDlg.h"
#include "data/ConnectionSource.h"
#include "data/mysqlDb.h"
#include "tests/support/Stations.h"
#include "tests/orders/OrderDialogSupport.h"
#include "tests/orders/OrdersFixture.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Rows = std::vector<std::string>;

class OrdersDialogTest : public OrdersFixture
{
protected:
    void SetUp() override
    {
        OrdersFixture::SetUp();
        Fixture();
    }

    // The shop, a second book from supplier 3, a book without supplier, two treatments and an
    // address of client 1.
    static void Fixture()
    {
        ShopFixture();
        Sql("INSERT INTO books (ISBN, title, price, contacts_id) VALUES ('B2', 'Second', 5.5, 3), ('B0', 'Orphan', 8, 0);"
            "INSERT INTO ordertreatments (id, name, isDefault) VALUES (1, 'Post', 1), (2, 'Collect', 0);"
            "INSERT INTO countries (id, name) VALUES (1, 'Suisse');"
            "INSERT INTO places (id, countries_id, place, postcode) VALUES (1, 1, 'Lausanne', '1000');"
            "INSERT INTO addresses (id, places_id, contacts_id, street1, street2) VALUES (5, 1, 1, 'Rue du Lac 1', '')");
    }

    static std::unique_ptr<OrdersData> Draft(bool stock, int client, std::initializer_list<const char*> isbns)
    {
        auto draft = std::make_unique<OrdersData>(stock);
        draft->clientId = client;
        for (const char* isbn : isbns)
        {
            OrderItemRow line;
            EXPECT_TRUE(line.LoadBookData(isbn, nullptr).IsRead()) << isbn;
            draft->lines.Add(line);
        }
        return draft;
    }

    static bool Enabled(OrdersDlg& dialog, int id)
    {
        dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return dialog.FindWindow(id)->IsEnabled();
    }

    static std::string LastOrder() { return Value("SELECT MAX(id) FROM orders"); }
};

// The ISBN entry confirmed with a typed ISBN.
ExpectRun<BookIsbnEntryDlg> EnterIsbn(const char* isbn)
{
    return ExpectRun<BookIsbnEntryDlg>([isbn](BookIsbnEntryDlg* entry) {
        entry->GetTcIsbn()->ChangeValue(isbn);
        entry->TransferDataFromWindow();
        return wxID_OK;
    });
}

const char kNoClient[] = "No client selected for this client order\nOrder as stock order?";
const char kNoSupplier[] = "No supplier for ISBN 'B0'\nThis item won't be ordered\nContinue?";
} // namespace

TEST_F(OrdersDialogTest, ProceedingAClientDraftStoresTheOrderItsLinesAndThePendingFlag)
{
    auto draft = Draft(false, 1, {"B1", "B2"});
    draft->lines.Item(0).quantity = 2;
    OrdersDlg dialog(m_frame, wxID_ANY, "Client order", draft.get(), 0, OrdersDlg::ClientDraft, false);
    // The reference field takes what its column holds, never more.
    dialog.GetTcOdref()->ChangeValue(wxString('r', 64));
    EXPECT_EQ(dialog.GetTcOdref()->GetValue(), wxString('r', 63));
    dialog.GetTcNote()->ChangeValue(wxString('n', 255));
    dialog.GetCbTreatment()->SetSelection(dialog.GetCbTreatment()->GetItem(2));
    EXPECT_TRUE(dialog.LoadAddr(5, true).IsRead());
    EXPECT_EQ(dialog.GetTxAddrShip()->GetLabel(), "Rue du Lac 1\n1000 Lausanne\nSuisse");

    Click(&dialog, 10150);

    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_TRUE(Logged("Order proceed successfully"));
    const std::string id = LastOrder();
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', contacts_id, orderStatus, date = CURDATE(), LENGTH(clientOrderRef),"
                    " LENGTH(note), ordertreatments_id, ship_addresses_id, bill_addresses_id) FROM orders WHERE id = " +
                    id),
              "1|0|1|63|255|2|5|0");
    EXPECT_EQ(Value("SELECT hasOrderPending FROM contacts WHERE id = 1"), "1");
    EXPECT_EQ(Lines(), (Rows{id + "|0|2|2|0", id + "|0|3|1|0"}));
    EXPECT_TRUE(draft->lines.IsEmpty());
}

// Another station holds the client: the save waits for it until the lock wait ends, stores
// nothing, keeps the draft, and names the client with the server's reason.
TEST_F(OrdersDialogTest, AnOrderForAClientHeldElsewhereNamesTheClient)
{
    zavtest::SetLockWait(1);
    std::unique_ptr<mysqlDb> other(ConnectionSource::Open());
    ASSERT_TRUE(other->ExecSql("SELECT deposit FROM contacts WHERE id = 1 FOR UPDATE"));
    auto draft = Draft(false, 1, {"B1", "B2"});
    OrdersDlg dialog(m_frame, wxID_ANY, "Client order", draft.get(), 0, OrdersDlg::ClientDraft, false);
    const std::string orders = Value("SELECT COUNT(*) FROM orders");
    Click(&dialog, 10150);
    other->RollbackTrans();
    EXPECT_TRUE(Logged("Order process failed or has been aborted"));
    EXPECT_TRUE(CapturingLog::Get().Dump().Contains(
        wxString::FromUTF8("Client n\xc2\xb0 0001 (")))
        << CapturingLog::Get().Dump();
    EXPECT_TRUE(CapturingLog::Get().Dump().Contains(") is in use at another station:\nLock wait timeout exceeded"))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orders"), orders);
    EXPECT_EQ(draft->lines.GetCount(), 2u);
}

// The client chosen, deleted at another station before Proceed: no order is stored for it, and
// the draft stays with its lines for another client.
TEST_F(OrdersDialogTest, NoOrderIsStoredForAClientDeletedAtAnotherStation)
{
    auto draft = Draft(false, 1, {"B1"});
    OrdersDlg dialog(m_frame, wxID_ANY, "Client order", draft.get(), 0, OrdersDlg::ClientDraft, false);
    Sql("DELETE FROM contacts WHERE id = 1");
    Click(&dialog, 10150);
    EXPECT_TRUE(
        Logged(wxString::FromUTF8("Client n\u00b0 0001 was deleted at another station: the order was not stored")))
        << CapturingLog::Get().Dump();
    EXPECT_TRUE(Logged("Order process failed or has been aborted"));
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orders"), "2");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(draft->lines.GetCount(), 1u);
}

TEST_F(OrdersDialogTest, TheTreatmentShownIsTheOneThatWillBeStored)
{
    // The refill preselects the default treatment; a draft without one must not keep its text
    // on screen.
    auto draft = Draft(false, 1, {"B1"});
    draft->treatmentId = 0;
    {
        OrdersDlg dialog(m_frame, wxID_ANY, "Client order", draft.get(), 0, OrdersDlg::ClientDraft, false);
        ValuesComboBox* treatments = dialog.GetCbTreatment();
        EXPECT_EQ(treatments->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(treatments->GetValue(), "");
        // A one-line field, not a box as tall as a drop-down list.
        EXPECT_LE(treatments->GetSize().y, treatments->GetBestSize().y);
    }
    draft->treatmentId = 2;
    OrdersDlg dialog(m_frame, wxID_ANY, "Client order", draft.get(), 0, OrdersDlg::ClientDraft, false);
    EXPECT_EQ(dialog.GetCbTreatment()->GetValue(), "Collect");
}

TEST_F(OrdersDialogTest, ProceedingAStockDraftStoresStockLinesWithoutAnOrder)
{
    auto draft = Draft(true, 0, {"B1", "B2"});
    OrdersDlg dialog(m_frame, wxID_ANY, "Stock order", draft.get(), 0, OrdersDlg::StockDraft, false);
    EXPECT_EQ(dialog.FindWindow(10149), nullptr);

    Click(&dialog, 10150);

    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orders"), "2");
    EXPECT_EQ(Lines(), (Rows{"0|0|2|1|0", "0|0|3|1|0"}));
}

TEST_F(OrdersDialogTest, TheAnswersToProceedQuestionsDecideWhatIsStored)
{
    struct Case
    {
        const char* what;
        int client;
        std::vector<const char*> isbns;
        const char* question;
        int answer;
        std::vector<const char*> lines; // co_id|isbn of the lines stored; "new" is the new order
        size_t linesLeft;               // in the draft
        int endCode;                    // 0: the dialog stays open
    };
    const Case cases[] = {
        {"no client, as stock", 0, {"B1"}, kNoClient, wxYES, {"0|B1"}, 0, wxID_CANCEL},
        {"no client, refused", 0, {"B1"}, kNoClient, wxNO, {}, 1, 0},
        {"no supplier, skipped", 1, {"B1", "B0", "B2"}, kNoSupplier, wxYES, {"new|B1", "new|B2"}, 1, wxID_OK},
        {"no supplier, refused", 1, {"B1", "B0", "B2"}, kNoSupplier, wxNO, {}, 3, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        zavtest::ClearAllTables();
        Fixture();
        CapturingLog::Get().Clear();
        auto draft = std::make_unique<OrdersData>(false);
        draft->clientId = c.client;
        for (const char* isbn : c.isbns)
        {
            OrderItemRow line;
            EXPECT_TRUE(line.LoadBookData(isbn, nullptr).IsRead()) << isbn;
            draft->lines.Add(line);
        }
        OrdersDlg dialog(m_frame, wxID_ANY, "Client order", draft.get(), 0, OrdersDlg::ClientDraft, false);

        wxTEST_DIALOG(Click(&dialog, 10150), MessageShown(wxString::FromUTF8(c.question), c.answer));

        Rows expected;
        for (const char* line : c.lines)
        {
            std::string text = line;
            if (text.compare(0, 3, "new") == 0)
                text = LastOrder() + text.substr(3);
            expected.push_back(text);
        }
        EXPECT_EQ(zavtest::QueryRows("SELECT CONCAT(co_id, '|', books_ISBN) FROM orderdetails ORDER BY id"), expected);
        EXPECT_EQ(draft->lines.GetCount(), c.linesLeft);
        EXPECT_EQ(dialog.GetReturnCode(), c.endCode);
        if (c.endCode == 0)
        {
            EXPECT_TRUE(Logged("Order process failed or has been aborted"));
            EXPECT_EQ(Value("SELECT COUNT(*) FROM orders"), "2");
        }
        if (c.linesLeft == 1 && c.client != 0)
        {
            EXPECT_EQ(draft->lines.Item(0).isbn, "B0");
        }
    }
}

TEST_F(OrdersDialogTest, ChoosingAnotherClientForgetsTheAddressesOfThePreviousOne)
{
    Sql("INSERT INTO contacts (id, isClient, firstName, lastName) VALUES (4, 1, 'Bob', 'Roe')");
    auto draft = Draft(false, 1, {"B1"});
    OrdersDlg dialog(m_frame, wxID_ANY, "Client order", draft.get(), 0, OrdersDlg::ClientDraft, false);
    EXPECT_TRUE(dialog.LoadAddr(5, true).IsRead());
    EXPECT_TRUE(dialog.LoadAddr(5, false).IsRead());

    // Leaving the picker without a choice keeps the client and the addresses.
    wxTEST_DIALOG(Click(&dialog, 10149), ExpectClosed<ClientSelectDlg>(wxID_CANCEL));
    EXPECT_EQ(draft->shipAddressId, 5);

    wxTEST_DIALOG(Click(&dialog, 10149), ExpectRun<ClientSelectDlg>([](ClientSelectDlg* picker) {
                      picker->GetPanel()->EndSelect(4);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(draft->clientId, 4);
    EXPECT_EQ(draft->clientName, wxString::FromUTF8("Bob Roe (n° 0004)"));
    EXPECT_EQ(dialog.GetTxClient()->GetLabel(), draft->clientName);
    EXPECT_EQ(draft->shipAddressId, 0);
    EXPECT_EQ(draft->billAddressId, 0);
    EXPECT_TRUE(draft->shipAddress.empty());
    EXPECT_TRUE(dialog.GetTxAddrShip()->GetLabel().empty());
}

TEST_F(OrdersDialogTest, EnablingFollowsTheLinesTheClientAndTheTotals)
{
    OrdersData draft(false);
    OrdersDlg dialog(m_frame, wxID_ANY, "Client order", &draft, 0, OrdersDlg::ClientDraft, false);
    EXPECT_FALSE(Enabled(dialog, 10150));
    EXPECT_FALSE(Enabled(dialog, 10146));
    EXPECT_TRUE(Enabled(dialog, 10132));
    EXPECT_EQ(dialog.GetTxClient()->GetLabel(), "[none]");

    OrderItemRow line;
    EXPECT_TRUE(line.LoadBookData("B1", nullptr).IsRead());
    line.quantity = 3;
    line.total = 30.00_fr;
    dialog.GetLcItems()->AddItemRow(line);
    draft.clientId = 1;
    dialog.Recalculate();
    EXPECT_TRUE(Enabled(dialog, 10150));
    EXPECT_TRUE(Enabled(dialog, 10146));
    EXPECT_EQ(dialog.GetTxLines()->GetLabel(), "1");
    EXPECT_EQ(dialog.GetTxQty()->GetLabel(), "3");
    EXPECT_EQ(dialog.GetTxTot()->GetLabel(), "30.00");
}

TEST_F(OrdersDialogTest, ClosingAStoredClientOrderSavesTheHeaderOnlyWhenAsked)
{
    struct Case
    {
        const char* typed;
        int answer;
        const char* stored;
    };
    const Case cases[] = {
        {"new note", wxYES, "new note"},
        {"new note", wxNO, "old note"},
        {"", wxYES, "old note"}, // an erased note is not written
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Sql("UPDATE orders SET note = 'old note', clientOrderRef = 'R1', ordertreatments_id = 2 WHERE id = 10;"
            "DELETE FROM orderdetails;"
            "INSERT INTO orderdetails (co_id, po_id, contacts_id, books_ISBN, date, quantity, price)"
            " VALUES (10, 0, 2, 'B1', '2026-01-05', 2, 10)");
        OrdersDlg dialog(m_frame, wxID_ANY, "Client order 0010", nullptr, 10, OrdersDlg::StoredClientOrder, false);
        EXPECT_EQ(dialog.GetCancel()->GetLabel(), "Close");
        EXPECT_EQ(dialog.FindWindow(10150), nullptr);
        EXPECT_EQ(dialog.GetTxClient()->GetLabel(), wxString::FromUTF8("Ann Lee (n° 0001)"));
        EXPECT_EQ(dialog.GetTcNote()->GetValue(), "old note");
        EXPECT_EQ(dialog.GetTcOdref()->GetValue(), "R1");
        EXPECT_EQ(dialog.GetTxTot()->GetLabel(), "20.00");
        dialog.InitDialog(); // as its modal run starts: copying the same texts again is no edit
        EXPECT_FALSE(dialog.IsModified());

        dialog.GetTcNote()->SetValue(c.typed);
        wxTEST_DIALOG(Click(&dialog, wxID_CANCEL), MessageShown("Save changes?", c.answer));

        EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
        EXPECT_EQ(Value("SELECT CONCAT_WS('|', note, clientOrderRef, ordertreatments_id) FROM orders WHERE id = 10"),
                  std::string(c.stored) + "|R1|2");
    }
}

// Its last line removed in the dialog, a stored order goes only with its save on closing, and
// the user reads that it was deleted; without the save, or for a purchase order, it stays.
TEST_F(OrdersDialogTest, AnOrderEmptiedInItsDialogIsDeletedOnlyWithItsSave)
{
    struct Case
    {
        const char* name;
        int orderId;
        int answer;            // to "Save changes?"; 0: not asked
        const char* meanwhile; // another station's write before the dialog closes
        bool stays;            // the order is still there
        bool closes;
        const char* told;
    };
    const Case cases[] = {
        {"saved", 10, wxYES, "", false, true, "Client order n\xC2\xB0 0010 had no lines left: it was deleted."},
        {"not saved", 10, wxNO, "", true, true, ""},
        {"a line added elsewhere", 10, wxYES,
         "INSERT INTO orderdetails (co_id, po_id, contacts_id, books_ISBN, quantity, price)"
         " VALUES (10, 0, 2, 'B2', 1, 5.5)",
         true, false,
         "Client order n\xC2\xB0 0010 has lines again, added at another station: it was not deleted, and its "
         "changes were not saved."},
        {"purchase order", 20, 0, "", true, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sql("DELETE FROM orders WHERE id NOT IN (10, 20); DELETE FROM orderdetails;"
            "INSERT INTO orders (id, contacts_id, orderStatus) VALUES (10, 1, 0), (20, 2, 0)"
            " ON DUPLICATE KEY UPDATE orderStatus = 0;"
            "INSERT INTO orderdetails (co_id, po_id, contacts_id, books_ISBN, date, quantity, price)"
            " VALUES (10, 20, 2, 'B1', '2026-01-05', 2, 10)");
        CapturingLog::Get().Clear();
        const bool purchase = c.orderId == 20;
        OrdersDlg dialog(m_frame, wxID_ANY, purchase ? "Purchase order 0020" : "Client order 0010", nullptr,
                         c.orderId, purchase ? OrdersDlg::StoredPurchaseOrder : OrdersDlg::StoredClientOrder, false);
        auto* lines = static_cast<OrderItemsListCtrl*>(dialog.FindWindow(10131));
        lines->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxTEST_DIALOG(Click(&dialog, 10133), MessageShown("Delete this record?", wxOK),
                      MessageShown(purchase ? "Quantity removed will be consider as 'pending' in corresponding "
                                              "stock or client order\nContinue?"
                                            : "Lines already ordered to supplier will be for stock\nContinue?",
                                   wxOK));
        ASSERT_EQ(dialog.GetTxLines()->GetLabel(), "0") << CapturingLog::Get().Dump();
        if (*c.meanwhile)
            Sql(c.meanwhile);
        CapturingLog::Get().Clear();
        if (c.answer != 0)
        {
            wxTEST_DIALOG(Click(&dialog, wxID_CANCEL), MessageShown("Save changes?", c.answer));
        }
        else
            Click(&dialog, wxID_CANCEL);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM orders WHERE id = " + std::to_string(c.orderId)), c.stays ? "1" : "0");
        EXPECT_EQ(dialog.GetReturnCode() == wxID_CANCEL, c.closes);
        const wxString log = CapturingLog::Get().Dump();
        if (*c.told)
        {
            EXPECT_TRUE(Logged(c.told)) << log;
        }
        else
        {
            EXPECT_TRUE(log.empty()) << log;
        }
        if (!c.closes)
        {
            EXPECT_EQ(dialog.GetTxLines()->GetLabel(), "1") << "the line added elsewhere is shown";
        }
    }
}

TEST_F(OrdersDialogTest, OrdersOpenedToConsultWriteNothingBack)
{
    Sql("UPDATE orders SET note = 'old note' WHERE id = 10;"
        "INSERT INTO orderdetails (co_id, po_id, contacts_id, books_ISBN, date, quantity, price)"
        " VALUES (10, 20, 2, 'B1', '2026-01-05', 2, 10)");
    {
        OrdersDlg dialog(m_frame, wxID_ANY, "Client order 0010", nullptr, 10, OrdersDlg::StoredClientOrder, true);
        EXPECT_FALSE(dialog.GetTcNote()->IsEditable());
        EXPECT_FALSE(dialog.GetTcOdref()->IsEditable());
        EXPECT_FALSE(dialog.GetCbTreatment()->IsEnabled());
        EXPECT_FALSE(Enabled(dialog, 10133));
        EXPECT_FALSE(Enabled(dialog, 10146));
        dialog.GetTcNote()->SetValue("typed anyway");
        // No question: nothing of a consulted order is saved.
        Click(&dialog, wxID_CANCEL);
        EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    }
    {
        OrdersDlg dialog(m_frame, wxID_ANY, "Purchase order 0020", nullptr, 20, OrdersDlg::StoredPurchaseOrder,
                         false);
        EXPECT_FALSE(dialog.GetTcNote()->IsShown());
        EXPECT_FALSE(dialog.GetTxAddrShip()->IsShown());
        EXPECT_EQ(dialog.GetTxLines()->GetLabel(), "1");
        EXPECT_FALSE(Enabled(dialog, 10132));
        Click(&dialog, wxID_CANCEL);
        EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    }
    EXPECT_EQ(Value("SELECT note FROM orders WHERE id = 10"), "old note");
}

TEST_F(OrdersDialogTest, AddingABookAddsItsLineWhateverTheLineDialogSays)
{
    OrdersData draft(true);
    OrdersDlg dialog(m_frame, wxID_ANY, "Stock order", &draft, 0, OrdersDlg::StockDraft, false);

    wxTEST_DIALOG(Click(&dialog, 10132), EnterIsbn("B9"));
    EXPECT_TRUE(draft.lines.IsEmpty());
    EXPECT_TRUE(Logged("Record not found in the database"));

    wxTEST_DIALOG(Click(&dialog, 10132), EnterIsbn("B2"), ExpectRun<OrderItemDlg>([](OrderItemDlg* line) {
                      EXPECT_EQ(line->GetTitle(), "Stock order item");
                      return wxID_CANCEL;
                  }));
    ASSERT_EQ(draft.lines.GetCount(), 1u);
    EXPECT_EQ(draft.lines.Item(0).supplierId, 3);
    EXPECT_EQ(draft.lines.Item(0).quantity, 1);
    EXPECT_EQ(dialog.GetTxLines()->GetLabel(), "1");
    EXPECT_EQ(dialog.GetTxTot()->GetLabel(), "5.50");
}

TEST_F(OrdersDialogTest, EditingOrRemovingDraftLinesUpdatesTheTotals)
{
    std::unique_ptr<OrdersData> draft = Draft(false, 0, {"B1", "B2"});
    OrdersDlg dialog(m_frame, wxID_ANY, "Client order", draft.get(), 0, OrdersDlg::ClientDraft, false);
    OrderItemsListCtrl* lines = dialog.GetLcItems();
    ASSERT_EQ(dialog.GetTxQty()->GetLabel(), "2");
    EXPECT_FALSE(dialog.IsModified());

    wxTEST_DIALOG(lines->OpenRow(0), ExpectRun<OrderItemDlg>([](OrderItemDlg* line) {
                      line->GetTcQty()->ChangeValue("4");
                      Click(line, wxID_OK);
                      return wxID_OK;
                  }));
    EXPECT_EQ(dialog.GetTxQty()->GetLabel(), "5");
    EXPECT_EQ(dialog.GetTxTot()->GetLabel(), "45.50");
    EXPECT_TRUE(dialog.IsModified());

    lines->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(lines->DeletePendingRow(), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_EQ(dialog.GetTxLines()->GetLabel(), "1");
    EXPECT_EQ(dialog.GetTxQty()->GetLabel(), "1");
    EXPECT_EQ(dialog.GetTxTot()->GetLabel(), "5.50");
}
