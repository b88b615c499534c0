// A sale whose COMMIT, or the server's answer to it, is lost between the till and the server.
#include "app/GB.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/LostCommits.h"
#include "tests/support/PrintToFile.h"
#include "tests/support/TempFolder.h"
#include "tests/till/TillFixture.h"
#include "till/TillIds.h"
#include "till/TransactionInvoiceDlg.h"
#include "till/TransactionsDlg.h"

#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/filefn.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <memory>

namespace
{
using zavtest::CommitLoss;
using zavtest::Logged;

class LostSaleTest : public TillFixture
{
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        m_lost = std::make_unique<zavtest::LostCommits>();
    }

    void TearDown() override
    {
        TillFixture::TearDown();
        m_lost.reset();
    }

    static void Shop()
    {
        zavtest::ClearAllTables();
        zavtest::ExecSql("INSERT INTO vatrates (id, rate, isDefault) VALUES (1, 0, 0), (2, 2.4, 1);"
                         "INSERT INTO books (ISBN, title, price, quantity, vatrates_id) VALUES"
                         " ('2070360024', 'Stock book', 12.30, 5, 2)");
    }

    static void Press(TransactionsDlg& till, wxWindowID id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(&till);
        till.ProcessWindowEvent(click);
    }

    std::unique_ptr<zavtest::LostCommits> m_lost;
};

const char kStoredDespiteLoss[] = "The sale was stored; the server's answer was lost on the way";
const char kMayBeStored[] = "The database server did not confirm the sale: it may have been stored.";
const char kNotStored[] = "the server says the sale was not stored: it can be tried again.";
const char kStored[] = "Transaction proceed successfully";
} // namespace

// The cashier presses "Till sale" again as long as the till stays open: the sale is stored
// once, the cashier reads whether it was, and the till closes as after a confirmed sale.
TEST_F(LostSaleTest, ACashSaleIsStoredOnceAndTheTillClosesAsAfterAConfirmedSale)
{
    struct Expected
    {
        CommitLoss loss;
        bool firstCompletes;
        const char* firstTold;
        const char* repeatTold; // none when the first try completed
    };
    const Expected expected[] = {
        {CommitLoss::AnswerLost, true, kStoredDespiteLoss, nullptr},
        {CommitLoss::AnswerLostServerDown, false, kMayBeStored, kStoredDespiteLoss},
        {CommitLoss::HeldBack, false, kNotStored, kStored},
    };
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(zavtest::Describe(e.loss));
        Shop();
        CapturingLog::Get().Clear();
        TransactionsData cart;
        cart.cartRows.Add(StockBookLine(12.30_fr, 3, 10)); // 33.20
        auto* till = new TransactionsDlg(nullptr, wxID_ANY, "Transaction", &cart);
        till->InitDialog();
        till->GetChPrint()->SetValue(false);
        m_lost->Arm(e.loss);

        bool firstCompleted = false;
        wxString firstLog, repeatLog;
        wxString firstErrors;
        // Inside the till's modal loop: the cashier's press, and the repeat while it stays open.
        wxTimer press;
        press.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            till->GetTcCash()->SetValue("50");
            Press(*till, ID_TILL_BT_TILL);
            firstCompleted = till->IsCompleted();
            firstLog = CapturingLog::Get().Dump();
            for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
                if (entry.level <= wxLOG_Error)
                    firstErrors += entry.text + "\n";
            if (firstCompleted)
                return;
            m_lost->Heal();
            CapturingLog::Get().Clear();
            Press(*till, ID_TILL_BT_TILL);
            repeatLog = CapturingLog::Get().Dump();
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

        EXPECT_EQ(firstCompleted, e.firstCompletes);
        if (firstCompleted)
        {
            EXPECT_TRUE(firstErrors.empty()) << "a sale found stored is told as stored, with no error:\n" << firstErrors;
        }
        EXPECT_TRUE(firstLog.Contains(e.firstTold)) << firstLog;
        EXPECT_FALSE(firstLog.Contains(kStored)) << firstLog;
        if (e.repeatTold != nullptr)
        {
            EXPECT_TRUE(repeatLog.Contains(e.repeatTold)) << repeatLog;
        }
        EXPECT_TRUE(cart.cash == 50.00_fr) << "the till's fields reach the cart as after a confirmed sale";
        EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "1");
        EXPECT_EQ(Value("SELECT quantity FROM books"), "2");
        EXPECT_EQ(Value("SELECT ROUND(SUM(total), 2) FROM daysales WHERE paymentType = 1"), "33.20");
    }
}

// An invoice sale whose store is not known yet: pressed again, the till looks for it with the
// number it was printed with instead of asking for a number, which the earlier try may have
// taken, and closes once it is found stored.
TEST_F(LostSaleTest, AnInvoiceSaleNotConfirmedIsLookedForWithItsNumber)
{
    Shop();
    const zavtest::TempFolder folder("zav-invoices");
    const wxString printed = folder.Path() + "/invoice.ps";
    const zavtest::PostScriptPrinting postScript;
    GB::s_invoicePrintData = std::make_unique<wxPrintData>();
    GB::s_invoicePrintData->SetPrintMode(wxPRINT_MODE_FILE);
    GB::s_invoicePrintData->SetFilename(printed);
    TransactionsData cart;
    cart.cartRows.Add(StockBookLine(12.30_fr, 3, 10)); // 33.20
    auto* till = new TransactionsDlg(nullptr, wxID_ANY, "Transaction", &cart);
    till->InitDialog();
    m_lost->Arm(CommitLoss::AnswerLostServerDown);

    bool firstCompleted = true;
    bool firstPrinted = false;
    bool askedAgain = false;
    wxTimer press;
    press.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        till->GetTcCash()->SetValue("50");
        wxTEST_DIALOG(Press(*till, ID_TILL_BT_INVOICE), ExpectRun<TransactionInvoiceDlg>([](TransactionInvoiceDlg* details) {
                          static_cast<wxTextCtrl*>(details->FindWindow(ID_INVOICE_NUMBER))->ChangeValue("1025");
                          details->TransferDataFromWindow();
                          return wxID_OK;
                      }));
        firstCompleted = till->IsCompleted();
        firstPrinted = wxFileExists(printed);
        EXPECT_TRUE(Logged(kMayBeStored)) << CapturingLog::Get().Dump();
        wxRemoveFile(printed);
        m_lost->Heal();
        CapturingLog::Get().Clear();
        wxTEST_DIALOG(Press(*till, ID_TILL_BT_INVOICE), ExpectRun<TransactionInvoiceDlg>([&](TransactionInvoiceDlg*) {
                          askedAgain = true;
                          return wxID_CANCEL;
                      }).Optional());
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
    GB::s_invoicePrintData.reset();

    EXPECT_FALSE(firstCompleted);
    EXPECT_TRUE(firstPrinted);
    EXPECT_FALSE(askedAgain) << "asked for a number its earlier try may have taken";
    EXPECT_TRUE(Logged(kStoredDespiteLoss)) << CapturingLog::Get().Dump();
    EXPECT_FALSE(Logged("Invoice number already used"));
    EXPECT_FALSE(wxFileExists(printed)) << "the invoice was printed with its number before";
    EXPECT_EQ(cart.invoiceNumber, 1025);
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', COUNT(*), MAX(id)) FROM invoices"), "1|1025");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "1");
    EXPECT_EQ(Value("SELECT quantity FROM books"), "2");
}
