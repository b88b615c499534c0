// Opening a record against a database server that stopped answering (frozen with SIGSTOP) is
// one user action: the event the loop hands to the opener's handler waits for the server once,
// by one connection attempt or one ping of a kept connection, and the user reads the server's
// name once, however many loads the window makes. The test's whole database lives on a server
// of its own, so that freezing it holds no other test program.
#include "app/MainFrame.h"
#include "app/MainFrameForms.h"
#include "catalogue/BookDetailsFrame.h"
#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/BooksIds.h"
#include "catalogue/BooksListCtrl.h"
#include "catalogue/BooksPanel.h"
#include "common/BookIsbnEntryDlg.h"
#include "data/ConnectionSource.h"
#include "data/ZAVTables.h"
#include "deliveries/DeliveriesDlg.h"
#include "deliveries/DeliveriesListCtrl.h"
#include "tests/catalogue/EditorExpectations.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/FrozenServer.h"
#include "tests/support/Stations.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
class FrozenServerOpenings : public zavtest::FrozenServerFixture<zavtest::DbFixture>
{
protected:
    static void SetUpTestSuite() { Start("frozen-openings-server"); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrozenServerFixture::SetUp());
        zavtest::ExecSql(
            "INSERT INTO contacts (id, isSupplier, companyName) VALUES (2, 1, 'Books SA');"
            "INSERT INTO books (ISBN, title, price, quantity) VALUES ('2070360024', 'Two Hands', 12.5, 3);"
            "INSERT INTO deliveries (id, contacts_id, date, invoiceNumber, quantity, invoicedLines, deliveryStatus)"
            " VALUES (5, 2, '2026-12-10', 'INV-1', 3, 1, 0);"
            "INSERT INTO claims (deliveries_id, ISBN, title, quantity, claim) VALUES"
            " (5, '2070360024', 'Two Hands', 1, 'Damaged')");
        m_frame = new MainFrame(nullptr, wxID_ANY, "ZAV Tallydesk", wxPoint(20, 20), wxSize(500, 340));
        m_frame->Show();
        CapturingLog::Get().Clear();
    }

    void TearDown() override
    {
        Server().Thaw();
        zavtest::DestroyWindowsBut(nullptr);
        wxTheApp->ProcessIdle();
        FrozenServerFixture::TearDown();
    }

    // Leaves `count` connections kept, as earlier actions of the station do.
    static void KeepConnections(size_t count)
    {
        StartAfresh();
        zavtest::KeepConnections(count);
    }

    // Hands `event` to `handler` through the loop, as a click or a menu choice comes, while
    // the server is frozen, and counts once it goes on again.
    static zavtest::Waits Frozen(wxEvtHandler* handler, const wxEvent& event,
                                 const std::function<void()>& answerDialogs)
    {
        return FrozenWaits([&] {
            handler->QueueEvent(event.Clone());
            answerDialogs();
        });
    }

    static void Dispatch() { wxTheApp->ProcessPendingEvents(); }
    static int Cancel(DeliveriesDlg*) { return wxID_CANCEL; }

    MainFrame* m_frame = nullptr;
};

TEST_F(FrozenServerOpenings, EachOpeningWaitsOnceWithOneMessage)
{
    auto* books = new BooksListCtrl(m_frame, BooksIds::List);
    auto* deliveries = new DeliveriesListCtrl(m_frame, wxID_ANY);
    deliveries->SetDeliveriesType(0);
    // The lists as the pages show them, loaded while the server answers: a list reloaded
    // after its dialog closed in the action that found the server silent is empty.
    const auto loadLists = [&] {
        EXPECT_TRUE(books->GetValues().IsRead());
        deliveries->GetValues();
        ASSERT_EQ(books->GetItemCount(), 1);
        ASSERT_EQ(deliveries->GetItemCount(), 1);
    };

    const auto activation = [](wxListCtrl* list) {
        wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
        event.SetEventObject(list);
        event.m_itemIndex = 0;
        return event;
    };
    wxCommandEvent newDelivery(wxEVT_MENU, ID_MF_NEW_DELIVERY);
    newDelivery.SetEventObject(m_frame);

    struct Opening
    {
        const char* what;
        wxEvtHandler* handler;
        wxEvent* event;
        std::function<void()> answer;
    };
    wxListEvent openBook = activation(books);
    wxListEvent openDelivery = activation(deliveries);
    const std::vector<Opening> openings = {
        {"the book editor", books, &openBook,
         [] {
             Dispatch();
             // A book that could not be read is not opened (its frame waits to be deleted).
             wxWindow* editor = wxWindow::FindWindowById(BooksIds::BooksEditorWindow);
             EXPECT_FALSE(editor != nullptr && editor->IsShown()) << "the editor opens on a book it could not read";
             if (editor && editor->IsShown())
                 editor->Destroy();
         }},
        {"an existing delivery", deliveries, &openDelivery, [] { Dispatch(); }},
        {"a new delivery", m_frame, &newDelivery,
         [] { wxTEST_DIALOG(Dispatch(), ExpectRun<DeliveriesDlg>(Cancel)); }},
    };
    for (const Opening& opening : openings)
    {
        for (size_t kept : {size_t(0), size_t(2)})
        {
            SCOPED_TRACE(::testing::Message() << opening.what << ", " << kept << " connections kept");
            StartAfresh();
            loadLists();
            KeepConnections(kept);
            CapturingLog::Get().Clear();
            const zavtest::Waits waits = Frozen(opening.handler, *opening.event, opening.answer);
            // One wait: the new connection's where none was kept, else the first kept one's
            // ping; no other is pinged and no new connection is asked for.
            EXPECT_EQ(waits.connectionAttempts, kept == 0 ? 1 : 0);
            EXPECT_EQ(waits.keptUsed, kept == 0 ? 0u : 1u);
            EXPECT_EQ(NoAnswerMessages(), 1) << CapturingLog::Get().Dump();
            wxTheApp->ProcessIdle();
        }
    }

    // Once the server answers, the next opening reads the record.
    StartAfresh();
    loadLists();
    CapturingLog::Get().Clear();
    deliveries->GetEventHandler()->QueueEvent(openDelivery.Clone());
    wxString invoice;
    wxTEST_DIALOG(Dispatch(), ExpectRun<DeliveriesDlg>([&invoice](DeliveriesDlg* dlg) {
                      invoice = dlg->GetTcInvoice()->GetValue();
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(invoice, "INV-1") << CapturingLog::Get().Dump();
    EXPECT_EQ(NoAnswerMessages(), 0) << CapturingLog::Get().Dump();
    StartAfresh();
}

// One freeze reads one reason, whichever wait of the action met it: the new connection's
// attempt, a kept connection's check, or a statement on a connection already open. What the
// action then could not read, on that connection or for want of one, was not read because the
// server did not answer, never because "there is no connection".
TEST_F(FrozenServerOpenings, OneFreezeReadsOneReason)
{
    const std::string silent = "the database server did not answer";
    const struct
    {
        const char* what;
        size_t kept;
        bool openBefore; // a unit of work holds its connection when the server falls silent
    } cases[] = {
        {"a new connection's attempt", 0, false},
        {"a kept connection's check", 2, false},
        {"a statement on an open connection", 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        KeepConnections(c.kept);
        CapturingLog::Get().Clear();
        std::string firstWhy, nextWhy;
        {
            ServerAction action;
            std::unique_ptr<ZAVTables> first;
            if (c.openBefore)
            {
                first = std::make_unique<ZAVTables>();
                ASSERT_NE(first->GetDb(), nullptr);
            }
            FrozenServer::Frozen([&] {
                wxString title;
                if (!first)
                    first = std::make_unique<ZAVTables>();
                const ReadOutcome read = first->GetBookTitle("2070360024", &title, false);
                EXPECT_TRUE(read.IsUnread());
                firstWhy = read.Why().ToStdString();
                first.reset();
                ZAVTables next; // the same action's next unit of work
                EXPECT_EQ(next.GetDb(), nullptr);
                const ReadOutcome again = next.GetBookTitle("2070360024", &title, false);
                EXPECT_TRUE(again.IsUnread());
                nextWhy = again.Why().ToStdString();
            });
        }
        EXPECT_EQ(firstWhy, silent);
        EXPECT_EQ(nextWhy, silent);
        EXPECT_EQ(NoAnswerMessages(), 1) << CapturingLog::Get().Dump();
        EXPECT_FALSE(CapturingLog::Get().Dump().Contains("connection")) << CapturingLog::Get().Dump();
        StartAfresh();
    }

    // The books page's New, its server silent: the book is not created, for that one reason.
    auto* page = new BooksPanel(m_frame, wxID_ANY);
    StartAfresh();
    CapturingLog::Get().Clear();
    FrozenServer::Frozen([&] {
        ServerAction action;
        wxTEST_DIALOG(page->NewValue(), EnterIsbn("123456789X"));
    });
    EXPECT_TRUE(CapturingLog::Get().Contains("Book 123456789X was not created: " + wxString(silent)))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(NoAnswerMessages(), 1) << CapturingLog::Get().Dump();
    EXPECT_FALSE(CapturingLog::Get().Dump().Contains("connection")) << CapturingLog::Get().Dump();

    // A client's save, its server silent: nothing saved, for that one reason.
    zavtest::ExecSql("INSERT INTO contacts (id, isClient, lastName) VALUES (1, 1, 'Meier')");
    StartAfresh();
    auto* client = new ClientDetailsFrame(nullptr, ContactsIds::ClientEditorWindow, "Client");
    ASSERT_TRUE(client->GetPanel()->LoadValues(1)) << CapturingLog::Get().Dump();
    client->GetPanel()->GetTcLastname()->SetValue("Meyer");
    CapturingLog::Get().Clear();
    FrozenServer::Frozen([&] {
        ServerAction action;
        EXPECT_FALSE(client->GetPanel()->SaveValues());
    });
    EXPECT_EQ(zavtest::QueryValue("SELECT lastName FROM contacts WHERE id = 1"), "Meier");
    EXPECT_TRUE(CapturingLog::Get().Contains(silent)) << CapturingLog::Get().Dump();
    EXPECT_EQ(NoAnswerMessages(), 1) << CapturingLog::Get().Dump();
    EXPECT_FALSE(CapturingLog::Get().Dump().Contains("connection")) << CapturingLog::Get().Dump();

    // A server that refuses the login is told as such: there is no connection.
    mysqlConnectInf refused = zavtest::TestParameters();
    refused.password = "not the password";
    StartAfresh(refused);
    CapturingLog::Get().Clear();
    {
        ServerAction action;
        wxString title;
        ZAVTables tables;
        EXPECT_EQ(tables.GetBookTitle("2070360024", &title, false).Why().ToStdString(),
                  "there is no connection to the database server");
    }
    EXPECT_EQ(NoAnswerMessages(), 0) << CapturingLog::Get().Dump();
    StartAfresh();
}
} // namespace
