// A sale the server did not confirm, left by the cashier or by a program that ended, looked
// for once the server answers again.
#include "common/HeldTries.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/LostCommits.h"
#include "tests/support/TempFolder.h"
#include "tests/till/TillFixture.h"
#include "till/TillIds.h"
#include "till/TransactionsDlg.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <memory>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using zavtest::CommitLoss;
using zavtest::Logged;

class HeldSaleTest : public TillFixture
{
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        m_lost = std::make_unique<zavtest::LostCommits>();
        m_folder = std::make_unique<zavtest::TempFolder>("zav-held");
        HeldTries::SetPlace(m_folder->Path(), "127.0.0.1:1", "shop");
        zavtest::ClearAllTables();
        zavtest::ExecSql("INSERT INTO vatrates (id, rate, isDefault) VALUES (1, 0, 0), (2, 2.4, 1);"
                         "INSERT INTO books (ISBN, title, price, quantity, vatrates_id) VALUES"
                         " ('2070360024', 'Stock book', 12.30, 5, 2)");
    }

    void TearDown() override
    {
        HeldTries::SetPlace(wxString(), wxString(), wxString());
        TillFixture::TearDown();
        m_lost.reset();
        m_folder.reset();
    }

    size_t Records() const
    {
        wxArrayString names;
        wxDir::GetAllFiles(m_folder->Path(), &names, "*.held", wxDIR_FILES);
        return names.GetCount();
    }

    static void Press(TransactionsDlg& till, wxWindowID id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(&till);
        till.ProcessWindowEvent(click);
    }

    std::unique_ptr<zavtest::LostCommits> m_lost;
    std::unique_ptr<zavtest::TempFolder> m_folder;
};
} // namespace

// Delete on a till holding a sale the server may have stored asks first; No keeps the till as
// it was. Left, the sale stays on disk, and the first unit of work the server answers brings
// the cashier what became of it.
TEST_F(HeldSaleTest, ATillLeftWithAHeldSaleIsToldWhatBecameOfItOnceTheServerAnswers)
{
    const struct
    {
        CommitLoss loss;
        const char* told;
        const char* sales;
    } cases[] = {
        {CommitLoss::AnswerLostServerDown, " was stored.", "1"},
        {CommitLoss::HeldBackServerDown, " was not stored: it can be rung again.", "0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(zavtest::Describe(c.loss));
        zavtest::ExecSql("DELETE FROM sales; DELETE FROM daysales; UPDATE books SET quantity = 5");
        CapturingLog::Get().Clear();
        TransactionsData cart;
        cart.cartRows.Add(StockBookLine(12.30_fr, 3, 10)); // 33.20
        auto* till = new TransactionsDlg(nullptr, wxID_ANY, "Transaction", &cart);
        till->InitDialog();
        till->GetChPrint()->SetValue(false);
        m_lost->Arm(c.loss);

        bool heldAfterNo = false;
        size_t recordsWhileHeld = 0;
        wxString question;
        wxTimer press;
        press.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            till->GetTcCash()->SetValue("50");
            Press(*till, ID_TILL_BT_TILL);
            recordsWhileHeld = Records();
            wxTEST_DIALOG(Press(*till, wxID_CANCEL), wxExpectModal<wxMessageDialog>(wxID_NO));
            heldAfterNo = till->IsModal() && till->IsHeld();
            wxTEST_DIALOG(Press(*till, wxID_CANCEL), ExpectRun<wxMessageDialog>([&](wxMessageDialog* box) {
                              question = box->GetMessage();
                              return wxID_YES;
                          }));
        });
        press.StartOnce(50);
        wxTimer rescue;
        rescue.Bind(wxEVT_TIMER, [till](wxTimerEvent&) {
            if (till->IsModal())
                till->EndModal(wxID_ABORT);
        });
        rescue.StartOnce(10000);
        EXPECT_EQ(till->ShowModal(), wxID_CANCEL);
        till->Destroy();

        EXPECT_EQ(recordsWhileHeld, 1u) << "kept on disk while the till holds it";
        EXPECT_TRUE(heldAfterNo) << "No keeps the till as it was tried";
        const wxString sale = "The sale of 33.20 of " + cart.saleTried.AfterLast(' ');
        EXPECT_EQ(cart.saleTried, sale);
        EXPECT_TRUE(question.StartsWith(sale + " may have been stored")) << question;
        EXPECT_EQ(Records(), 1u) << "left, it is not forgotten";

        // The server answers the next unit of work: the left sale is looked for at once.
        m_lost->Heal();
        CapturingLog::Get().Clear();
        {
            ZAVTables next;
        }
        wxTheApp->ProcessPendingEvents();
        EXPECT_TRUE(Logged(wxString(sale + c.told).utf8_str())) << CapturingLog::Get().Dump();
        EXPECT_EQ(Records(), 0u);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), c.sales);
    }
}

// The program ended (killed) while its till held a sale: another copy still running leaves
// the sale alone; the next start finds it and tells what became of it.
TEST_F(HeldSaleTest, ASaleHeldWhenTheProgramWasKilledIsToldAtTheNextStart)
{
    m_lost->Arm(CommitLoss::AnswerLostServerDown);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0)
    {
        // The program, whose till holds the sale it tried, as the till keeps it.
        close(ready[0]);
        TransactionsData cart;
        cart.cartRows.Add(StockBookLine(12.30_fr, 3, 10));
        SaleRecord sale;
        sale.rows = &cart.cartRows;
        sale.saleDate = wxDateTime::Now();
        sale.cash = 50.00_fr;
        sale.key = &cart.saleKey;
        sale.tried = {"The sale of 33.20 of 12:04", "rung again"};
        UnitOutcome outcome = UnitOutcome::NotStored;
        CompleteSale(sale, SaleQuestion(), &outcome);
        const char held = outcome == UnitOutcome::Unknown ? 'h' : 'x';
        if (write(ready[1], &held, 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char held = 0;
    EXPECT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'h');

    m_lost->Heal();
    CapturingLog::Get().Clear();
    HeldTries::LookForLeft();
    EXPECT_FALSE(Logged("The sale of 33.20 of 12:04")) << "still held by a running program";
    EXPECT_EQ(Records(), 1u);

    kill(program, SIGKILL);
    int status = 0;
    waitpid(program, &status, 0);
    HeldTries::LookForLeft(); // the next start
    EXPECT_TRUE(Logged("The sale of 33.20 of 12:04 was stored.")) << CapturingLog::Get().Dump();
    EXPECT_EQ(Records(), 0u);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "1");
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2070360024'"), "2");
}

// Records of another shop's database, and a silent server, leave the records for later.
TEST_F(HeldSaleTest, ALookKeepsOtherShopsRecordsAndWhatASilentServerCannotTell)
{
    const ActionKey stored;
    zavtest::ExecSql("INSERT INTO doneactions (actionKey) VALUES ('" + stored.Text() + "')");
    HeldTries::SetPlace(m_folder->Path(), "127.0.0.1:1", "other shop");
    HeldTries::Leave(stored, {"The sale of 1.00 of 09:00", "rung again"});
    HeldTries::SetPlace(m_folder->Path(), "127.0.0.1:1", "shop");
    const ActionKey mine;
    HeldTries::Leave(mine, {"The sale of 2.00 of 09:01", "rung again"});
    CapturingLog::Get().Clear();

    m_lost->Arm(CommitLoss::HeldBackServerDown);
    HeldTries::LookForLeft();
    EXPECT_FALSE(Logged("The sale of 2.00")) << CapturingLog::Get().Dump();
    EXPECT_EQ(Records(), 2u);

    m_lost->Heal();
    HeldTries::LookForLeft();
    EXPECT_TRUE(Logged("The sale of 2.00 of 09:01 was not stored: it can be rung again.")) << CapturingLog::Get().Dump();
    EXPECT_FALSE(Logged("The sale of 1.00")) << "another shop's key is in another database";
    EXPECT_EQ(Records(), 1u);
}

// Records name the shop by the identity its database keeps once it is known, so that a login by
// another name for the same server finds them; a copy of the database under another identity
// does not, and records written before identities name the server as logged into. The identity
// is read once, at the start, before any try can be kept.
TEST_F(HeldSaleTest, ARecordIsFoundByTheShopsIdentityWhateverNameItsServerWasReachedBy)
{
    int identified = 0;
    const auto identify = [&identified](const wxString& identity) {
        return std::function<bool(wxString*)>([&identified, identity](wxString* read) {
            ++identified;
            *read = identity;
            return true;
        });
    };
    HeldTries::SetPlace(m_folder->Path(), "localhost:3306", "shop", identify("shop-1"));
    HeldTries::LookForLeft();
    EXPECT_EQ(identified, 1) << "read at the start, not again at a look";

    const struct
    {
        bool identityKnown; // the record was kept once the identity was read
        const char* loginServer;
        const char* loginIdentity;
        bool told;
    } cases[] = {
        {true, "127.0.0.1:3306", "shop-1", true},
        {true, "localhost:3306", "copy-of-shop", false},
        {false, "localhost:3306", "shop-1", true},
        {false, "127.0.0.1:3306", "shop-1", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.loginServer) + (c.identityKnown ? " identified" : " by server"));
        zavtest::TempFolder folder("zav-held-shop");
        const ActionKey key;
        const HeldTries::Try tried{"The sale of 4.00 of 09:03", "rung again"};
        if (c.identityKnown)
        {
            // Held by a window; the next look reads the identity and names the shop by it.
            HeldTries::SetPlace(folder.Path(), "localhost:3306", "shop", identify("shop-1"));
            HeldTries::Keep(key, tried);
            HeldTries::LookForLeft();
        }
        else
        {
            // As a program that did not know identities wrote it.
            wxFile record(wxFileName(folder.Path(), key.Text() + ".held").GetFullPath(), wxFile::write);
            record.Write("key " + key.Text() + "\nserver localhost:3306\ndatabase shop\ntext " + tried.text +
                         "\nagain " + tried.again + "\n");
        }
        // The program ended; the next start logs in by the case's name.
        HeldTries::SetPlace(wxString(), wxString(), wxString());
        HeldTries::SetPlace(folder.Path(), c.loginServer, "shop", identify(c.loginIdentity));
        CapturingLog::Get().Clear();
        HeldTries::LookForLeft();
        EXPECT_EQ(Logged("The sale of 4.00 of 09:03 was not stored: it can be rung again."), c.told)
            << CapturingLog::Get().Dump();
        wxArrayString left;
        wxDir::GetAllFiles(folder.Path(), &left, "*.held", wxDIR_FILES);
        EXPECT_EQ(left.GetCount(), c.told ? 0u : 1u);
        HeldTries::SetPlace(m_folder->Path(), "127.0.0.1:1", "shop");
    }
}
