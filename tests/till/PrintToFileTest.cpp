// Every printout printed to a file through each of the toolkit's two printing routes, with
// nobody at the keyboard: GTK's own printing (its dialog answered, a PDF written) and the
// PostScript printer. GTK's route prints as many pages as the printout announces when it is
// first asked, whatever HasPage says later, while the PostScript printer stops where HasPage
// does: each PDF must hold exactly the pages of the same printout's PostScript file.
#include "app/GB.h"
#include "common/ValueRow.h"
#include "deliveries/CheckInRow.h"
#include "orders/ResearchFrame.h"
#include "tests/common/TestList.h"
#include "tests/support/MoneyLiterals.h"
#include "tests/support/PrintToFile.h"
#include "tests/till/FaxColumns.h"
#include "tests/till/TillFixture.h"
#include "till/FaxOrderPrintout.h"
#include "till/LabelPrintout.h"
#include "till/ListPrintout.h"
#include "till/PrintRoute.h"
#include "till/ResearchPrintout.h"
#include "till/SalesDlg.h"
#include "till/SalesPrintout.h"
#include "till/TillCommands.h"
#include "till/TransactionsData.h"
#include "till/TransactionsDlg.h"

#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/print.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
class PrintToFileTest : public TillFixture
{
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        zavtest::ExecSql("INSERT INTO vatrates (id, rate, isDefault) VALUES (2, 2.4, 1);"
                         "INSERT INTO books (ISBN, title, price, quantity, vatrates_id) VALUES"
                         " ('2070360024', 'Stock book', 12.30, 5, 2);"
                         "INSERT INTO researches (id, contacts_id, date, note, nickname) VALUES"
                         " (42, 0, '2026-03-04 14:35:00', 'first line\nsecond line', 'poems')");
        m_frame = new wxFrame(nullptr, wxID_ANY, "printouts");
        m_label.isbn = "2070360024";
        m_label.price = 12.30_fr;
        m_label.clientName = "Anne Martin";
        m_label.street1 = "Rue du Lac 3";
        m_label.coId = 7;
        m_folder = wxFileName::CreateTempFileName("zav-print");
        wxRemoveFile(m_folder);
        wxFileName::Mkdir(m_folder);
    }

    void TearDown() override
    {
        m_frame->Destroy();
        GB::s_lastTransaction.reset();
        for (auto* data : {&GB::s_printData, &GB::s_transPrintData, &GB::s_invoicePrintData,
                           &GB::s_labelPrintData})
            data->reset();
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
        TillFixture::TearDown();
    }

    static std::unique_ptr<TransactionsData> Cart(int lines, int64_t invoiceNumber = 0)
    {
        auto cart = std::make_unique<TransactionsData>();
        for (int i = 0; i < lines; ++i)
            cart->cartRows.Add(StockBookLine(12.30_fr));
        cart->invoiceNumber = invoiceNumber;
        return cart;
    }

    // The till as the staff complete a sale: the receipt or the invoice of the cart.
    static void PrintSale(int lines, bool invoice)
    {
        const std::unique_ptr<TransactionsData> cart = Cart(lines, invoice ? 42 : 0);
        TransactionsDlg till(nullptr, wxID_ANY, "Transaction", cart.get());
        till.InitDialog();
        if (invoice)
            till.PrintInvoice();
        else
            till.PrintTill();
    }

    // A printout printed as the program prints a document without asking for the dialog.
    static void Print(wxPrintout& printout)
    {
        wxPrintDialogData dialogData(*GB::s_printData);
        wxPrinter printer(&dialogData);
        EXPECT_TRUE(PrintRoute::Print(printer, nullptr, &printout, false)) << printout.GetTitle();
    }

    void PrintLabel(int kind)
    {
        LabelPrintout printout("label");
        printout.SetData(&m_label, kind);
        Print(printout);
    }

    void PrintList(int rows)
    {
        auto* list = new TestList(m_frame, "Tests/", {{"Title", 60}, {"Price", 40, true, true}});
        std::vector<std::vector<wxString>> cells;
        for (int i = 0; i < rows; ++i)
            cells.push_back({wxString::Format("Book %d", i), "12.30"});
        list->SetRows(cells);
        ListPrintout printout("list", list);
        Print(printout);
        list->Destroy();
    }

    struct Case
    {
        const char* name;
        std::function<void()> print;
        int minPages;
        int maxPages;
    };

    std::vector<Case> Cases()
    {
        return {
            {"till receipt of three lines", [] { PrintSale(3, false); }, 1, 1},
            {"till receipt overflowing a page", [] { PrintSale(200, false); }, 2, 20},
            {"invoice", [] { PrintSale(3, true); }, 1, 1},
            {"reprint of the last transaction",
             [] {
                 GB::s_lastTransaction = Cart(3);
                 TillCommands::ReprintTransaction(nullptr);
             },
             1, 1},
            {"day totals",
             [] {
                 SalesDlg sales(nullptr, wxID_ANY, "Sales value by day");
                 SalesPrintout printout("sales");
                 printout.SetData(&sales);
                 Print(printout);
             },
             1, 1},
            {"stock label", [this] { PrintLabel(0); }, 1, 1},
            {"check-in label", [this] { PrintLabel(1); }, 1, 1},
            {"address label", [this] { PrintLabel(2); }, 1, 1},
            {"list of three rows", [this] { PrintList(3); }, 1, 1},
            {"list overflowing a page", [this] { PrintList(150); }, 2, 20},
            {"research",
             [] {
                 auto* frame = new ResearchFrame(nullptr, wxID_ANY, "Research");
                 frame->LoadValues(42);
                 ResearchPrintout printout("research");
                 printout.SetData(frame);
                 Print(printout);
                 frame->Destroy();
             },
             1, 1},
            {"fax purchase order",
             [] {
                 ArrayOfValueRows columns = FaxColumns({{30, "ISBN"}, {50, "Title"}, {20, "Qty"}});
                 wxArrayString line;
                 for (const char* field : {"2070360024", "Stock book", "2"})
                     line.Add(field);
                 const std::vector<wxArrayString> lines(3, line);
                 FaxOrderPrintout printout("fax order");
                 printout.SetListHeader(&columns);
                 printout.SetData(&lines, 12, "Books Ltd", nullptr);
                 Print(printout);
             },
             1, 1},
        };
    }

    // Every document of the program goes to the one file made by `route`, on A4 whatever paper
    // the machine's locale would choose, so that both routes lay out the same pages.
    void UseEverywhere(const std::function<void(wxPrintData&)>& route)
    {
        for (auto* data : {&GB::s_printData, &GB::s_transPrintData, &GB::s_invoicePrintData,
                           &GB::s_labelPrintData})
        {
            *data = std::make_unique<wxPrintData>();
            (*data)->SetPaperId(wxPAPER_A4);
            route(**data);
        }
    }

    // The pages the case prints through the PostScript printer, into `path`. That printer asks
    // the printout for each page in turn, so its count is the printout's own.
    int PostScriptPagesOf(const Case& c, const wxString& path)
    {
        const zavtest::PostScriptPrinting postScript;
        UseEverywhere([&](wxPrintData& data) {
            data.SetPrintMode(wxPRINT_MODE_FILE);
            data.SetFilename(path);
        });
        c.print();
        return zavtest::PostScriptPages(path);
    }

    wxFrame* m_frame = nullptr;
    CheckInRow m_label;
    wxString m_folder;
};
} // namespace

TEST_F(PrintToFileTest, ThroughGtkEachPrintoutPrintsAsManyPagesAsThroughPostScript)
{
    const zavtest::GtkPrintDialogAnswer answer;
    int index = 0;
    for (const Case& c : Cases())
    {
        const wxString path = wxString::Format("%s/%d", m_folder, index++);
        const int postScriptPages = PostScriptPagesOf(c, path + ".ps");
        EXPECT_GE(postScriptPages, c.minPages) << c.name;
        UseEverywhere([&](wxPrintData& data) { zavtest::PrintToPdf(data, path + ".pdf"); });
        c.print();
        EXPECT_EQ(zavtest::PdfPages(path + ".pdf"), postScriptPages) << c.name;
    }
}

TEST_F(PrintToFileTest, ThroughPostScriptEachPrintoutPrintsItsOwnPages)
{
    int index = 0;
    for (const Case& c : Cases())
    {
        const int pages = PostScriptPagesOf(c, wxString::Format("%s/%d.ps", m_folder, index++));
        EXPECT_GE(pages, c.minPages) << c.name;
        EXPECT_LE(pages, c.maxPages) << c.name;
    }
}

// A title longer than its column, read back from the paper as the staff would read it: its
// beginning, then the mark that tells it goes on.
TEST_F(PrintToFileTest, ATitleCutToItsColumnEndsWithAnEllipsisOnPaper)
{
    const wxString title = wxString::FromUTF8("Une histoire des librairies indépendantes de Suisse romande.");
    ASSERT_EQ(title.length(), 60u);
    struct Document
    {
        const char* name;
        std::function<void()> print;
    };
    const Document documents[] = {
        {"till receipt",
         [&] {
             const std::unique_ptr<TransactionsData> cart = Cart(1);
             cart->cartRows[0].title = title;
             TransactionsDlg till(nullptr, wxID_ANY, "Transaction", cart.get());
             till.InitDialog();
             till.PrintTill();
         }},
        {"list",
         [&] {
             auto* list = new TestList(m_frame, "Tests/", {{"Title", 25}, {"Note", 75}});
             list->SetRows({{title, "Signed copy"}});
             ListPrintout printout("list", list);
             Print(printout);
             list->Destroy();
         }},
        {"fax purchase order",
         [&] {
             ArrayOfValueRows columns = FaxColumns({{30, "ISBN"}, {25, "Title"}, {45, "Qty"}});
             wxArrayString line;
             for (const wxString& field : {wxString("2070360024"), title, wxString("2")})
                 line.Add(field);
             const std::vector<wxArrayString> lines(1, line);
             FaxOrderPrintout printout("fax order");
             printout.SetListHeader(&columns);
             printout.SetData(&lines, 12, "Books Ltd", nullptr);
             Print(printout);
         }},
    };
    const zavtest::GtkPrintDialogAnswer answer;
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    int index = 0;
    for (const Document& d : documents)
    {
        const wxString path = wxString::Format("%s/cut%d.pdf", m_folder, index++);
        UseEverywhere([&](wxPrintData& data) { zavtest::PrintToPdf(data, path); });
        d.print();
        const wxString text = zavtest::PdfText(path);
        EXPECT_EQ(text.find(title), wxString::npos) << d.name << ": the title fits whole\n" << text;
        const size_t start = text.find(title.Left(15));
        ASSERT_NE(start, wxString::npos) << d.name << "\n" << text;
        const size_t mark = text.find(ellipsis, start);
        ASSERT_NE(mark, wxString::npos) << d.name << ": cut without a mark\n" << text;
        const wxString shown = text.Mid(start, mark - start);
        EXPECT_TRUE(title.StartsWith(shown)) << d.name << ": \"" << shown << "\"";
    }
}
