// Every window that writes, its try held (the answer to its COMMIT lost, the server then
// silent) when the program ends without a word: the try is on the station's disk while the
// window holds it, and the next start tells the user what became of it. A window added later
// is covered by adding its row.
#include "catalogue/BookDetailsFrame.h"
#include "catalogue/BookReserveDlg.h"
#include "catalogue/BooksIds.h"
#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/PurchaseOrder.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "common/AddressDetailDlg.h"
#include "common/AuthorsDlg.h"
#include "common/HeldTries.h"
#include "common/PhoneDetailDlg.h"
#include "common/PlacesDlg.h"
#include "common/ValuesCtrls.h"
#include "data/ConnectionSource.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "deliveries/CheckInPages.h"
#include "deliveries/CheckInStore.h"
#include "deliveries/DeliveriesDlg.h"
#include "orders/OrderItemDlg.h"
#include "orders/OrderItemRow.h"
#include "orders/OrdersData.h"
#include "orders/OrdersDlg.h"
#include "orders/ResearchFrame.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/DbFixture.h"
#include "tests/support/LostCommits.h"
#include "tests/support/MoneyLiterals.h"
#include "tests/support/Stations.h"
#include "tests/support/StockBookLine.h"
#include "tests/support/SystemCalls.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDatabase.h"
#include "till/TillIds.h"
#include "till/TransactionsData.h"
#include "till/TransactionsDlg.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
using zavtest::Click;
using zavtest::CommitLoss;
using zavtest::Logged;

// The window as its try left it: whether it holds the try, and how it goes when the program
// ends (destroyed without a question, as a crash or a power cut leaves it).
struct Holding
{
    bool held = false;
    std::function<void()> end;
};

Holding DialogHolding(bool held, wxWindow* window)
{
    return {held, [window] { window->Destroy(); }};
}

// A dialog whose OK, or a frame whose closing, asks "Save changes?" first.
void SaveChangesYes(const std::function<void()>& action)
{
    wxTEST_DIALOG(action(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes?"));
}

struct Writer
{
    const char* window;
    // What the user reads of the try at the next start, up to " was stored." (any time of
    // day the words carry is left out), and how it is tried again when it was not stored.
    const char* tried;
    const char* again;
    // What the try stores, read on another connection: its value when stored, and when not.
    const char* check;
    const char* stored;
    const char* notStored;
    // Opens the window on the shop's records and makes its try, the relay armed.
    std::function<Holding(wxWindow* parent)> tryIt;
};

std::vector<Writer> Writers()
{
    return {
        {"address dialog", "The new address of Client n\u00b0 0009", "saved again",
         "SELECT COUNT(*) FROM addresses WHERE street1 = 'Rue C'", "1", "0",
         [](wxWindow* parent) {
             auto* dialog = new AddressDetailDlg(parent, wxID_ANY, "New address", 9, true);
             dialog->GetTcStreet1()->SetValue("Rue C");
             dialog->Show();
             Click(dialog, wxID_OK);
             return DialogHolding(dialog->IsHeld() && dialog->IsShown(), dialog);
         }},
        {"phone dialog", "The new phone of Client n\u00b0 0009", "saved again",
         "SELECT COUNT(*) FROM phones WHERE phoneNumber = '022 300 00 00'", "1", "0",
         [](wxWindow* parent) {
             auto* dialog = new PhoneDetailDlg(parent, wxID_ANY, "New phone", 9, true);
             dialog->GetTcNumber()->SetValue("022 300 00 00");
             dialog->Show();
             Click(dialog, wxID_OK);
             return DialogHolding(dialog->IsHeld() && dialog->IsShown(), dialog);
         }},
        {"author dialog", "The new author", "saved again", "SELECT COUNT(*) FROM authors WHERE lastName = 'Calvino'",
         "1", "0",
         [](wxWindow* parent) {
             auto* dialog = new AuthorsValueDlg(parent, wxID_ANY, "New author");
             dialog->GetTcLastname()->SetValue("Calvino");
             dialog->Show();
             Click(dialog, wxID_OK);
             return DialogHolding(dialog->IsHeld() && dialog->IsShown(), dialog);
         }},
        {"place dialog", "The new place", "saved again", "SELECT COUNT(*) FROM places WHERE place = 'Lausanne'", "1",
         "0",
         [](wxWindow* parent) {
             auto* dialog = new PlacesValueDlg(parent, wxID_ANY, "New place");
             dialog->GetTcPostcode()->SetValue("1003");
             dialog->GetTcPlace()->SetValue("Lausanne");
             dialog->Show();
             Click(dialog, wxID_OK);
             return DialogHolding(dialog->IsHeld() && dialog->IsShown(), dialog);
         }},
        {"held-book dialog", "The change of Book held n\u00b0 0710", "saved again",
         "SELECT quantity FROM reserves WHERE id = 710", "3", "2",
         [](wxWindow* parent) {
             auto* dialog = new BookReserveDlg(parent, wxID_ANY, "Book held", 1, false, wxString());
             dialog->LoadValues(710);
             dialog->Show();
             dialog->GetTcQty()->ChangeValue("3");
             wxTEST_DIALOG(Click(dialog, wxID_OK), wxExpectModal<wxMessageDialog>(wxYES).Describe("Transfer?"));
             return DialogHolding(dialog->IsHeld() && dialog->IsShown(), dialog);
         }},
        {"book editor", "The change of book 2070360024", "saved again",
         "SELECT quantity FROM books WHERE ISBN = '2070360024'", "60005", "60000",
         [](wxWindow* parent) {
             auto* frame = new BookDetailsFrame(parent, BooksIds::BooksEditorWindow, "Book 2070360024");
             frame->GetPanel()->LoadValues("2070360024");
             frame->GetPanel()->GetTcStock()->SetValue("60005");
             SaveChangesYes([frame] { frame->Close(); });
             return DialogHolding(frame->GetPanel()->IsHeld() && !wxPendingDelete.Member(frame), frame);
         }},
        {"client editor", "The save of Client n\u00b0 0001", "saved again",
         "SELECT deposit FROM contacts WHERE id = 1", "125.00", "100.00",
         [](wxWindow*) {
             auto* frame = new ClientDetailsFrame(nullptr, ContactsIds::ClientEditorWindow, "client");
             frame->GetPanel()->LoadValues(1);
             frame->GetPanel()->GetTcDeposit()->SetValue("125");
             SaveChangesYes([frame] { frame->Close(); });
             return DialogHolding(frame->GetPanel()->IsHeld() && !wxPendingDelete.Member(frame), frame);
         }},
        {"supplier editor", "The save of the new supplier", "saved again",
         "SELECT COUNT(*) FROM contacts WHERE companyName = 'Ink SA'", "1", "0",
         [](wxWindow*) {
             auto* frame = new SupplierDetailsFrame(nullptr, ContactsIds::SupplierEditorWindow, "supplier");
             frame->GetPanel()->GetTcCompanyname()->SetValue("Ink SA");
             SaveChangesYes([frame] { frame->Close(); });
             return DialogHolding(frame->GetPanel()->IsHeld() && !wxPendingDelete.Member(frame), frame);
         }},
        {"research window", "The save of the new research", "saved again", "SELECT COUNT(*) FROM researches", "1",
         "0",
         [](wxWindow*) {
             auto* frame = new ResearchFrame(nullptr, wxID_ANY, "New research");
             frame->LoadValues(0);
             frame->GetTcNickname()->SetValue("Roe");
             SaveChangesYes([frame] { Click(frame, wxID_OK); });
             return DialogHolding(frame->IsHeld() && !wxPendingDelete.Member(frame), frame);
         }},
        {"stored order's edit", "The edit of order n\u00b0 0010", "saved again",
         "SELECT note FROM orders WHERE id = 10", "new note", "old note",
         [](wxWindow* parent) {
             auto* dialog =
                 new OrdersDlg(parent, wxID_ANY, "Client order 0010", nullptr, 10, OrdersDlg::StoredClientOrder, false);
             dialog->GetTcNote()->SetValue("new note");
             SaveChangesYes([dialog] { Click(dialog, wxID_CANCEL); });
             return DialogHolding(dialog->IsHeld() && dialog->GetReturnCode() != wxID_CANCEL, dialog);
         }},
        {"order's Proceed", "The stock order of 1 line of ", "proceeded again", "SELECT COUNT(*) FROM orderdetails",
         "2", "1",
         [](wxWindow* parent) {
             auto draft = std::make_shared<OrdersData>(true);
             OrderItemRow line;
             EXPECT_TRUE(line.LoadBookData("B1", nullptr).IsRead());
             draft->lines.Add(line);
             auto* dialog = new OrdersDlg(parent, wxID_ANY, "Order", draft.get(), 0, OrdersDlg::StockDraft, false);
             Click(dialog, 10150);
             return Holding{dialog->IsHeld(), [dialog, draft] { dialog->Destroy(); }};
         }},
        {"order-line dialog", "The change of order line n\u00b0 0100", "saved again",
         "SELECT quantity FROM orderdetails WHERE id = 100", "3", "5",
         [](wxWindow* parent) {
             auto line = std::make_shared<OrderItemRow>();
             {
                 ZAVTables tables;
                 EXPECT_TRUE(tables.GetOrderDetail(100, line.get()));
             }
             auto* dialog = new OrderItemDlg(parent, wxID_ANY, "Client order item", 0, line.get());
             dialog->Show();
             dialog->GetTcQty()->ChangeValue("3");
             Click(dialog, wxID_OK);
             return Holding{dialog->IsShown(), [dialog, line] { dialog->Destroy(); }};
         }},
        {"delivery dialog", "The new delivery", "saved again",
         "SELECT COUNT(*) FROM deliveries WHERE invoiceNumber = 'LOST-1'", "1", "0",
         [](wxWindow* parent) {
             auto* dialog = new DeliveriesDlg(parent, wxID_ANY, "New delivery", 0);
             SelectId(dialog->GetCbSupplier(), 12);
             dialog->GetTcInvoice()->SetValue("LOST-1");
             dialog->Show();
             SaveChangesYes([dialog] { Click(dialog, wxID_OK); });
             return DialogHolding(dialog->IsShown(), dialog);
         }},
        {"till", "The sale of 12.30 of ", "rung again", "SELECT COUNT(*) FROM sales", "1", "0",
         [](wxWindow*) {
             auto cart = std::make_shared<TransactionsData>();
             cart->cartRows.Add(StockBookLine(12.30_fr));
             auto* till = new TransactionsDlg(nullptr, wxID_ANY, "Transaction", cart.get());
             till->InitDialog();
             till->GetChPrint()->SetValue(false);
             till->GetTcCash()->SetValue("20");
             wxCommandEvent click(wxEVT_BUTTON, ID_TILL_BT_TILL);
             click.SetEventObject(till);
             till->ProcessWindowEvent(click);
             return Holding{till->IsHeld(), [till, cart] { till->Destroy(); }};
         }},
        {"check-in's Finish", "The check-in of delivery n\u00b0 0005 of ", "checked in again",
         "SELECT quantity FROM books WHERE ISBN = 'B1'", "5", "4",
         [](wxWindow* parent) {
             // The run's plan as the wizard's pages leave it, finished from its last page.
             auto plan = std::make_shared<CheckInPlan>();
             plan->SetName(wxString::Format(L"The check-in of delivery n\u00b0 %04d", 5));
             plan->Add([](ZAVTables& tables, CheckInPlan::Created&, wxString*) {
                 return tables.GetDb() && tables.GetDb()->ExecSql("UPDATE books SET quantity = quantity + 1"
                                                                  " WHERE ISBN = 'B1'");
             });
             const bool stored = RunPlanStep(parent, *plan, {}, PlanEnd::Store);
             return Holding{!stored && plan->MayBeStored(), [plan] {}};
         }},
        {"purchase order's send", "Purchase order n\u00b0 ", "sent again",
         "SELECT COUNT(*) FROM orderdetails WHERE po_id <> 0", "1", "0",
         [](wxWindow*) {
             // The supplier editor's send of its pending line, the order's file already made.
             auto line = std::make_shared<OrderItemRow>();
             {
                 ZAVTables tables;
                 EXPECT_TRUE(tables.GetOrderDetail(100, line.get()));
             }
             int orderId = 0;
             EXPECT_TRUE(PurchaseOrder::ReserveId(2, &orderId));
             const ActionKey key;
             const UnitOutcome outcome = PurchaseOrder::Send(key, PurchaseOrder::SendTried(orderId), 2, orderId,
                                                             {line.get()}, [] { return true; });
             return Holding{outcome == UnitOutcome::Unknown, [] {}};
         }},
    };
}

class HeldTriesTest : public zavtest::DbFrameFixture
{
protected:
    void SetUp() override
    {
        DbFrameFixture::SetUp();
        // A dialog that no wxTEST_DIALOG expects fails the test instead of waiting for a user.
        m_noDialogs = std::make_unique<wxTestingModalHook>(__FILE__, __LINE__);
        m_lost = std::make_unique<zavtest::LostCommits>();
        m_folder = std::make_unique<zavtest::TempFolder>("zav-held-windows");
    }

    void TearDown() override
    {
        HeldTries::SetPlace(wxString(), wxString(), wxString());
        m_noDialogs.reset();
        DbFrameFixture::TearDown();
        m_lost.reset();
        m_folder.reset();
    }

    // The program logged into the shop: where its held tries are kept, its slot made once its
    // window is up.
    void Start() const
    {
        HeldTries::SetPlace(m_folder->Path(), "127.0.0.1:1", "shop");
        HeldTries::Ready();
    }

    size_t Records() const
    {
        wxArrayString names;
        wxDir::GetAllFiles(m_folder->Path(), &names, "*.held", wxDIR_FILES);
        return names.GetCount();
    }

    // How many messages tell of the try: its words, then what became of it.
    static int Told(const wxString& tried, const wxString& told)
    {
        int count = 0;
        for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
            count += entry.text.StartsWith(tried) && entry.text.EndsWith(told) ? 1 : 0;
        return count;
    }

    // The next start, which tells what became of the new VAT rate's try: `told` after its
    // words, or nothing of it when null.
    void StartAgainAndExpectTold(const char* told) const
    {
        Start();
        CapturingLog::Get().Clear();
        HeldTries::LookForLeft();
        if (told)
        {
            EXPECT_EQ(Told("The new VAT rate 7.70", told), 1) << CapturingLog::Get().Dump();
        }
        else
        {
            EXPECT_FALSE(CapturingLog::Get().Contains("The new VAT rate")) << CapturingLog::Get().Dump();
        }
    }

    static void Shop()
    {
        zavtest::ClearAllTables();
        Sql("INSERT INTO vatrates (id, rate, isDefault) VALUES (1, 0, 0), (2, 2.4, 1);"
            "INSERT INTO categories (id, name, isDefault) VALUES (1, 'Novel', 1);"
            "INSERT INTO bindings (id, name, isDefault) VALUES (1, 'Paperback', 1);"
            "INSERT INTO displaycategories (id, name, isDefault) VALUES (1, 'Shelf', 1);"
            "INSERT INTO publishers (id, name, isDefault) VALUES (1, 'Gallimard', 1);"
            "INSERT INTO addresstypes (id, name) VALUES (1, 'Home');"
            "INSERT INTO places (id, place, postcode) VALUES (1, 'Geneva', '1200');"
            "INSERT INTO contacts (id, isClient, isSupplier, firstName, lastName, companyName, deposit) VALUES"
            " (1, 1, 0, 'Ann', 'Rossi', '', 100), (2, 0, 1, '', '', 'Books SA', 0),"
            " (9, 1, 0, 'Nine', 'Nine', '', 0), (12, 0, 1, '', '', 'Paper SA', 0);"
            "INSERT INTO books (ISBN, title, price, quantity, vatrates_id, categories_id, bindings_id,"
            " displaycategories_id, publishers_id, contacts_id) VALUES"
            " ('2070360024', 'Stock book', 12.30, 60000, 2, 1, 1, 1, 1, 2),"
            " ('B1', 'First book', 10, 4, 2, 1, 1, 1, 1, 2);"
            "INSERT INTO reserves (id, contacts_id, books_ISBN, quantity, damagedQuantity, price, date)"
            " VALUES (710, 1, '2070360024', 2, 0, 9.5, '2026-02-01');"
            "INSERT INTO orders (id, contacts_id, orderStatus, note) VALUES (10, 1, 0, 'old note');"
            "INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN, date, quantity, price)"
            " VALUES (100, 10, 0, 2, 'B1', '2026-01-05', 5, 10)");
    }

    std::unique_ptr<wxTestingModalHook> m_noDialogs;
    std::unique_ptr<zavtest::LostCommits> m_lost;
    std::unique_ptr<zavtest::TempFolder> m_folder;
};
} // namespace

// Held, then the program ended: the next start tells whether the try was stored (the answer
// lost) or not (the COMMIT held back), and what it stored is there once, or not at all.
TEST_F(HeldTriesTest, ATryHeldWhenTheProgramEndedIsToldAtTheNextStart)
{
    const struct
    {
        CommitLoss loss;
        bool stored;
    } losses[] = {{CommitLoss::AnswerLostServerDown, true}, {CommitLoss::HeldBackServerDown, false}};
    for (const Writer& w : Writers())
    {
        for (const auto& l : losses)
        {
            SCOPED_TRACE(std::string(w.window) + ", " + zavtest::Describe(l.loss));
            Shop();
            Start();
            CapturingLog::Get().Clear();
            m_lost->Arm(l.loss);
            const Holding holding = w.tryIt(m_frame);
            EXPECT_TRUE(holding.held) << CapturingLog::Get().Dump();
            EXPECT_EQ(Records(), 1u) << "kept on disk while the window holds it";

            // The program ends: its windows go without a word, its records stay on disk.
            HeldTries::SetPlace(wxString(), wxString(), wxString());
            holding.end();
            wxTheApp->ProcessIdle();
            m_lost->Heal();

            // The next start.
            Start();
            CapturingLog::Get().Clear();
            HeldTries::LookForLeft();
            const wxString told =
                l.stored ? wxString(" was stored.") : wxString(" was not stored: it can be ") + w.again + ".";
            EXPECT_EQ(Told(wxString::FromUTF8(w.tried), told), 1) << CapturingLog::Get().Dump();
            EXPECT_EQ(Records(), 0u);
            EXPECT_EQ(Value(w.check), l.stored ? w.stored : w.notStored);
        }
    }
}

namespace
{
// The child logs in as the program in this process does: with the station's login.
void ShareStationLogin()
{
    setenv("ZAV_TEST_STATION_USER", zavtest::StationDb().user.c_str(), 1);
    setenv("ZAV_TEST_STATION_PASSWORD", zavtest::StationDb().password.c_str(), 1);
}

// The tries kept in `dir`, read as another program would (any thread): records of their own,
// and slots that hold one (`key`'s only, when given).
int TriesOnDisk(const std::string& dir, const ActionKey* key = nullptr)
{
    int count = 0;
    if (DIR* folder = opendir(dir.c_str()))
    {
        while (const dirent* item = readdir(folder))
        {
            const std::string name = item->d_name;
            const auto endsWith = [&name](const std::string& end) {
                return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
            };
            if (endsWith(".held"))
                count += key == nullptr || name == key->Text() + ".held" ? 1 : 0;
            else if (endsWith(".slot"))
            {
                std::string block(4096, '\0');
                const int fd = open((dir + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
                const ssize_t n = fd >= 0 ? pread(fd, &block[0], block.size(), 0) : -1;
                if (fd >= 0)
                    close(fd);
                block.resize(n > 0 ? static_cast<size_t>(n) : 0);
                count += block.compare(0, 8, "zav-try ") == 0 &&
                                 (key == nullptr || block.find("key " + key->Text() + "\n") != std::string::npos)
                             ? 1
                             : 0;
            }
        }
        closedir(folder);
    }
    return count;
}

bool IsCommit(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text.find_first_not_of(" \t\r\n") != std::string::npos &&
           text.substr(text.find_first_not_of(" \t\r\n")) == "COMMIT";
}
} // namespace

// The program killed while its COMMIT waits for the server's answer (a power cut, a kill):
// the try was on the station's disk before the COMMIT left, and the next start against the
// same shop tells what became of it. A commit that was answered leaves no record behind.
TEST_F(HeldTriesTest, ATryWhoseCommitIsUnansweredWhenTheProgramIsKilledIsToldAtTheNextStart)
{
    const struct
    {
        const char* what;
        bool loseAnswer; // the server stores it; its answer never comes
        bool holdBack;   // the COMMIT never reaches the server
        const char* told; // at the next start, after "The new VAT rate 7.70"; nothing when null
        const char* rates;
    } cases[] = {
        {"answered", false, false, nullptr, "1"},
        {"stored, its answer never comes", true, false, " was stored.", "1"},
        {"held back, never reaching the server", false, true, " was not stored: it can be stored again.", "0"},
    };
    const std::string folder = m_folder->Path();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Sql("DELETE FROM vatrates; DELETE FROM doneactions");
        CommitRelay relay(zavtest::TestParameters().port);
        ASSERT_TRUE(relay.Started());
        relay.KeepWaiting(true);
        relay.LoseNextCommitAnswers(c.loseAnswer ? 1 : 0);
        relay.HoldBackNextCommits(c.holdBack ? 1 : 0);
        std::atomic<int> keptAtCommit{-1};
        relay.BeforeStatement([&](const std::string& text) {
            if (IsCommit(text))
                keptAtCommit = TriesOnDisk(folder);
        });

        const ActionKey key;
        const std::string port = std::to_string(relay.Port());
        const std::string database = zavtest::TestParameters().database.ToStdString();
        ShareStationLogin();
        const char* const argv[] = {HELD_TRY_CHILD, folder.c_str(), port.c_str(), database.c_str(),
                                    key.Text().c_str(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, HELD_TRY_CHILD, nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
        int status = 0;
        bool ended = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!ended && std::chrono::steady_clock::now() < until)
        {
            if ((c.loseAnswer && relay.AnswersLost() == 1) || (c.holdBack && relay.CommitsHeldBack() == 1))
                break;
            ended = waitpid(child, &status, WNOHANG) == child;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const bool waiting = !ended;
        if (waiting)
        {
            // Ended without a word while the COMMIT waits (or, when nothing was lost, stuck).
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        EXPECT_EQ(waiting, c.loseAnswer || c.holdBack);
        if (!waiting)
        {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stored as asked";
        }
        EXPECT_EQ(relay.CommitsSeen(), 1);
        EXPECT_EQ(keptAtCommit, 1) << "on disk before the COMMIT left";
        EXPECT_EQ(TriesOnDisk(folder), c.told ? 1 : 0);

        StartAgainAndExpectTold(c.told);
        EXPECT_EQ(TriesOnDisk(folder), 0);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM vatrates"), c.rates);
    }
}

// The program killed at each step of keeping its try, which it does before its unit takes a
// lock: as it writes it (nothing of the try is on disk yet, and nothing was sent), between the
// write and its sync, and once it is synced, as the unit's first statement reaches the server.
// The next start tells each truly: nothing, or not stored.
TEST_F(HeldTriesTest, AProgramKilledAtEachStepOfKeepingItsTryIsToldTrulyAtTheNextStart)
{
    const struct
    {
        const char* what;
        const char* step; // the child's own end; none: the test ends it at its first statement
        int signal;
        const char* told; // at the next start, after "The new VAT rate 7.70"; nothing when null
    } cases[] = {
        {"as it writes its try", "write", SIGSYS, nullptr},
        {"between the write and its sync", "sync", SIGSYS, " was not stored: it can be stored again."},
        {"once synced, at its first statement", "", SIGKILL, " was not stored: it can be stored again."},
    };
    const std::string folder = m_folder->Path();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Sql("DELETE FROM vatrates; DELETE FROM doneactions");
        CommitRelay relay(zavtest::TestParameters().port);
        ASSERT_TRUE(relay.Started());
        std::atomic<pid_t> child{0};
        std::atomic<int> keptAtFirstStatement{-1};
        relay.BeforeStatement([&](const std::string& text) {
            if (text.find("doneactions") == std::string::npos || keptAtFirstStatement != -1)
                return;
            keptAtFirstStatement = TriesOnDisk(folder);
            if (*c.step == '\0' && child > 0)
                kill(child, SIGKILL);
        });

        const ActionKey key;
        const std::string port = std::to_string(relay.Port());
        const std::string database = zavtest::TestParameters().database.ToStdString();
        ShareStationLogin();
        std::vector<const char*> argv = {HELD_TRY_CHILD, folder.c_str(), port.c_str(), database.c_str(),
                                         key.Text().c_str()};
        if (*c.step != '\0')
            argv.push_back(c.step);
        argv.push_back(nullptr);
        pid_t spawned = 0;
        ASSERT_EQ(posix_spawn(&spawned, HELD_TRY_CHILD, nullptr, nullptr, const_cast<char* const*>(argv.data()),
                              environ),
                  0);
        child = spawned;
        int status = 0;
        bool ended = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!ended && std::chrono::steady_clock::now() < until)
        {
            ended = waitpid(spawned, &status, WNOHANG) == spawned;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended)
        {
            kill(spawned, SIGKILL);
            waitpid(spawned, &status, 0);
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
        if (*c.step == '\0')
        {
            EXPECT_EQ(keptAtFirstStatement, 1) << "synced before the unit's first statement";
        }
        EXPECT_EQ(relay.CommitsSeen(), 0);
        EXPECT_EQ(TriesOnDisk(folder, &key), c.told ? 1 : 0);

        StartAgainAndExpectTold(c.told);
        EXPECT_EQ(TriesOnDisk(folder), 0);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM vatrates"), "0");
        HeldTries::SetPlace(wxString(), wxString(), wxString());
    }
}

// Two programs started on the same home at once, the first one put aside by the system as it
// makes its slot while the second one makes its own and runs a sale: each keeps its try in a
// slot of its own, and both killed while their COMMIT waits for its answer, the next start
// tells both tries. Neither program takes over or writes over the other's.
TEST_F(HeldTriesTest, TwoProgramsStartedAtOnceEachKeepTheirOwnTry)
{
    Sql("DELETE FROM vatrates; DELETE FROM doneactions");
    ShareStationLogin();
    const std::string folder = m_folder->Path();
    CommitRelay relay(zavtest::TestParameters().port);
    ASSERT_TRUE(relay.Started());
    relay.KeepWaiting(true);
    relay.LoseNextCommitAnswers(2);
    const std::string port = std::to_string(relay.Port());
    const std::string database = zavtest::TestParameters().database.ToStdString();
    const ActionKey keys[2];
    const auto spawn = [&](const ActionKey& key, const char* step) {
        std::vector<const char*> argv = {HELD_TRY_CHILD, folder.c_str(), port.c_str(), database.c_str(),
                                         key.Text().c_str()};
        if (step != nullptr)
            argv.push_back(step);
        argv.push_back(nullptr);
        pid_t child = 0;
        EXPECT_EQ(posix_spawn(&child, HELD_TRY_CHILD, nullptr, nullptr, const_cast<char* const*>(argv.data()),
                              environ),
                  0);
        return child;
    };
    // A child, and whether it ended (its end collected).
    struct Child
    {
        pid_t pid = 0;
        bool ended = false;
    };
    // True once `reached` holds; false when the child ended first or the time ran out.
    const auto waitFor = [](Child& child, const std::function<bool()>& reached) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!child.ended && std::chrono::steady_clock::now() < until)
        {
            if (reached())
                return true;
            child.ended = waitpid(child.pid, nullptr, WNOHANG) == child.pid;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    const auto end = [](Child& child) {
        if (child.pid <= 0 || child.ended)
            return;
        kill(child.pid, SIGKILL);
        kill(child.pid, SIGCONT);
        waitpid(child.pid, nullptr, 0);
        child.ended = true;
    };

    Child first{spawn(keys[0], "lock")};
    ASSERT_GT(first.pid, 0);
    bool stopped = false;
    waitFor(first, [&] {
        int status = 0;
        if (waitpid(first.pid, &status, WNOHANG | WUNTRACED) != first.pid)
            return false;
        stopped = WIFSTOPPED(status);
        first.ended = !stopped;
        return true;
    });
    if (!stopped)
        end(first);
    ASSERT_TRUE(stopped) << "the first program stops as it makes its slot";

    Child second{spawn(keys[1], nullptr)};
    const bool secondWaits = second.pid > 0 && waitFor(second, [&] { return relay.AnswersLost() == 1; });
    end(second);
    kill(first.pid, SIGCONT);
    const bool firstWaits = secondWaits && waitFor(first, [&] { return relay.AnswersLost() == 2; });
    end(first);
    ASSERT_TRUE(secondWaits) << "the second program's COMMIT waits for its answer";
    ASSERT_TRUE(firstWaits) << "the first program's COMMIT waits for its answer";
    EXPECT_EQ(TriesOnDisk(folder, &keys[0]), 1);
    EXPECT_EQ(TriesOnDisk(folder, &keys[1]), 1);

    Start();
    CapturingLog::Get().Clear();
    HeldTries::LookForLeft();
    EXPECT_EQ(Told("The new VAT rate 7.70", " was stored."), 2) << CapturingLog::Get().Dump();
    EXPECT_EQ(TriesOnDisk(folder), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM vatrates"), "2");
}

// Each keyed unit keeps its try with one synced write, on disk before the unit's first
// statement takes a lock, and settles it after the COMMIT without a sync, a rename or a
// removal; no folder is synced for it.
TEST_F(HeldTriesTest, AKeyedUnitKeepsItsTryWithOneSyncBeforeItTakesALock)
{
    CommitRelay relay(zavtest::TestParameters().port);
    ASSERT_TRUE(relay.Started());
    zavtest::ConnectThrough(relay);
    Start();
    const std::string folder = m_folder->Path();
    std::vector<ActionKey> keys(3);
    std::atomic<size_t> unit{0};
    std::atomic<int> keptAtFirstLock{0};
    relay.BeforeStatement([&](const std::string& text) {
        if (text.find("INSERT INTO doneactions") != std::string::npos && unit < keys.size())
            keptAtFirstLock += TriesOnDisk(folder, &keys[unit]);
    });
    int stored = 0;
    const zavtest::SystemCalls calls = zavtest::CountSystemCalls(folder, [&] {
        for (unit = 0; unit < keys.size(); ++unit)
            stored += RunKeyedUnitOfWork(keys[unit], {"The new VAT rate 7.70", "stored again"},
                                         [](ZAVTables& tables) {
                                             return tables.GetDb() != nullptr &&
                                                    tables.GetDb()->ExecSql(
                                                        "INSERT INTO vatrates (rate) VALUES (7.7)");
                                         }) == UnitOutcome::Stored
                          ? 1
                          : 0;
    });
    ConnectionSource::SetParameters(zavtest::TestParameters());
    if (!calls.traced)
        GTEST_SKIP() << "this system does not let a test trace its own threads";
    EXPECT_EQ(stored, 3);
    EXPECT_EQ(keptAtFirstLock, 3) << "each try on disk before its unit's first statement";
    EXPECT_EQ(calls.syncs, 3) << "one sync a unit";
    EXPECT_EQ(calls.renames, 0);
    EXPECT_EQ(calls.removals, 0);
    EXPECT_EQ(TriesOnDisk(folder), 0) << "each settled once stored";
}

// However slow the disk, the unit's first statement leaves only once the try is there.
TEST_F(HeldTriesTest, AKeyedUnitWaitsForItsTryOnASlowDisk)
{
    CommitRelay relay(zavtest::TestParameters().port);
    ASSERT_TRUE(relay.Started());
    zavtest::ConnectThrough(relay);
    Start();
    // A disk whose synced write takes a third of a second.
    SetTryKeeper(
        [](const ActionKey& key, const TryWords& tried, bool tell) { return HeldTries::Keep(key, tried, tell); },
        &HeldTries::Settle,
        [](const ActionKey& key, const TryWords& tried) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return HeldTries::Open(key, tried);
        },
        &HeldTries::Close);
    const std::string folder = m_folder->Path();
    const ActionKey key;
    std::atomic<int> keptAtFirst{-1};
    relay.BeforeStatement([&](const std::string& text) {
        if (text.find("INSERT INTO doneactions") != std::string::npos)
            keptAtFirst = TriesOnDisk(folder, &key);
    });
    const UnitOutcome outcome =
        RunKeyedUnitOfWork(key, {"The new VAT rate 7.70", "stored again"}, [](ZAVTables& tables) {
            return tables.GetDb() != nullptr && tables.GetDb()->ExecSql("INSERT INTO vatrates (rate) VALUES (7.7)");
        });
    ConnectionSource::SetParameters(zavtest::TestParameters());
    Start();
    EXPECT_EQ(outcome, UnitOutcome::Stored);
    EXPECT_EQ(keptAtFirst, 1) << "the try on disk before the unit's first statement";
    EXPECT_EQ(TriesOnDisk(folder), 0) << "settled once stored";
}
