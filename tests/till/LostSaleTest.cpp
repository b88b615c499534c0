// A sale whose COMMIT, or the server's answer to it, is lost between the till and the server.
#include "app/GB.h"
#include "common/BookIsbnEntryDlg.h"
#include "data/UnitOfWork.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/LostCommits.h"
#include "tests/support/PrintToFile.h"
#include "tests/support/TempFolder.h"
#include "tests/till/TillFixture.h"
#include "till/CartsListCtrl.h"
#include "till/TillIds.h"
#include "till/TransactionBooksDlg.h"
#include "till/TransactionInvoiceDlg.h"
#include "till/TransactionsDlg.h"

#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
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
                         " ('2070360024', 'Stock book', 12.30, 5, 2), ('2070360025', 'Other book', 8.00, 5, 2)");
    }

    // Every control that changes what the till writes is disabled, and the handlers of the
    // book buttons refuse when pressed anyway: the cart stays as it was tried.
    static void ExpectHeld(TransactionsDlg& till, wxWindowID repeat, wxWindowID other)
    {
        till.UpdateWindowUI(wxUPDATE_UI_RECURSE);
        const std::initializer_list<wxWindowID> locked = {ID_TILL_BT_ADDBOOK, ID_TILL_BT_DELBOOK, ID_TILL_BOOKS,
                                                          ID_TILL_CASH,       ID_TILL_DISCOUNT,   ID_TILL_NOVAT,
                                                          other};
        for (wxWindowID id : locked)
        {
            EXPECT_FALSE(till.FindWindow(id)->IsEnabled()) << id;
        }
        EXPECT_TRUE(till.FindWindow(repeat)->IsEnabled());
        EXPECT_TRUE(till.FindWindow(wxID_CANCEL)->IsEnabled());
        wxTEST_DIALOG(Press(till, ID_TILL_BT_ADDBOOK),
                      ExpectRun<BookIsbnEntryDlg>([](BookIsbnEntryDlg* entry) {
                          entry->GetTcIsbn()->ChangeValue("2070360025");
                          entry->TransferDataFromWindow();
                          return wxID_OK;
                      }).Optional(),
                      ExpectRun<TransactionBooksDlg>([](TransactionBooksDlg*) { return wxID_OK; }).Optional());
        till.GetLcBooks()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxTEST_DIALOG(Press(till, ID_TILL_BT_DELBOOK), wxExpectModal<wxMessageDialog>(wxID_OK).Optional());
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
        bool held;              // the till keeps the cart until the repeat
        int receipts;           // printed over both presses
    };
    const Expected expected[] = {
        {CommitLoss::AnswerLost, true, kStoredDespiteLoss, nullptr, false, 1},
        {CommitLoss::AnswerLostServerDown, false, kMayBeStored, kStoredDespiteLoss, true, 1},
        {CommitLoss::HeldBack, false, kNotStored, kStored, false, 2},
    };
    const zavtest::TempFolder folder("zav-receipts");
    const wxString printed = folder.Path() + "/receipt.ps";
    const zavtest::PostScriptPrinting postScript;
    GB::s_transPrintData = std::make_unique<wxPrintData>();
    GB::s_transPrintData->SetPrintMode(wxPRINT_MODE_FILE);
    GB::s_transPrintData->SetFilename(printed);
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(zavtest::Describe(e.loss));
        Shop();
        CapturingLog::Get().Clear();
        TransactionsData cart;
        cart.cartRows.Add(StockBookLine(12.30_fr, 3, 10)); // 33.20
        auto* till = new TransactionsDlg(nullptr, wxID_ANY, "Transaction", &cart);
        till->InitDialog();
        till->GetChPrint()->SetValue(true);
        m_lost->Arm(e.loss);

        int receipts = 0;
        const auto countReceipt = [&] {
            if (wxFileExists(printed))
                ++receipts;
            wxRemoveFile(printed);
        };
        bool firstCompleted = false;
        wxString firstLog, repeatLog;
        wxString firstErrors;
        // Inside the till's modal loop: the cashier's press, and the repeat while it stays open.
        wxTimer press;
        press.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            till->GetTcCash()->SetValue("50");
            Press(*till, ID_TILL_BT_TILL);
            countReceipt();
            firstCompleted = till->IsCompleted();
            firstLog = CapturingLog::Get().Dump();
            for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
                if (entry.level <= wxLOG_Error)
                    firstErrors += entry.text + "\n";
            if (firstCompleted)
                return;
            m_lost->Heal();
            if (e.held)
                ExpectHeld(*till, ID_TILL_BT_TILL, ID_TILL_BT_INVOICE);
            CapturingLog::Get().Clear();
            Press(*till, ID_TILL_BT_TILL);
            countReceipt();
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
        EXPECT_EQ(firstLog.Contains(HoldNote()), e.held) << firstLog;
        EXPECT_EQ(receipts, e.receipts);
        ASSERT_EQ(cart.cartRows.GetCount(), 1u);
        EXPECT_EQ(cart.cartRows.Item(0).isbn, "2070360024");
        if (e.repeatTold != nullptr)
        {
            EXPECT_TRUE(repeatLog.Contains(e.repeatTold)) << repeatLog;
        }
        EXPECT_TRUE(cart.cash == 50.00_fr) << "the till's fields reach the cart as after a confirmed sale";
        EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "1");
        EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2070360024'"), "2");
        EXPECT_EQ(Value("SELECT ROUND(SUM(total), 2) FROM daysales WHERE paymentType = 1"), "33.20");
    }
    GB::s_transPrintData.reset();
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
    till->GetChPrint()->SetValue(false);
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
        // "Till sale" would sell the invoice's cart without its number.
        ExpectHeld(*till, ID_TILL_BT_INVOICE, ID_TILL_BT_TILL);
        Press(*till, ID_TILL_BT_TILL);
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
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2070360024'"), "2");
}
