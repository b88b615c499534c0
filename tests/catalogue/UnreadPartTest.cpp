// A window opened while the database server did not answer (frozen with SIGSTOP), or that it
// stopped answering in the middle of, holds lists and pickers it could not read: it says so in
// one line, reads them again before an action that needs them or refuses the action naming
// them, and never stores an empty choice or an unread record in their place. The test's
// database lives on a server of its own, so that freezing it holds no other test program.
#include "app/GB.h"
#include "app/NotebookPanel.h"
#include "catalogue/BooksIds.h"
#include "catalogue/BooksListCtrl.h"
#include "catalogue/BooksPanel.h"
#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ClientSelectDlg.h"
#include "catalogue/ClientsPanel.h"
#include "common/AddressSelectDlg.h"
#include "catalogue/ContactsIds.h"
#include "common/AddressesListCtrl.h"
#include "common/PhonesListCtrl.h"
#include "common/ValuesCtrls.h"
#include "data/ConnectionSource.h"
#include "data/ResultStream.h"
#include "data/ZAVTables.h"
#include "deliveries/DeliveriesDlg.h"
#include "deliveries/DeliveriesListCtrl.h"
#include "deliveries/DeliveriesPanel.h"
#include "orders/OrderItemRow.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrderItemsSelectDlg.h"
#include "orders/OrdersData.h"
#include "orders/OrdersDlg.h"
#include "orders/OrdersPanel.h"
#include "orders/ResearchFrame.h"
#include "orders/ResearchIds.h"
#include "orders/ResearchesPanel.h"
#include "tests/common/TestList.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/FrozenServer.h"
#include "tests/support/MoneyLiterals.h"
#include "tests/support/NoDialogs.h"
#include "tests/support/Stations.h"
#include "till/CartsListCtrl.h"
#include "till/TillIds.h"
#include "till/TransactionsData.h"
#include "till/TransactionsDlg.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace
{
constexpr int kProceed = 10150;      // the order dialog's Proceed button
constexpr int kOrderClient = 10149;  // the order dialog's Choose client button

class UnreadPartTest : public zavtest::FrozenServerFixture<zavtest::DbFrameFixture>
{
protected:
    static void SetUpTestSuite() { Start("unread-part-server"); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrozenServerFixture::SetUp());
        // A dialog that no wxTEST_DIALOG expects fails the test instead of waiting for a user.
        m_noDialogs = std::make_unique<zavtest::NoDialogs>(__FILE__, __LINE__);
        Sql("INSERT INTO vatrates (id, rate, isDefault) VALUES (1, 2.5, 1), (2, 8.1, 0);"
            "INSERT INTO contacts (id, isClient, lastName, firstName) VALUES (1, 1, 'Meier', 'Anna');"
            "INSERT INTO contacts (id, isSupplier, companyName) VALUES (2, 1, 'Books SA');"
            "INSERT INTO books (ISBN, title, price, vatrates_id, contacts_id, quantity)"
            " VALUES ('2070360024', 'L''Etranger', 12.50, 1, 2, 3);"
            "INSERT INTO ordertreatments (id, name, isDefault) VALUES (1, 'Post', 1), (2, 'Collect', 0);"
            "INSERT INTO places (id, postcode, place) VALUES (4, '3000', 'Bern');"
            "INSERT INTO addresses (id, places_id, contacts_id, street1) VALUES (3, 4, 1, 'Gasse 1');"
            "INSERT INTO phones (id, contacts_id, phoneNumber) VALUES (6, 1, '031 000 00 00');"
            "INSERT INTO orders (id, contacts_id, ordertreatments_id, ship_addresses_id, bill_addresses_id, date, note)"
            " VALUES (42, 1, 2, 3, 3, '2026-12-01', 'gift wrap');"
            "INSERT INTO deliveries (id, contacts_id, date, invoiceNumber, quantity, invoicedLines, deliveryStatus)"
            " VALUES (5, 2, '2026-12-10', 'INV-1', 3, 1, 0)");
    }

    void TearDown() override
    {
        m_noDialogs.reset();
        FrozenServerFixture::TearDown();
        wxTheApp->ProcessIdle();
    }

    static bool Told(const wxString& text) { return CapturingLog::Get().Contains(text); }
    static wxString Log() { return CapturingLog::Get().Dump(); }

    std::unique_ptr<zavtest::NoDialogs> m_noDialogs;
};

// The till opened while the server was silent has no VAT rates: a book added once the server
// answers carries its rate, a sale while the server is still silent is refused naming the
// rates, and the sale once it answers adds to the day's VAT totals.
TEST_F(UnreadPartTest, TheTillReadsItsVatRatesAgainBeforeItUsesThem)
{
    TransactionsData cart;
    TransactionsDlg* till = nullptr;
    Frozen([&] { till = new TransactionsDlg(m_frame, wxID_ANY, "Till", &cart); });
    EXPECT_TRUE(Told("Till: the VAT rates could not be read")) << Log();

    CartRow line;
    {
        ZAVTables tables;
        ASSERT_TRUE(till->LoadBookData(&tables, &line, "2070360024", 0, 0, Money()).IsRead()) << Log();
    }
    EXPECT_EQ(line.vatRate, 2.50_pct);
    line.GetRowTotal(nullptr);
    till->GetLcBooks()->AddCartRow(line);
    till->Recalculate();
    till->GetTcCash()->SetValue("12.50");
    EXPECT_TRUE(till->ProceedTransaction(true)) << Log();
    EXPECT_EQ(Value("SELECT CONCAT(vatrate, '|', total) FROM dayvats"), "2.50|12.50");
    till->Destroy();

    // Opened silent and sold while still silent: nothing stored, the rates named.
    TransactionsData second;
    CapturingLog::Get().Clear();
    Frozen([&] {
        till = new TransactionsDlg(m_frame, wxID_ANY, "Till", &second);
        till->GetLcBooks()->AddCartRow(line);
        till->Recalculate();
        till->GetTcCash()->SetValue("12.50");
        EXPECT_FALSE(till->ProceedTransaction(true));
    });
    EXPECT_TRUE(Told("The sale was not stored: the VAT rates could not be read")) << Log();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "1");
    till->Destroy();
}

// A held client-order draft opened again while the server was silent keeps its treatment:
// Proceed while still silent is refused naming the treatments, Save for later keeps the
// draft's own, and Proceed once the server answers stores it.
TEST_F(UnreadPartTest, AHeldDraftKeepsItsTreatmentThroughAnUnreadBox)
{
    OrdersData draft(false);
    draft.clientId = 1;
    draft.treatmentId = 2;
    OrderItemRow line;
    ASSERT_TRUE(line.LoadBookData("2070360024", nullptr).IsRead());
    draft.lines.Add(line);

    Frozen([&] {
        OrdersDlg dialog(m_frame, wxID_ANY, "Client order", &draft, 0, OrdersDlg::ClientDraft, false);
        zavtest::Click(&dialog, kProceed);
        zavtest::Click(&dialog, wxID_OK); // Save for later
    });
    EXPECT_TRUE(Told("Client order: the order treatments could not be read")) << Log();
    EXPECT_TRUE(Told("The order was not proceeded: the order treatments could not be read")) << Log();
    EXPECT_EQ(draft.treatmentId, 2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM orders"), "1");

    OrdersDlg dialog(m_frame, wxID_ANY, "Client order", &draft, 0, OrdersDlg::ClientDraft, false);
    zavtest::Click(&dialog, kProceed);
    EXPECT_TRUE(Told("Order proceed successfully")) << Log();
    EXPECT_EQ(Value("SELECT ordertreatments_id FROM orders WHERE id <> 42"), "2");
}

// A stored client order opened while the server was silent is not shown, and what is typed
// into it is never written over the stored order, also once the server answers.
TEST_F(UnreadPartTest, AStoredOrderThatCouldNotBeReadIsNeitherShownNorSaved)
{
    const std::string stored =
        Value("SELECT CONCAT_WS('|', note, ordertreatments_id, ship_addresses_id, bill_addresses_id) FROM orders");
    std::unique_ptr<OrdersDlg> dialog;
    Frozen([&] {
        dialog = std::make_unique<OrdersDlg>(m_frame, wxID_ANY, "Client order 0042", nullptr, 42,
                                             OrdersDlg::StoredClientOrder, false);
    });
    EXPECT_FALSE(dialog->IsRead());
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(Told(wxString::FromUTF8(
        "Client order n\u00b0 0042 could not be read: it was not opened and nothing of it was changed")))
        << Log();

    dialog->GetTcNote()->SetValue("typed");
    wxTEST_DIALOG(zavtest::Click(dialog.get(), wxID_CANCEL),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes?"));
    wxLog::FlushActive();
    EXPECT_TRUE(Told(wxString::FromUTF8(
        "Client order n\u00b0 0042 was never read from the database\nChanges won't be saved")))
        << Log();
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', note, ordertreatments_id, ship_addresses_id, bill_addresses_id) FROM orders"),
              stored);
}

// A new delivery whose supplier box could not be read is not stored as a delivery without
// supplier: the suppliers are read again for the user to choose.
TEST_F(UnreadPartTest, ANewDeliveryIsNotSavedWithoutTheSupplierBoxRead)
{
    DeliveriesDlg* dialog = nullptr;
    Frozen([&] {
        ServerAction opening; // as the menu choice that opens it
        dialog = new DeliveriesDlg(m_frame, wxID_ANY, "New delivery", 0);
    });
    EXPECT_EQ(NoAnswerMessages(), 1) << Log();
    EXPECT_TRUE(Told("New delivery: the suppliers and the claims could not be read")) << Log();
    EXPECT_EQ(dialog->GetCbSupplier()->GetCount(), 0u);

    dialog->GetTcInvoice()->SetValue("INV-2");
    EXPECT_FALSE(dialog->SaveValues());
    EXPECT_TRUE(Told("The delivery was not saved: the suppliers were read again, choose its supplier")) << Log();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM deliveries"), "1");

    ASSERT_EQ(dialog->GetCbSupplier()->GetCount(), 1u);
    dialog->GetCbSupplier()->SetSelection(0);
    EXPECT_TRUE(dialog->SaveValues()) << Log();
    EXPECT_EQ(Value("SELECT contacts_id FROM deliveries WHERE invoiceNumber = 'INV-2'"), "2");
    dialog->Destroy();
}

// The server falls silent in the middle of the client editor's opening, after the client's
// record and before its lists: the user reads once, in words, that the server did not answer,
// and then which of the client's lists could not be read; nothing of SQL or of the client
// library's calls.
TEST_F(UnreadPartTest, AnEditorWhoseListsCouldNotBeReadSaysWhich)
{
    zavtest::FreezingRelay relay;
    EXPECT_TRUE(relay.Started());
    relay.FreezeAt([](const std::string& text) { return text.find("addresses.contacts_id") != std::string::npos; });

    auto* frame = new ClientDetailsFrame(nullptr, ContactsIds::ClientEditorWindow, "Client");
    bool read = false;
    {
        ServerAction opening;
        read = frame->GetPanel()->LoadValues(1);
    }
    relay.Thaw();
    wxLog::FlushActive();

    EXPECT_TRUE(read) << Log();
    EXPECT_EQ(frame->GetPanel()->GetTcLastname()->GetValue(), "Meier");
    EXPECT_EQ(zavtest::NoAnswerMessages(relay.Port()), 1) << Log();
    EXPECT_TRUE(Told(wxString::FromUTF8("Client n\u00b0 0001: the addresses, the phones, the researches, the books "
                                        "not yet delivered and the books held could not be read")))
        << Log();
    for (const char* technical : {"mysql_", "SQL", "Lost connection", "SELECT", "No database connection",
                                  "Record can't be loaded"})
        EXPECT_FALSE(Log().Contains(technical)) << technical << "\n" << Log();
    // The lists after the one left unanswered sent nothing.
    EXPECT_GT(relay.FrozenAt(), 0);
    EXPECT_EQ(relay.Statements(), relay.FrozenAt());
    EXPECT_TRUE(Told(wxString::Format("No answer from the database server 127.0.0.1:%u within 1 s", relay.Port())))
        << Log();
    EXPECT_FALSE(frame->GetPanel()->GetReadStatus().IsRead("the addresses"));
    frame->Destroy();
}

// A list reloaded while the server is silent keeps the rows it showed, and says it was not
// read.
TEST_F(UnreadPartTest, AListThatCouldNotBeReloadedKeepsItsRows)
{
    auto* deliveries = new DeliveriesListCtrl(m_frame, wxID_ANY);
    deliveries->SetDeliveriesType(0);
    auto* phones = new PhonesListCtrl(m_frame, wxID_ANY);
    phones->m_contactId = 1;
    auto* addresses = new AddressesListCtrl(m_frame, wxID_ANY);
    addresses->m_contactId = 1;
    const struct
    {
        const char* list;
        ZAVListCtrl* control;
        std::function<bool()> reload;
        const char* stored; // the rows a delete would remove
    } cases[] = {
        {"deliveries", deliveries, [&] { return deliveries->GetValues(); }, "SELECT COUNT(*) FROM deliveries"},
        {"phones", phones, [&] { return phones->GetValues(); }, "SELECT COUNT(*) FROM phones"},
        {"addresses", addresses, [&] { return addresses->GetValues(); }, "SELECT COUNT(*) FROM addresses"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        ASSERT_TRUE(c.reload()) << Log();
        ASSERT_EQ(c.control->GetItemCount(), 1);
        bool reloaded = true;
        Frozen([&] { reloaded = c.reload(); });
        EXPECT_FALSE(reloaded);
        EXPECT_FALSE(c.control->IsRead());
        EXPECT_EQ(c.control->GetItemCount(), 1);

        // The row shown may be gone, or another stored in its place: deleting it is refused,
        // naming the list, before anything is asked.
        CapturingLog::Get().Clear();
        c.control->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        c.control->DeleteRow();
        wxLog::FlushActive();
        EXPECT_TRUE(Told(wxString::Format("Nothing was deleted: the %s could not be read", c.list))) << Log();
        EXPECT_EQ(Value(c.stored), "1");
        c.control->SetItemState(0, 0, wxLIST_STATE_SELECTED);
        EXPECT_TRUE(c.reload());
        EXPECT_TRUE(c.control->IsRead());
    }
}

// A long list read again lets its rows go once the server answers with the new ones, before
// it reads them, so that it never holds both; a short one keeps them until the new ones are
// read. A server that did not answer, or refused the statement, leaves the rows shown. Rows let
// go are made again into new ones, each as new, by a load that asks for them, and never add to
// what is held by one that does not.
TEST_F(UnreadPartTest, ALongListLetsItsRowsGoOnceTheServerAnswersWithTheNewOnes)
{
    auto* list = new TestList(m_frame, "Test/", {{"n"}});
    // The rows the list still held when each new row was read, and the most rows held at once,
    // shown, read and kept to be made again.
    std::vector<size_t> heldAtEachRow;
    size_t mostHeld = 0;
    // Rows made as a list's own loads make them (NewRow), or as new ones.
    bool madeAgain = false;
    const auto reload = [&](const char* stmt) {
        heldAtEachRow.clear();
        mostHeld = 0;
        return list->ReloadWith([&](ZAVRowArray<TestRow>* fresh) {
            ZAVTables tables;
            if (!tables.GetDb())
                return false;
            ResultStream result(tables.GetDb());
            if (!result.Run(stmt))
                return false;
            while (result.Next())
            {
                heldAtEachRow.push_back(list->RowsHeld());
                mostHeld = std::max(mostHeld, list->RowsHeld() + fresh->GetCount() + fresh->SpareCount());
                if (madeAgain)
                {
                    auto row = fresh->NewRow();
                    row->cells.push_back(result.Text(0));
                    fresh->Add(std::move(row));
                }
                else
                    fresh->Add(TestRow({result.Text(0)}));
            }
            return !result.Failed();
        });
    };
    const char* const longStmt = "SELECT seq FROM seq_1_to_1200";
    const struct
    {
        const char* what;
        const char* shown; // the statement of the rows shown before
        const char* stmt;
        bool frozen;
        bool read;
        size_t heldAtFirstRow;
        size_t heldAfter;
    } cases[] = {
        {"long list answered", longStmt, "SELECT seq FROM seq_1_to_1100", false, true, 0, 1100},
        {"long list answered with no rows", longStmt, "SELECT seq FROM seq_1_to_3 WHERE seq > 5", false, true, 0, 0},
        {"short list answered", "SELECT seq FROM seq_1_to_5", longStmt, false, true, 5, 1200},
        {"long list, statement refused", longStmt, "SELECT seq FROM no_such_table", false, false, 0, 1200},
        {"long list, server silent", longStmt, longStmt, true, false, 0, 1200},
    };
    for (const bool again : {false, true})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(wxString::Format("%s, rows made %s", c.what, again ? "again" : "anew"));
            madeAgain = again;
            ASSERT_TRUE(reload(c.shown)) << Log();
            ASSERT_FALSE(heldAtEachRow.empty());
            const size_t shown = list->RowsHeld();
            std::set<const TestRow*> shownRows;
            for (size_t i = 0; i < shown; ++i)
                shownRows.insert(&list->Row(i));
            bool read = !c.read;
            if (c.frozen)
                Frozen([&] { read = reload(c.stmt); });
            else
                read = reload(c.stmt);
            EXPECT_EQ(read, c.read) << Log();
            EXPECT_EQ(list->IsRead(), c.read);
            if (!heldAtEachRow.empty())
            {
                EXPECT_EQ(heldAtEachRow.front(), c.heldAtFirstRow);
            }
            EXPECT_EQ(list->RowsHeld(), c.heldAfter);
            // A short list keeps what it showed beside the rows read.
            EXPECT_LE(mostHeld, c.heldAtFirstRow + std::max(shown - c.heldAtFirstRow, c.heldAfter));
            // A long list answered makes its new rows in those it showed, each as new: none
            // keeps a cell of the row it was.
            size_t reused = 0;
            for (size_t i = 0; i < list->RowsHeld(); ++i)
            {
                reused += shownRows.count(&list->Row(i));
                EXPECT_EQ(list->Row(i).cells.size(), 1u) << i;
            }
            if (again && c.read && c.heldAtFirstRow == 0)
            {
                EXPECT_EQ(reused, std::min(shown, c.heldAfter));
            }
            CapturingLog::Get().Clear();
        }
}

// The client picker answered with `clientId`, after which the server falls silent at the first
// statement whose text holds `at`: the picker's own search was read, what follows it is not.
ExpectRun<ClientSelectDlg> ChooseThenSilentAt(int clientId, zavtest::FreezingRelay* relay, const char* at)
{
    return ExpectRun<ClientSelectDlg>([clientId, relay, at](ClientSelectDlg* picker) {
        picker->GetPanel()->EndSelect(clientId);
        if (at != nullptr)
            relay->FreezeAt(
                [what = std::string(at)](const std::string& text) { return text.find(what) != std::string::npos; });
        return wxID_CANCEL;
    });
}

// A click as the program hands it on: one action of the user's.
void ClickAsAction(wxWindow* window, int id)
{
    ServerAction action;
    zavtest::Click(window, id);
}

// The till's Choose client takes a client only once it was read: silent at the client, the
// till keeps no client, and the sale that follows is not stored for the client it could not
// show; silent at the client's address, the client is taken without an address, and an
// invoice while the address still cannot be read is refused before anything is asked,
// printed or stored.
TEST_F(UnreadPartTest, TheTillTakesAClientOnlyOnceItWasRead)
{
    Sql("UPDATE contacts SET usualDiscount = 10, deposit = 5 WHERE id = 1");
    zavtest::FreezingRelay relay;
    ASSERT_TRUE(relay.Started());
    const struct
    {
        const char* what;
        const char* at; // the statement after the picker the server falls silent at
        int clientId;
        const char* name;
        const char* discount;
        const char* street;
        const char* told;
    } cases[] = {
        {"silent at the client", "FROM contacts", 0, "[none]", "0", "",
         "Client n\u00b0 0001 could not be read: the till keeps no client"},
        {"silent at the client's address", "FROM (addresses", 1, "Anna Meier", "10", "",
         "The address of client n\u00b0 0001 could not be read: the till keeps the address it shows"},
        {"answered", nullptr, 1, "Anna Meier", "10", "Gasse 1", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CapturingLog::Get().Clear();
        Sql("DELETE FROM sales");
        TransactionsData cart;
        auto* till = new TransactionsDlg(m_frame, wxID_ANY, "Till", &cart);
        till->InitDialog();
        CartRow line;
        {
            ZAVTables tables;
            ASSERT_TRUE(till->LoadBookData(&tables, &line, "2070360024", 0, 0, Money()).IsRead()) << Log();
        }
        line.GetRowTotal(nullptr);
        till->GetLcBooks()->AddCartRow(line);
        till->Recalculate();

        wxTEST_DIALOG(ClickAsAction(till, ID_TILL_BT_CLIENT), ChooseThenSilentAt(1, &relay, c.at));
        relay.Thaw();
        wxLog::FlushActive();
        EXPECT_EQ(till->GetClientId(), c.clientId);
        EXPECT_EQ(till->GetTcClient()->GetValue(), c.name);
        EXPECT_EQ(till->GetTcDiscount()->GetValue(), c.discount);
        EXPECT_EQ(till->GetTcStreet1()->GetValue(), c.street);
        if (c.told != nullptr)
        {
            EXPECT_TRUE(Told(wxString::FromUTF8(c.told))) << Log();
        }
        for (const char* technical : {"SQL", "Lost connection", "SELECT"})
            EXPECT_FALSE(Log().Contains(technical)) << technical << "\n" << Log();

        if (c.clientId == 0)
        {
            // The sale goes as the till shows it: no client, at full price.
            till->GetTcCash()->SetValue("12.50");
            EXPECT_TRUE(till->ProceedTransaction(true)) << Log();
            EXPECT_EQ(Value("SELECT CONCAT(contacts_id, '|', totalPrice) FROM sales"), "0|12.50");
        }
        else if (c.street[0] == '\0')
        {
            // 11.25 less the 5.00 of deposit offered back.
            till->GetTcCash()->SetValue("6.25");
            CapturingLog::Get().Clear();
            Frozen([&] { ClickAsAction(till, ID_TILL_BT_INVOICE); });
            EXPECT_TRUE(Told("The invoice was not printed: the client's address could not be read")) << Log();
            EXPECT_FALSE(till->IsCompleted());
            EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "0");
        }
        else
        {
            // Choose address clicked while the server is silent: the address read stays.
            CapturingLog::Get().Clear();
            Frozen([&] {
                wxTEST_DIALOG(ClickAsAction(till, ID_TILL_BT_ADDR),
                              ExpectRun<AddressSelectDlg>([](AddressSelectDlg*) { return wxID_CANCEL; }));
            });
            EXPECT_EQ(till->GetTcStreet1()->GetValue(), "Gasse 1");
            EXPECT_EQ(cart.addressId, 3);
            EXPECT_TRUE(Told(wxString::FromUTF8(
                "The address of client n\u00b0 0001 could not be read: the till keeps the address it shows")))
                << Log();
        }
        till->Destroy();
        wxTheApp->ProcessIdle();
    }
}

// A book held for an order is added at the till even when the order, whose address the till
// would offer, could not be read: the till keeps the address it shows, and says so, rather than
// skip the order's address without a word.
TEST_F(UnreadPartTest, AHeldBookWhoseOrderCouldNotBeReadKeepsTheTillsAddressAndSaysSo)
{
    Sql("INSERT INTO addresses (id, places_id, contacts_id, street1) VALUES (8, 4, 1, 'Quai 2');"
        "UPDATE orders SET bill_addresses_id = 8 WHERE id = 42;"
        "INSERT INTO reserves (id, orders_id, books_ISBN, contacts_id, quantity, price)"
        " VALUES (11, 42, '2070360024', 1, 2, 11.00)");
    zavtest::FreezingRelay relay;
    ASSERT_TRUE(relay.Started());
    TransactionsData cart;
    auto* till = new TransactionsDlg(m_frame, wxID_ANY, "Till", &cart);
    till->InitDialog();
    wxTEST_DIALOG(ClickAsAction(till, ID_TILL_BT_CLIENT), ChooseThenSilentAt(1, &relay, nullptr));
    ASSERT_EQ(cart.addressId, 3);

    CapturingLog::Get().Clear();
    wxTEST_DIALOG(ClickAsAction(till, ID_TILL_BT_RESERVE),
                  ExpectRun<OrderItemsSelectDlg>([&relay](OrderItemsSelectDlg* picker) {
                      OrderItemsListCtrl* held = picker->GetLcItems();
                      for (long i = 0; i < held->GetItemCount(); ++i)
                          held->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                      wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, held->GetId());
                      activated.SetEventObject(held);
                      activated.SetIndex(0);
                      held->GetEventHandler()->ProcessEvent(activated);
                      relay.FreezeAt(
                          [](const std::string& text) { return text.find("FROM orders") != std::string::npos; });
                      return wxID_CANCEL;
                  }));
    relay.Thaw();
    wxLog::FlushActive();
    EXPECT_TRUE(relay.Froze());
    ASSERT_EQ(cart.cartRows.GetCount(), 1u) << Log();
    EXPECT_EQ(cart.cartRows[0].quantity, 2);
    EXPECT_EQ(cart.addressId, 3);
    EXPECT_EQ(till->GetTcStreet1()->GetValue(), "Gasse 1");
    EXPECT_TRUE(Told(wxString::FromUTF8(
        "The address of client order n\u00b0 0042 could not be read: the till keeps the address it shows")))
        << Log();
    till->Destroy();
}

// The client order dialog and a new research keep the client they show when the one chosen
// next could not be read, and store what they show.
TEST_F(UnreadPartTest, AnOrderAndAResearchKeepTheirClientWhenTheNextCouldNotBeRead)
{
    Sql("INSERT INTO contacts (id, isClient, lastName, firstName) VALUES (4, 1, 'Roe', 'Bob')");
    zavtest::FreezingRelay relay;
    ASSERT_TRUE(relay.Started());

    OrdersData draft(false);
    OrderItemRow line;
    ASSERT_TRUE(line.LoadBookData("2070360024", nullptr).IsRead());
    draft.lines.Add(line);
    {
        OrdersDlg dialog(m_frame, wxID_ANY, "Client order", &draft, 0, OrdersDlg::ClientDraft, false);
        wxTEST_DIALOG(ClickAsAction(&dialog, kOrderClient), ChooseThenSilentAt(1, &relay, nullptr));
        ASSERT_EQ(draft.clientId, 1);
        const wxString first = dialog.GetTxClient()->GetLabel();
        EXPECT_TRUE(first.Contains("Meier")) << first;

        wxTEST_DIALOG(ClickAsAction(&dialog, kOrderClient), ChooseThenSilentAt(4, &relay, "FROM contacts"));
        relay.Thaw();
        wxLog::FlushActive();
        EXPECT_EQ(draft.clientId, 1);
        EXPECT_EQ(dialog.GetTxClient()->GetLabel(), first);
        EXPECT_TRUE(
            Told(wxString::FromUTF8("Client n\u00b0 0004 could not be read: the order keeps ") + draft.clientName))
            << Log();

        ClickAsAction(&dialog, kProceed);
        EXPECT_TRUE(Told("Order proceed successfully")) << Log();
        EXPECT_EQ(Value("SELECT contacts_id FROM orders WHERE id <> 42"), "1");
    }

    CapturingLog::Get().Clear();
    auto* research = new ResearchFrame(m_frame, wxID_ANY, "New research");
    ASSERT_TRUE(research->LoadValues(0));
    wxTEST_DIALOG(ClickAsAction(research, ResearchIds::BtClient), ChooseThenSilentAt(1, &relay, "FROM contacts"));
    relay.Thaw();
    wxLog::FlushActive();
    EXPECT_EQ(research->GetClientId(), 0);
    EXPECT_EQ(research->GetTxClient()->GetLabel(), "[none]");
    EXPECT_TRUE(research->GetBtClient()->IsEnabled());
    EXPECT_TRUE(Told(wxString::FromUTF8("Client n\u00b0 0001 could not be read: the research keeps no client")))
        << Log();
    research->GetTcNote()->SetValue("wanted");
    EXPECT_TRUE(research->SaveValues()) << Log();
    EXPECT_EQ(Value("SELECT contacts_id FROM researches"), "0");
    research->Destroy();
}

// Add to stock order and Add to client order read each selected book before its line goes to
// the draft: a book whose read the server left unanswered adds nothing, no draft is made for
// nothing, and the user reads what was added, never "added" for a book that was not.
TEST_F(UnreadPartTest, AddToOrderTellsOnlyTheBooksItAdded)
{
    Sql("INSERT INTO books (ISBN, title, price, vatrates_id, contacts_id, quantity)"
        " VALUES ('2253004227', 'Germinal', 9.90, 1, 2, 1)");
    zavtest::FreezingRelay relay;
    ASSERT_TRUE(relay.Started());
    auto* page = new BooksPanel(m_frame, wxID_ANY);
    zavtest::Click(page, BooksIds::Search);
    BooksListCtrl* list = page->GetList();
    ASSERT_EQ(list->GetItemCount(), 2) << Log();
    const struct
    {
        const char* what;
        bool stock;
        int selected; // the first rows of the list
        int silentAt; // the row whose book's read the server leaves unanswered; -1: none
        size_t lines; // in the draft after; 0: no draft
        const char* told;
        const char* notTold;
    } cases[] = {
        {"stock order, its one book silent", true, 1, 0, 0, "No book was added to the order", "added to order"},
        {"client order, its one book silent", false, 1, 0, 0, "No book was added to the order", "added to order"},
        {"client order, the second book silent", false, 2, 1, 1, "Added to the order: 1 of the 2 books selected",
         "Books added to order"},
        {"stock order, both read", true, 2, -1, 2, "Books added to order", "No book"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GB::s_clientOrder.reset();
        GB::s_stockOrder.reset();
        for (long row = 0; row < list->GetItemCount(); ++row)
            list->SetItemState(row, row < c.selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        CapturingLog::Get().Clear();
        if (c.silentAt >= 0)
            relay.FreezeAt([isbn = std::string(list->GetISBN(c.silentAt).utf8_str())](const std::string& text) {
                return text.find("FROM books") != std::string::npos && text.find(isbn) != std::string::npos;
            });
        {
            ServerAction action; // as the main window's command
            list->Order(c.stock);
        }
        relay.Thaw();
        wxLog::FlushActive();
        const std::unique_ptr<OrdersData>& draft = c.stock ? GB::s_stockOrder : GB::s_clientOrder;
        EXPECT_EQ(draft ? draft->lines.GetCount() : 0u, c.lines) << Log();
        EXPECT_FALSE(draft && draft->lines.IsEmpty()) << "an empty draft was made";
        if (c.silentAt >= 0)
        {
            EXPECT_TRUE(relay.Froze());
            EXPECT_TRUE(Told("The book ISBN '" + list->GetISBN(c.silentAt) + "' could not be read")) << Log();
        }
        if (c.lines == 1)
        {
            EXPECT_EQ(draft->lines[0].isbn, list->GetISBN(0));
        }
        EXPECT_TRUE(Told(c.told)) << Log();
        EXPECT_FALSE(Told(c.notTold)) << Log();
        EXPECT_FALSE(GB::s_stockOrder && GB::s_clientOrder) << "a line went to the other draft";
    }
    GB::s_clientOrder.reset();
    GB::s_stockOrder.reset();
}

// The pages of orders, researches and deliveries say their count is not known after a reload
// the server did not answer, as the other pages do, never the count of an earlier load.
TEST_F(UnreadPartTest, APageWhoseReloadCouldNotBeReadCountsNotKnown)
{
    Sql("INSERT INTO researches (id, contacts_id, date, note, nickname) VALUES (7, 1, '2026-12-01', 'n', 'nick')");
    auto* clientOrders = new OrdersPanel(m_frame, wxID_ANY);
    clientOrders->SetOrdersType(0);
    auto* purchaseOrders = new OrdersPanel(m_frame, wxID_ANY);
    purchaseOrders->SetOrdersType(1);
    auto* researches = new ResearchesPanel(m_frame, wxID_ANY);
    auto* deliveries = new DeliveriesPanel(m_frame, wxID_ANY);
    deliveries->SetDeliveriesType(0);
    const struct
    {
        const char* page;
        NotebookPanel* panel;
    } cases[] = {{"client orders", clientOrders},
                 {"purchase orders", purchaseOrders},
                 {"researches", researches},
                 {"deliveries", deliveries}};
    const wxString notKnown = wxString::FromUTF8("N\u00b0 of results: not known");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        c.panel->LoadValues();
        EXPECT_TRUE(c.panel->m_statusText.StartsWith(wxString::FromUTF8("N\u00b0 of results: ")));
        EXPECT_NE(c.panel->m_statusText, notKnown);
        Frozen([&] { c.panel->LoadValues(); });
        EXPECT_EQ(c.panel->m_statusText, notKnown);
        c.panel->LoadValues();
        EXPECT_NE(c.panel->m_statusText, notKnown);
    }
}
} // namespace
