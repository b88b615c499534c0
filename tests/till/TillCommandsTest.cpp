// The till commands of the main window: what becomes of the pending and the last cart.
#include "app/GB.h"
#include "tests/support/MoneyLiterals.h"
#include "tests/support/PrintToFile.h"
#include "till/TillCommands.h"
#include "till/TillIds.h"
#include "till/TransactionsData.h"
#include "till/TransactionsDlg.h"
#include "tests/till/TillFixture.h"

#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <memory>
#include <utility>

namespace
{
class TillCommandsTest : public TillFixture
{
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        zavtest::ExecSql("INSERT INTO vatrates (id, rate, isDefault) VALUES (1, 2.4, 1);"
                         "INSERT INTO books (ISBN, title, price, quantity, vatrates_id) VALUES"
                         " ('2070360024', 'Stock book', 10.00, 5, 1)");
    }

    void TearDown() override
    {
        GB::s_transaction.reset();
        GB::s_lastTransaction.reset();
        TillFixture::TearDown();
    }

    static void AddLine(TransactionsData& cart) { cart.cartRows.Add(StockBookLine(10.00_fr)); }
};

TransactionsDlg* ShownTill()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* till = dynamic_cast<TransactionsDlg*>(window); till && till->IsModal())
            return till;
    return nullptr;
}
} // namespace

TEST_F(TillCommandsTest, DeletingThePendingCartKeepsTheLastOne)
{
    GB::s_lastTransaction = std::make_unique<TransactionsData>();
    TransactionsData* last = GB::s_lastTransaction.get();

    wxTEST_DIALOG(TillCommands::OpenTransaction(nullptr), wxExpectDismissableModal<TransactionsDlg>(wxID_OK));
    TransactionsData* pending = GB::s_transaction.get();
    ASSERT_NE(nullptr, pending);

    wxTEST_DIALOG(TillCommands::OpenTransaction(nullptr), wxExpectDismissableModal<TransactionsDlg>(wxID_CANCEL));
    EXPECT_EQ(nullptr, GB::s_transaction);
    EXPECT_EQ(last, GB::s_lastTransaction.get());
}

TEST_F(TillCommandsTest, CompletedSaleBecomesTheLastCart)
{
    GB::s_lastTransaction = std::make_unique<TransactionsData>();
    GB::s_transaction = std::make_unique<TransactionsData>();
    AddLine(*GB::s_transaction);
    TransactionsData* sold = GB::s_transaction.get();

    // Timers run inside the modal loop: one sells as the staff would, the other ends a till
    // that failed to end itself, so that a fault fails the test instead of hanging it.
    wxTimer press;
    press.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        TransactionsDlg* till = ShownTill();
        ASSERT_NE(nullptr, till);
        till->GetChPrint()->SetValue(false);
        till->GetTcCash()->SetValue("20");
        wxCommandEvent click(wxEVT_BUTTON, ID_TILL_BT_TILL);
        click.SetEventObject(till);
        till->ProcessWindowEvent(click);
    });
    press.StartOnce(50);
    wxTimer rescue;
    rescue.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        if (TransactionsDlg* till = ShownTill())
            till->EndModal(wxID_ABORT);
    });
    rescue.StartOnce(10000);
    TillCommands::OpenTransaction(nullptr);

    EXPECT_EQ(nullptr, GB::s_transaction);
    EXPECT_EQ(sold, GB::s_lastTransaction.get());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "1");
}

TEST_F(TillCommandsTest, ReprintPrintsAnInvoiceOrAReceiptByTheInvoiceNumberAndWritesNothing)
{
    // Each document goes to its own settings group; here each group prints to its own file.
    const zavtest::PostScriptPrinting postScript;
    const wxString receiptFile = wxFileName::CreateTempFileName("zav-receipt");
    const wxString invoiceFile = wxFileName::CreateTempFileName("zav-invoice");
    std::unique_ptr<wxPrintData> savedTrans = std::move(GB::s_transPrintData);
    std::unique_ptr<wxPrintData> savedInvoice = std::move(GB::s_invoicePrintData);
    const struct
    {
        int64_t invoiceNumber;
        bool invoice;
    } cases[] = {{0, false}, {42, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.invoiceNumber);
        wxRemoveFile(receiptFile);
        wxRemoveFile(invoiceFile);
        for (auto [data, file] : {std::pair(&GB::s_transPrintData, receiptFile),
                                  std::pair(&GB::s_invoicePrintData, invoiceFile)})
        {
            *data = std::make_unique<wxPrintData>();
            (*data)->SetPrintMode(wxPRINT_MODE_FILE);
            (*data)->SetFilename(file);
        }
        GB::s_lastTransaction = std::make_unique<TransactionsData>();
        AddLine(*GB::s_lastTransaction);
        GB::s_lastTransaction->invoiceNumber = c.invoiceNumber;

        TillCommands::ReprintTransaction(nullptr);

        EXPECT_EQ(wxFileExists(invoiceFile), c.invoice) << CapturingLog::Get().Dump();
        EXPECT_EQ(wxFileExists(receiptFile), !c.invoice);
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales") + Value("SELECT COUNT(*) FROM invoices"), "00");
    EXPECT_EQ(Value("SELECT quantity FROM books"), "5");
    GB::s_transPrintData = std::move(savedTrans);
    GB::s_invoicePrintData = std::move(savedInvoice);
    wxRemoveFile(receiptFile);
    wxRemoveFile(invoiceFile);
}
