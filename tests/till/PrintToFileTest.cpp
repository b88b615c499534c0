// Every printout printed to a file through each of the toolkit's two printing routes, with
// nobody at the keyboard: GTK's own printing (its dialog answered, a PDF written) and the
// PostScript printer. GTK's route prints as many pages as the printout announces when it is
// first asked, whatever HasPage says later, while the PostScript printer stops where HasPage
// does: each PDF must hold exactly the pages of the same printout's PostScript file.
#include "app/GB.h"
#include "catalogue/BooksListCtrl.h"
#include "catalogue/ClientsListCtrl.h"
#include "catalogue/ContactSearch.h"
#include "catalogue/SuppliersListCtrl.h"
#include "common/AddressLabel.h"
#include "common/ValueRow.h"
#include "deliveries/CheckInRow.h"
#include "deliveries/DeliveriesListCtrl.h"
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

#include <gtest/gtest-spi.h>
#include <wx/cmndata.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/print.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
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
        PrintCart(Cart(lines, invoice ? 42 : 0).get(), invoice);
    }

    static void PrintCart(TransactionsData* cart, bool invoice)
    {
        TransactionsDlg till(nullptr, wxID_ANY, "Transaction", cart);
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
    // Longer than the whole line a title is given on A4, in the receipt's small type too.
    const wxString title = wxString::FromUTF8(
        "Une histoire des librairies indépendantes de Suisse romande, de Genève à Porrentruy, racontée par "
        "celles et ceux qui les tiennent depuis trois générations.");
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

namespace
{
// The A4 page's margin of 40 screen pixels, in the points a PDF measures.
const double kMargin = 40 * 72.0 / 96;
// What a letter's gap between two columns leaves at least, in points.
const double kLeastGap = 3;

// The printed list's columns, from the left edge of each heading's first word to the next one's.
struct PrintedColumns
{
    std::vector<double> starts;
    double headingBottom = 0;

    // The column a word stands in, or -1 left of the first.
    int Of(const zavtest::PdfWord& word) const
    {
        int column = -1;
        for (size_t i = 0; i < starts.size(); ++i)
            if (word.xMin >= starts[i] - 0.5)
                column = static_cast<int>(i);
        return column;
    }
};

PrintedColumns ColumnsOf(const std::vector<zavtest::PdfWord>& words, std::initializer_list<const char*> headings)
{
    PrintedColumns columns;
    // The topmost of the words that read as the heading: a value may read so too.
    for (const char* heading : headings)
    {
        const zavtest::PdfWord* top = nullptr;
        for (const zavtest::PdfWord& word : words)
            if (word.page == 1 && word.text == wxString::FromUTF8(heading) && (!top || word.yMin < top->yMin))
                top = &word;
        if (!top)
            continue;
        columns.starts.push_back(top->xMin);
        columns.headingBottom = std::max(columns.headingBottom, top->yMax);
    }
    return columns;
}

// The words printed in a column below its heading, in reading order, run together.
wxString ColumnText(const std::vector<zavtest::PdfWord>& words, const PrintedColumns& columns, int column)
{
    std::vector<zavtest::PdfWord> inColumn;
    for (const zavtest::PdfWord& word : words)
        if (word.page == 1 && word.yMin > columns.headingBottom && columns.Of(word) == column)
            inColumn.push_back(word);
    std::stable_sort(inColumn.begin(), inColumn.end(), [](const zavtest::PdfWord& a, const zavtest::PdfWord& b) {
        return a.yMin + 1 < b.yMin || (a.yMin < b.yMin + 1 && a.xMin < b.xMin);
    });
    wxString text;
    for (const zavtest::PdfWord& word : inColumn)
        text += word.text;
    return text;
}

// Every word inside the page's margins, and every word below the headings a gap short of
// the next column.
void ExpectInsideThePageAndApart(const std::vector<zavtest::PdfWord>& words, double pageWidth,
                                 const PrintedColumns* columns, const char* what)
{
    ASSERT_FALSE(words.empty()) << what;
    for (const zavtest::PdfWord& word : words)
    {
        EXPECT_GE(word.xMin, kMargin - 0.5) << what << ": \"" << word.text << "\" starts in the margin";
        EXPECT_LE(word.xMax, pageWidth - kMargin + 0.5) << what << ": \"" << word.text << "\" runs into the margin";
        if (!columns || word.yMin <= columns->headingBottom)
            continue;
        const int column = columns->Of(word);
        if (column >= 0 && column + 1 < static_cast<int>(columns->starts.size()))
        {
            EXPECT_LE(word.xMax, columns->starts[column + 1] - kLeastGap)
                << what << ": \"" << word.text << "\" touches the next column";
        }
    }
}
} // namespace

// The suppliers and the deliveries lists printed through GTK to A4 with the longest values
// their columns hold: every account number, e-mail address and supplier's invoice number
// reads whole, continued on the row's next lines where the line has no room for it, and no
// word crosses the page's margins or touches the next column.
TEST_F(PrintToFileTest, ListsPrintTheirCodesWholeInsideThePage)
{
    const wxString account = wxString('A', 20) + "-" + wxString('7', 42);
    const wxString email = wxString('m', 120) + "@" + wxString('e', 129) + ".ch";
    const wxString company = wxString::FromUTF8("Société Européenne de Diffusion du Livre et de la Presse Romande SA");
    const wxString invoice = "FA-2026/12-" + wxString('8', 52);
    ASSERT_EQ(account.length(), 63u);
    ASSERT_EQ(email.length(), 253u);
    ASSERT_EQ(invoice.length(), 63u);
    const wxString sql = "INSERT INTO contacts (id, isSupplier, companyName, accountNumber, email) VALUES (417, 1, '" +
                         company + "', '" + account + "', '" + email + "'), (418, 1, 'SEDL', 'SEDL-2026-000417', "
                         "'commandes@sedl.ch');"
                         "INSERT INTO deliveries (id, contacts_id, date, invoiceNumber, quantity, invoicedLines) VALUES"
                         " (881, 417, '2026-12-15', '" + invoice + "', 12, 3), (882, 418, '2026-12-14', "
                         "'FA-2026/12-000881', 120, 30)";
    zavtest::ExecSql(std::string(sql.utf8_str()));
    m_frame->SetClientSize(700, 400);
    auto* suppliers = new SuppliersListCtrl(m_frame, wxID_ANY);
    suppliers->SetSearchValues(ContactSearch::SupplierCondition(SupplierCriteria()), "contacts.id");
    EXPECT_TRUE(suppliers->GetValues().IsRead());
    ASSERT_EQ(suppliers->GetItemCount(), 2);
    auto* deliveries = new DeliveriesListCtrl(m_frame, wxID_ANY);
    deliveries->SetDeliveriesType(0);
    deliveries->GetValues();
    ASSERT_EQ(deliveries->GetItemCount(), 2);

    struct Printed
    {
        const char* what;
        ZAVListCtrl* list;
        std::initializer_list<const char*> headings;
        int code;
        std::vector<wxString> codes;
        bool usualOnOneLine;
    };
    const Printed printed[] = {
        {"suppliers, account n\u00b0", suppliers, {"Supplier", "Company", "Account", "Country", "Phone", "E-mail"}, 2,
         {account, "SEDL-2026-000417"}, true},
        {"suppliers, e-mail", suppliers, {"Supplier", "Company", "Account", "Country", "Phone", "E-mail"}, 5,
         {email, "commandes@sedl.ch"}, false},
        {"deliveries", deliveries, {"Delivery", "Supplier", "Name", "Date", "Invoice", "Lines", "Qty"}, 4,
         {invoice, "FA-2026/12-000881"}, true},
    };
    const zavtest::GtkPrintDialogAnswer answer;
    int index = 0;
    for (const Printed& p : printed)
    {
        const wxString path = wxString::Format("%s/list%d.pdf", m_folder, index++);
        UseEverywhere([&](wxPrintData& data) { zavtest::PrintToPdf(data, path); });
        ASSERT_TRUE(p.list->Print()) << p.what;
        double pageWidth = 0;
        const std::vector<zavtest::PdfWord> words = zavtest::PdfWords(path, &pageWidth);
        const PrintedColumns columns = ColumnsOf(words, p.headings);
        ASSERT_EQ(columns.starts.size(), p.headings.size()) << p.what << ": a heading is cut";
        ExpectInsideThePageAndApart(words, pageWidth, &columns, p.what);
        // Both rows' codes, one after the other; the usual one on a line of its own, though
        // the other goes on over several (but for an address beside a 253-letter one, which
        // the line leaves no room for).
        EXPECT_EQ(ColumnText(words, columns, p.code), p.codes[0] + p.codes[1]) << p.what;
        if (p.usualOnOneLine)
        {
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const zavtest::PdfWord& w) { return w.text == p.codes[1]; }))
                << p.what << ": " << p.codes[1] << " is broken";
        }
    }
}

// An invoice printed through GTK to A4 for a client with a 42-letter last name, of books
// with 13-digit ISBNs and amounts of five figures: every ISBN and amount reads whole, the
// addressee's whole name is there, and every line stays inside the page's margins.
TEST_F(PrintToFileTest, AnInvoicePrintsItsCodesAndAddresseeInsideThePage)
{
    const wxString lastName = "Rochat-Vuilleumier-Montandon-Bonnet-Favre";
    const wxString isbns[] = {"9791032000123", "9782070360024", "9791090636071"};
    auto cart = std::make_unique<TransactionsData>();
    for (const wxString& isbn : isbns)
    {
        CartRow row = StockBookLine(Money::FromCents(1234560), 3);
        row.isbn = isbn;
        row.title = wxString::FromUTF8("Le Tour du monde en quatre-vingts jours, édition illustrée");
        row.GetRowTotal(nullptr);
        cart->cartRows.Add(row);
    }
    cart->invoiceNumber = 42;
    cart->title = "Madame";
    cart->name = "Anne-Catherine Marie-Christine " + lastName + "Z";
    ASSERT_EQ((lastName + "Z").length(), 42u);
    cart->street1 = wxString::FromUTF8("Chemin des Grands-Champs-de-la-Côte-aux-Fées 127, bâtiment B, appartement 12");
    cart->postcode = "1450";
    cart->place = "Sainte-Croix";
    cart->country = "Switzerland";
    const wxString path = m_folder + "/invoice.pdf";
    UseEverywhere([&](wxPrintData& data) { zavtest::PrintToPdf(data, path); });
    {
        const zavtest::GtkPrintDialogAnswer answer;
        TransactionsDlg till(nullptr, wxID_ANY, "Transaction", cart.get());
        till.InitDialog();
        till.PrintInvoice();
    }
    double pageWidth = 0;
    const std::vector<zavtest::PdfWord> words = zavtest::PdfWords(path, &pageWidth);
    ExpectInsideThePageAndApart(words, pageWidth, nullptr, "invoice");
    const auto printed = [&](const wxString& text) {
        return std::count_if(words.begin(), words.end(), [&](const zavtest::PdfWord& w) { return w.text == text; });
    };
    for (const wxString& isbn : isbns)
        EXPECT_EQ(printed(isbn), 1) << isbn << " is cut or missing";
    EXPECT_EQ(printed("12345.60"), 3) << "each line's price";
    EXPECT_EQ(printed("37036.80"), 3) << "each line's total";
    EXPECT_EQ(printed(lastName + "Z"), 1) << "the last name is cut";
    EXPECT_EQ(printed("Sainte-Croix"), 1);
}

namespace
{
// A text of exactly `length` characters: the words given, over and over, a space apart.
wxString Filled(const wxString& words, size_t length)
{
    wxString text;
    while (text.length() < length)
        text += (text.empty() ? "" : " ") + words;
    text.Truncate(length);
    if (text.EndsWith(" "))
        text.Last() = 'x';
    return text;
}

wxString WithoutSpaces(wxString text)
{
    text.Replace(" ", "");
    return text;
}

// The words of a PDF right of `left`, line after line and page after page, run together.
wxString ReadFrom(std::vector<zavtest::PdfWord> words, double left)
{
    words.erase(std::remove_if(words.begin(), words.end(), [&](const zavtest::PdfWord& w) { return w.xMin < left - 0.5; }),
                words.end());
    std::stable_sort(words.begin(), words.end(), [](const zavtest::PdfWord& a, const zavtest::PdfWord& b) {
        return a.page != b.page ? a.page < b.page : a.yMin < b.yMin;
    });
    wxString text;
    for (size_t first = 0; first < words.size();)
    {
        size_t end = first + 1;
        while (end < words.size() && words[end].page == words[first].page && words[end].yMin < words[first].yMin + 1.5)
            ++end;
        std::stable_sort(words.begin() + first, words.begin() + end,
                         [](const zavtest::PdfWord& a, const zavtest::PdfWord& b) { return a.xMin < b.xMin; });
        for (size_t i = first; i < end; ++i)
            text += words[i].text;
        first = end;
    }
    return text;
}
} // namespace

// The papers a customer takes, printed through GTK with the longest values their fields hold
// (the columns of data/schema.sql): the client-collect and the address label on A4 and on a
// 62 x 29 mm label, the invoice and the till receipt on A4. Every name, street and code reads
// whole, in order, every word of one that fits a line on one line, nothing ends with "…",
// and no word crosses the page's margins.
TEST_F(PrintToFileTest, CustomerPapersPrintEveryNameStreetAndCodeWholeInsideThePage)
{
    const wxString title = Filled(wxString::FromUTF8("Madame la Professeure honoraire"), 63);
    const wxString firstName = Filled(wxString::FromUTF8("Anne-Catherine Marie-Hélène"), 63);
    // One word longer than a label's whole line.
    const wxString lastName = "Rochat-Vuilleumier-Montandon-Bonnet-Favre-Dubois-Jaquet-Perrets";
    const wxString company = Filled(wxString::FromUTF8(" Librairie et Papeterie von Wattenwyl"), 255);
    const wxString name = firstName + " " + lastName + company;
    const wxString street1 =
        Filled(wxString::FromUTF8("Chemin des Grands-Champs-de-la-Côte"), 255 - 29) + " du-Dezaley 147bis, case 1204";
    const wxString street2 = Filled(wxString::FromUTF8("Résidence Les Hauts de Lavaux bâtiment"), 255);
    const wxString street3 = Filled(wxString::FromUTF8("Appartement chez Madame Rochat"), 255);
    const wxString postcode = Filled("CH-1204-CEDEX", 63);
    const wxString place = Filled(wxString::FromUTF8("Saint-Légier-La Chiésaz"), 255);
    const wxString country = Filled(wxString::FromUTF8("Confédération suisse"), 63);
    const wxString isbn = wxString('9', 13) + "-" + wxString('7', 49);
    const wxString treatment = Filled(wxString::FromUTF8("Envoi recommandé"), 63);
    for (const wxString* text : {&title, &firstName, &lastName, &postcode, &country, &isbn, &treatment})
        ASSERT_EQ(text->length(), 63u) << *text;
    for (const wxString* text : {&company, &street1, &street2, &street3, &place})
        ASSERT_EQ(text->length(), 255u) << *text;

    CheckInRow record;
    record.clientTitle = title;
    record.clientName = name;
    record.street1 = street1;
    record.street2 = street2;
    record.street3 = street3;
    record.postcode = postcode;
    record.place = place;
    record.country = country;
    record.isbn = isbn;
    record.price = Money::FromCents(9999999999);
    record.supplierId = 2147483647;
    record.coId = 2147483647;
    record.qty = 65535;
    record.treatment = treatment;
    record.date = wxDateTime(15, wxDateTime::Dec, 2026);
    const wxString code = wxString::Format("2147483647261215-2147483647-%s-9999999999-65535-%s", isbn, treatment);

    const auto sale = [&](bool invoice) {
        auto cart = Cart(2, invoice ? 42 : 0);
        cart->title = title;
        cart->name = name;
        cart->street1 = street1;
        cart->street2 = street2;
        cart->street3 = street3;
        cart->postcode = postcode;
        cart->place = place;
        cart->country = country;
        PrintCart(cart.get(), invoice);
    };
    const auto label = [&](int kind) {
        LabelPrintout printout("label");
        printout.SetData(&record, kind);
        wxPrintDialogData dialogData(*GB::s_labelPrintData);
        wxPrinter printer(&dialogData);
        EXPECT_TRUE(PrintRoute::Print(printer, nullptr, &printout, false));
    };
    // In screen pixels of 96 to the inch, as the printouts measure: a label keeps 10 clear of
    // either edge, a receipt or an invoice 40, its address column starting at 60 % of its
    // line (403 on A4, 601 on A4 across).
    const double labelMargin = 10 * 72.0 / 96;
    const double addressLeft = 395 * 72.0 / 96;
    const double addressLeftAcross = 590 * 72.0 / 96;
    struct Paper
    {
        const char* name;
        std::function<void()> print;
        wxSize labelMm; // a label's size; A4 when empty
        double margin;
        double left;
        std::vector<wxString> texts;
        // A paper chosen in the print dialog's Page Setup tab, which comes with margins of its
        // own, wider at the paper's foot: the printout still maps the whole paper.
        zavtest::GtkPrintDialogAnswer::Paper chosen = {};
    };
    const Paper papers[] = {
        {"client-collect label on A4", [&] { label(1); }, wxSize(), labelMargin, labelMargin, {title, name, code}, {}},
        {"client-collect label", [&] { label(1); }, wxSize(62, 29), labelMargin, labelMargin, {title, name, code}, {}},
        {"client-collect label of 74 by 52", [&] { label(1); }, wxSize(74, 52), labelMargin, labelMargin,
         {title, name, code}, {}},
        {"address label on A4", [&] { label(2); }, wxSize(), labelMargin, labelMargin,
         {title, name, street1, street2, street3, postcode, place, country, code}, {}},
        {"address label", [&] { label(2); }, wxSize(62, 29), labelMargin, labelMargin,
         {title, name, street1, street2, street3, postcode, place, country, code}, {}},
        {"address label of 74 by 52", [&] { label(2); }, wxSize(74, 52), labelMargin, labelMargin,
         {title, name, street1, street2, street3, postcode, place, country, code}, {}},
        {"address label on A8 across, chosen in the dialog", [&] { label(2); }, wxSize(), labelMargin, labelMargin,
         {title, name, street1, street2, street3, postcode, place, country, code}, {"iso_a8", true}},
        {"invoice", [&] { sale(true); }, wxSize(), kMargin, addressLeft,
         {title, name, street1, street2, street3, postcode, place, country}},
        {"till receipt", [&] { sale(false); }, wxSize(), kMargin, addressLeft, {title, name}},
        {"invoice on A4 across, chosen in the dialog", [&] { sale(true); }, wxSize(), kMargin, addressLeftAcross,
         {title, name, street1, street2, street3, postcode, place, country}, {"iso_a4", true}},
    };
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    int index = 0;
    for (const Paper& p : papers)
    {
        const zavtest::GtkPrintDialogAnswer answer(p.chosen);
        const wxString path = wxString::Format("%s/paper%d.pdf", m_folder, index++);
        UseEverywhere([&](wxPrintData& data) {
            if (p.labelMm != wxSize())
            {
                data.SetPaperId(wxPAPER_NONE);
                data.SetPaperSize(p.labelMm);
            }
            zavtest::PrintToPdf(data, path);
        });
        p.print();
        ASSERT_FALSE(answer.PaperMissed()) << p.name << ": the dialog does not offer " << p.chosen.name;
        double pageWidth = 0;
        double pageHeight = 0;
        const std::vector<zavtest::PdfWord> words = zavtest::PdfWords(path, &pageWidth, &pageHeight);
        ASSERT_FALSE(words.empty()) << p.name;
        if (p.labelMm != wxSize())
        {
            ASSERT_NEAR(pageWidth, p.labelMm.x * 72 / 25.4, 1) << p.name << ": not printed on the label's size";
        }
        if (p.chosen.landscape)
        {
            ASSERT_GT(pageWidth, pageHeight) << p.name << ": not printed across";
        }
        // The page's left margin is where the printout put it, not moved by the dialog's.
        const double leftmost =
            std::min_element(words.begin(), words.end(), [](const zavtest::PdfWord& a, const zavtest::PdfWord& b) {
                return a.xMin < b.xMin;
            })->xMin;
        EXPECT_NEAR(leftmost, p.margin, 0.5) << p.name << ": the page is moved across the paper";
        for (const zavtest::PdfWord& word : words)
        {
            EXPECT_GE(word.xMin, p.margin - 0.5) << p.name << ": \"" << word.text << "\" starts in the margin";
            EXPECT_LE(word.xMax, pageWidth - p.margin + 0.5) << p.name << ": \"" << word.text << "\" runs into the margin";
            EXPECT_LE(word.yMax, pageHeight + 0.5) << p.name << ": \"" << word.text << "\" runs off the page's foot";
            EXPECT_EQ(word.text.find(ellipsis), wxString::npos) << p.name << ": \"" << word.text << "\" is cut";
        }
        // Each text whole and in order, whatever the lines it was wrapped over.
        const wxString read = ReadFrom(words, p.left);
        size_t from = 0;
        for (const wxString& text : p.texts)
        {
            const size_t at = read.find(WithoutSpaces(text), from);
            EXPECT_NE(at, wxString::npos) << p.name << ": \"" << text << "\" is not whole\n" << read;
            if (at != wxString::npos)
                from = at + WithoutSpaces(text).length();
            wxStringTokenizer textWords(text, " ");
            while (textWords.HasMoreTokens())
            {
                const wxString word = textWords.GetNextToken();
                if (word.length() <= 25)
                {
                    // A postcode and its place stand a letter apart, which reads as one word.
                    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const zavtest::PdfWord& w) { return w.text.Contains(word); }))
                        << p.name << ": \"" << word << "\" is broken";
                }
            }
        }
    }
}

// A books list printed through GTK on A4 and on B5, where its columns' least widths do not all
// fit the line: every heading and every one-word value (a binding, a level) reads whole, the
// ISBNs and amounts too, the long title gives up its end, and no word crosses the margins.
TEST_F(PrintToFileTest, APrintedListKeepsItsHeadingsAndOneWordValuesWholeAndCutsTheLongTitle)
{
    auto* books = new TestList(m_frame, "Tests/",
                               {{"ISBN", 10, true, false, true, ColumnHolds::Isbn},
                                {"Title", 25, true, false, true, ColumnHolds::Title},
                                {"Author", 15, true, false, true, ColumnHolds::Name},
                                {"Level", 15},
                                {"Binding", 15},
                                {"Price", 10, true, true, false, ColumnHolds::Amount},
                                {"Stock", 8, true, true, true, ColumnHolds::Number}});
    const wxString title = wxString::FromUTF8("Le Tour du monde en quatre-vingts jours, édition illustrée");
    books->SetRows({{"9791090636071", title, "Rossier, Jean-Daniel", "Secondary", "Paperback", "12345.50", "120"},
                    {"9782070360024", "Vingt mille lieues sous les mers", "Verne, Jules", "Advanced", "Hardcover",
                     "9.90", "3"}});
    const char* const whole[] = {"ISBN",     "Title",     "Author",        "Level",         "Binding",
                                 "Price",    "Stock",     "Secondary",     "Advanced",      "Paperback",
                                 "Hardcover", "12345.50", "9791090636071", "9782070360024", "120"};
    const zavtest::GtkPrintDialogAnswer answer;
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    for (const wxPaperSize paper : {wxPAPER_A4, wxPAPER_B5})
    {
        const wxString path = wxString::Format("%s/books%d.pdf", m_folder, static_cast<int>(paper));
        UseEverywhere([&](wxPrintData& data) {
            data.SetPaperId(paper);
            zavtest::PrintToPdf(data, path);
        });
        ListPrintout printout("list", books);
        Print(printout);
        double pageWidth = 0;
        const std::vector<zavtest::PdfWord> words = zavtest::PdfWords(path, &pageWidth);
        const char* const name = paper == wxPAPER_A4 ? "A4" : "B5";
        ExpectInsideThePageAndApart(words, pageWidth, nullptr, name);
        for (const char* text : whole)
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const zavtest::PdfWord& w) { return w.text == text; }))
                << name << ": " << text << " is cut or missing";
        // The title's start as its column shows it, up to the mark.
        const auto heading = std::find_if(words.begin(), words.end(), [](const zavtest::PdfWord& w) { return w.text == "Title"; });
        ASSERT_NE(heading, words.end()) << name;
        const bool titleCut = std::any_of(words.begin(), words.end(), [&](const zavtest::PdfWord& cut) {
            if (!cut.text.EndsWith(ellipsis))
                return false;
            std::vector<zavtest::PdfWord> shown;
            for (const zavtest::PdfWord& w : words)
                if (std::abs(w.yMin - cut.yMin) < 1 && w.xMin >= heading->xMin - 0.5 && w.xMin <= cut.xMin)
                    shown.push_back(w);
            std::sort(shown.begin(), shown.end(), [](const zavtest::PdfWord& a, const zavtest::PdfWord& b) { return a.xMin < b.xMin; });
            wxString start;
            for (const zavtest::PdfWord& w : shown)
                start += (start.empty() ? "" : " ") + w.text;
            start.RemoveLast();
            return !start.empty() && title.StartsWith(start);
        });
        EXPECT_TRUE(titleCut) << name << ": the long title is not the one cut";
    }
    books->Destroy();
}

// A collection code printed through GTK takes the label's whole line: on a label just wider
// than the code prints on A4, it stands on one line, and inside the label's margins, as it
// would not if the code printed wider than it was measured.
TEST_F(PrintToFileTest, ACollectionCodeTakesTheLabelsWholeLine)
{
    m_label.supplierId = 2147483647;
    m_label.date = wxDateTime(15, wxDateTime::Dec, 2026);
    m_label.coId = 2147483647;
    m_label.isbn = wxString('9', 13) + "-" + wxString('7', 20);
    m_label.qty = 65535;
    m_label.treatment = "Recommande";
    const wxString code = "2147483647261215-2147483647-" + m_label.isbn + "-1230-65535-Recommande";
    const zavtest::GtkPrintDialogAnswer answer;
    const auto print = [&](const wxString& path, const wxSize& labelMm) {
        UseEverywhere([&](wxPrintData& data) {
            if (labelMm != wxSize())
            {
                data.SetPaperId(wxPAPER_NONE);
                data.SetPaperSize(labelMm);
            }
            zavtest::PrintToPdf(data, path);
        });
        PrintLabel(1);
        double pageWidth = 0;
        std::vector<zavtest::PdfWord> words = zavtest::PdfWords(path, &pageWidth);
        words.erase(std::remove_if(words.begin(), words.end(), [&](const zavtest::PdfWord& w) { return !code.Contains(w.text); }),
                    words.end());
        return std::make_pair(words, pageWidth);
    };
    const auto onA4 = print(m_folder + "/a4.pdf", wxSize());
    ASSERT_EQ(onA4.first.size(), 1u);
    ASSERT_EQ(onA4.first[0].text, code);
    const double printed = onA4.first[0].xMax - onA4.first[0].xMin;
    // A label whose line, inside its margins of 10 screen pixels, is a millimetre or two wider.
    const double margin = 10 * 72.0 / 96;
    const int labelWidth = static_cast<int>(std::ceil((printed + 2 * margin + 2) * 25.4 / 72));
    const auto onLabel = print(m_folder + "/label.pdf", wxSize(labelWidth, 40));
    ASSERT_FALSE(onLabel.first.empty());
    EXPECT_EQ(onLabel.first[0].text, code) << "the code is broken on a " << labelWidth << " mm label";
    for (const zavtest::PdfWord& word : onLabel.first)
        EXPECT_LE(word.xMax, onLabel.second - margin + 0.5) << "\"" << word.text << "\" runs into the margin";
}

// A label's paper printed on stays the paper of the next label printed with the same settings:
// A8 turned across in the dialog's Page Setup tab, or a label size of the settings that GTK
// has no name for.
TEST_F(PrintToFileTest, TheNextAddressLabelPrintsOnThePaperTheLastOneWasPrintedOn)
{
    struct Case
    {
        const char* name;
        wxSize labelMm; // the settings' label; A4 when empty
        zavtest::GtkPrintDialogAnswer::Paper chosen;
        wxSize pagePt; // the page each label is printed on
    };
    const Case cases[] = {
        {"A8 across chosen in the dialog", wxSize(), {"iso_a8", true}, wxSize(210, 147)},
        {"label of 62 by 29", wxSize(62, 29), {}, wxSize(176, 82)},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        UseEverywhere([&](wxPrintData& data) {
            if (c.labelMm != wxSize())
            {
                data.SetPaperId(wxPAPER_NONE);
                data.SetPaperSize(c.labelMm);
            }
        });
        for (int label = 1; label <= 2; ++label)
        {
            const wxString path = wxString::Format("%s/next%d-%d.pdf", m_folder, index, label);
            // Only the first label's dialog is given a paper; the second is printed as it opens.
            const zavtest::GtkPrintDialogAnswer answer(label == 1 ? c.chosen : zavtest::GtkPrintDialogAnswer::Paper());
            zavtest::PrintToPdf(*GB::s_labelPrintData, path);
            const std::unique_ptr<wxPrinter> printer = AddressLabel::NewPrinter();
            ASSERT_TRUE(printer);
            EXPECT_TRUE(AddressLabel::Print(nullptr, *printer, m_label, false)) << c.name;
            double width = 0;
            double height = 0;
            ASSERT_FALSE(zavtest::PdfWords(path, &width, &height).empty()) << c.name << ", label " << label;
            EXPECT_NEAR(width, c.pagePt.x, 1) << c.name << ", label " << label;
            EXPECT_NEAR(height, c.pagePt.y, 1) << c.name << ", label " << label;
        }
        ++index;
    }
}

namespace
{
// The words of each printed row in one column below its heading, a space apart, row after row.
std::vector<wxString> RowsInColumn(const std::vector<zavtest::PdfWord>& words, const PrintedColumns& columns,
                                   int column)
{
    std::vector<zavtest::PdfWord> inColumn;
    for (const zavtest::PdfWord& word : words)
        if (word.page == 1 && word.yMin > columns.headingBottom + 1 && columns.Of(word) == column)
            inColumn.push_back(word);
    std::stable_sort(inColumn.begin(), inColumn.end(), [](const zavtest::PdfWord& a, const zavtest::PdfWord& b) {
        return a.yMin + 1 < b.yMin || (a.yMin < b.yMin + 1 && a.xMin < b.xMin);
    });
    std::vector<wxString> rows;
    double lineTop = -100;
    for (const zavtest::PdfWord& word : inColumn)
    {
        if (word.yMin > lineTop + 1)
        {
            rows.emplace_back();
            lineTop = word.yMin;
        }
        rows.back() += (rows.back().empty() ? "" : " ") + word.text;
    }
    return rows;
}
} // namespace

// The books and the clients lists as the shop prints them on B5, a line too short for every
// column's usual width: a title keeps a readable start (the room is taken from every text
// column, not from the titles alone), every heading reads whole, a long postcode stands on one
// line, and so do e-mail addresses where the page has room for them.
TEST_F(PrintToFileTest, ListsOnASmallerPaperKeepTitlesReadableAndCodesOnOneLine)
{
    std::string sql = "INSERT INTO bindings (id, name) VALUES (1, 'Paperback'), (2, 'Hardcover');"
                      "INSERT INTO authors (id, lastName, firstName) VALUES"
                      " (1, 'Rossier-Vuilleumier', 'Jean-Daniel'), (2, 'Verne', 'Jules');"
                      "INSERT INTO books (ISBN, title, level, bindings_id, list_authors_id, price, quantity, vatrates_id)"
                      " VALUES ";
    std::vector<wxString> titles;
    std::vector<wxString> bookIsbns;
    for (int i = 1; i <= 24; ++i)
    {
        titles.push_back(wxString::Format("Volume %d des Chroniques du Haut-Valais, les alpages", i));
        bookIsbns.push_back(wxString::Format("97910906%05d", i));
        sql += wxString::Format("%s('%s', '%s', 'Secondary', %d, 1, %d.50, %d, 2)", i == 1 ? "" : ",", bookIsbns.back(),
                                titles.back(), 1 + i % 2, 10 + i, i)
                   .ToStdString();
    }
    sql += ",('9782070360024', 'Vingt mille lieues sous les mers', '8-12 years', 2, 2, 9.90, 3, 2);";
    titles.push_back("Vingt mille lieues sous les mers");
    bookIsbns.push_back("9782070360024");
    const wxString postcode = "CH-1096-CEDEX-01";
    const std::vector<wxString> emails = {"anne-catherine.rochat@librairie-du-lac.ch", "jmuller@gmx.ch",
                                          "secretariat@college-de-la-rive.ch", "info@payot.ch"};
    sql += "INSERT INTO places (id, countries_id, place, postcode) VALUES (1, 1, 'Cully', '" + postcode.ToStdString() +
           "'), (2, 1, 'Lausanne', '1003');"
           "INSERT INTO contacts (id, isClient, contactType, title, lastName, firstName, companyName, email) VALUES"
           " (501, 1, 0, 'Mrs', 'Rochat-Vuilleumier', 'Anne-Catherine', '', '" + emails[0].ToStdString() + "'),"
           " (502, 1, 0, 'Mr', 'Müller', 'Jürg', '', '" + emails[1].ToStdString() + "'),"
           " (503, 1, 1, '', '', '', 'Collège de la Rive', '" + emails[2].ToStdString() + "'),"
           " (504, 1, 0, 'Mr', 'D''Andrea', 'Olivier', '', '" + emails[3].ToStdString() + "');"
           "INSERT INTO addresses (places_id, contacts_id, isDefault) VALUES (1, 501, 1), (2, 502, 1), (2, 503, 1),"
           " (2, 504, 1)";
    zavtest::ExecSql(sql);

    m_frame->SetClientSize(700, 400);
    auto* books = new BooksListCtrl(m_frame, wxID_ANY);
    books->SetSearchValues("", "books.ISBN");
    ASSERT_TRUE(books->GetValues().IsRead());
    ASSERT_EQ(books->GetItemCount(), 26);
    auto* clients = new ClientsListCtrl(m_frame, wxID_ANY);
    clients->SetSearchValues(ContactSearch::ClientCondition(ClientCriteria()), "contacts.id");
    ASSERT_TRUE(clients->GetValues().IsRead());
    ASSERT_EQ(clients->GetItemCount(), 4);

    const zavtest::GtkPrintDialogAnswer answer;
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    const auto printOnB5 = [&](ZAVListCtrl* list, const wxString& path, std::initializer_list<const char*> headings,
                               const char* what) {
        UseEverywhere([&](wxPrintData& data) {
            data.SetPaperId(wxPAPER_B5);
            zavtest::PrintToPdf(data, path);
        });
        EXPECT_TRUE(list->Print()) << what;
        double pageWidth = 0;
        std::vector<zavtest::PdfWord> words = zavtest::PdfWords(path, &pageWidth);
        const PrintedColumns columns = ColumnsOf(words, headings);
        EXPECT_EQ(columns.starts.size(), headings.size()) << what << ": a heading is cut";
        ExpectInsideThePageAndApart(words, pageWidth, &columns, what);
        return std::make_pair(words, columns);
    };

    // Each title whole, or cut with "…" after a start that tells the volumes apart.
    const auto bookWords = printOnB5(books, m_folder + "/books-b5.pdf",
                                     {"ISBN", "Title", "Author", "Level", "Binding", "Price", "Stock"}, "books");
    const std::vector<wxString> isbns = RowsInColumn(bookWords.first, bookWords.second, 0);
    const std::vector<wxString> shownTitles = RowsInColumn(bookWords.first, bookWords.second, 1);
    ASSERT_EQ(shownTitles.size(), isbns.size());
    std::set<wxString> distinct;
    for (size_t row = 0; row < isbns.size(); ++row)
    {
        const auto book = std::find(bookIsbns.begin(), bookIsbns.end(), isbns[row]);
        if (book == bookIsbns.end())
            continue;
        const wxString& title = titles[book - bookIsbns.begin()];
        const wxString& shown = shownTitles[row];
        distinct.insert(shown);
        if (shown == title)
            continue;
        EXPECT_TRUE(shown.EndsWith(ellipsis) && title.StartsWith(shown.Left(shown.length() - 1)))
            << "\"" << shown << "\" is not the start of \"" << title << "\"";
        EXPECT_GE(shown.length(), 10u) << "\"" << shown << "\" is cut too short";
    }
    EXPECT_EQ(distinct.size(), titles.size()) << "the cut titles do not tell the volumes apart";
    for (const char* value : {"Secondary", "Paperback", "Hardcover", "9791090600001"})
        EXPECT_TRUE(std::any_of(bookWords.first.begin(), bookWords.first.end(),
                                [&](const zavtest::PdfWord& w) { return w.text == value; }))
            << value << " is cut or missing";

    // Every heading whole, over two lines where it must, and the long postcode on one line;
    // each e-mail address whole, over the lines the room left gives it.
    const auto clientWords = printOnB5(clients, m_folder + "/clients-b5.pdf",
                                       {"Client", "Last", "First", "School", "Postcode", "E-mail"}, "clients");
    for (const wxString& whole : {wxString::FromUTF8("n\u00b0"), wxString("name"), wxString("/"), wxString("Company"), postcode})
        EXPECT_TRUE(std::any_of(clientWords.first.begin(), clientWords.first.end(),
                                [&](const zavtest::PdfWord& w) { return w.text == whole; }))
            << whole << " is cut or broken";
    wxString allEmails;
    for (const wxString& line : RowsInColumn(clientWords.first, clientWords.second, 5))
        allEmails += line;
    EXPECT_EQ(allEmails.utf8_string(), (emails[0] + emails[1] + emails[2] + emails[3]).utf8_string());
    // Without the long postcode the page has room for usual addresses on one line each.
    clients->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    clients->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    const auto selectedWords = printOnB5(clients, m_folder + "/selected-b5.pdf",
                                         {"Client", "Last", "First", "School", "Postcode", "E-mail"}, "selected clients");
    wxString lines;
    for (const wxString& line : RowsInColumn(selectedWords.first, selectedWords.second, 5))
        lines += line + "\n";
    EXPECT_EQ(lines.utf8_string(), (emails[1] + "\n" + emails[3] + "\n").utf8_string());
    books->Destroy();
    clients->Destroy();
}

// The clients list as the shop prints it on A4 and on B5, an 18-letter postcode among its
// values and a long e-mail address: every name reads whole or keeps a readable start before
// its "…", not the few letters its heading leaves, and an address of usual length stands on
// one line, a longer one going on whole over the row's next lines. First names of two words
// have no word a column must keep whole; long names of one word leave the line short of room.
TEST_F(PrintToFileTest, PrintedClientsKeepReadableNamesAndUsualAddressesOnOneLine)
{
    struct Client
    {
        const char* lastName;
        const char* firstName;
        const char* email;
        int place;
    };
    const std::vector<Client> twoWordNames = {
        {"Rochat-Vuilleumier", "Marie Claire", "marie-claire.rochat-vuilleumier@librairie-du-lac.ch", 1},
        {"Müller", "Jürg", "jmuller@gmx.ch", 1},
        {"Dubois", "Anne Sophie", "info@payot.ch", 2}};
    const std::vector<Client> longNames = {
        {"Rochat-Vuilleumier", "Anne-Catherine", "anne-catherine.rochat@librairie-du-lac.ch", 1},
        {"Müller", "Jürg", "jmuller@gmx.ch", 1},
        {"Favre", "Olivier", "info@payot.ch", 2}};
    const struct
    {
        const char* paper;
        wxPaperSize id;
    } papers[] = {{"A4", wxPAPER_A4}, {"B5", wxPAPER_B5}};
    zavtest::ExecSql("INSERT INTO places (id, countries_id, place, postcode) VALUES (1, 1, 'Cully', "
                     "'CH-1096-CEDEX-0001'), (2, 1, 'Lausanne', '1003')");
    const zavtest::GtkPrintDialogAnswer answer;
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    for (const std::vector<Client>* clients : {&twoWordNames, &longNames})
    {
        std::string sql = "DELETE FROM addresses; DELETE FROM contacts;"
                          "INSERT INTO contacts (id, isClient, contactType, title, lastName, firstName, email) VALUES ";
        for (size_t i = 0; i < clients->size(); ++i)
            sql += wxString::Format("%s(%d, 1, 0, 'Mrs', '%s', '%s', '%s')", i == 0 ? "" : ",", 601 + static_cast<int>(i),
                                    wxString::FromUTF8((*clients)[i].lastName),
                                    wxString::FromUTF8((*clients)[i].firstName), wxString::FromUTF8((*clients)[i].email))
                       .utf8_string();
        sql += ";INSERT INTO addresses (places_id, contacts_id, isDefault) VALUES ";
        for (size_t i = 0; i < clients->size(); ++i)
            sql += wxString::Format("%s(%d, %d, 1)", i == 0 ? "" : ",", (*clients)[i].place, 601 + static_cast<int>(i))
                       .utf8_string();
        zavtest::ExecSql(sql);
        auto* list = new ClientsListCtrl(m_frame, wxID_ANY);
        list->SetSearchValues(ContactSearch::ClientCondition(ClientCriteria()), "contacts.id");
        ASSERT_TRUE(list->GetValues().IsRead());
        ASSERT_EQ(list->GetItemCount(), static_cast<int>(clients->size()));
        for (const auto& p : papers)
        {
            SCOPED_TRACE(wxString::Format("%s, %s", p.paper, (*clients)[0].firstName).utf8_string());
            const wxString path = wxString::Format("%s/clients-%s.pdf", m_folder, p.paper);
            UseEverywhere([&](wxPrintData& data) {
                data.SetPaperId(p.id);
                zavtest::PrintToPdf(data, path);
            });
            ASSERT_TRUE(list->Print());
            double pageWidth = 0;
            const std::vector<zavtest::PdfWord> words = zavtest::PdfWords(path, &pageWidth);
            wxRemoveFile(path);
            const PrintedColumns columns = ColumnsOf(words, {"Client", "Last", "First", "School", "Postcode", "E-mail"});
            ASSERT_EQ(columns.starts.size(), 6u) << "a heading is cut";
            ExpectInsideThePageAndApart(words, pageWidth, &columns, p.paper);
            // The rows, below the headings whatever lines these took.
            const auto first =
                std::find_if(words.begin(), words.end(), [](const zavtest::PdfWord& w) { return w.text == "0601"; });
            ASSERT_NE(first, words.end());
            PrintedColumns rows = columns;
            rows.headingBottom = first->yMin - 2;
            const std::vector<wxString> shownNames[] = {RowsInColumn(words, rows, 1), RowsInColumn(words, rows, 2)};
            for (int column = 0; column < 2; ++column)
            {
                ASSERT_EQ(shownNames[column].size(), clients->size());
                for (size_t row = 0; row < clients->size(); ++row)
                {
                    const wxString name =
                        wxString::FromUTF8(column == 0 ? (*clients)[row].lastName : (*clients)[row].firstName);
                    const wxString& shown = shownNames[column][row];
                    const wxString start = shown.EndsWith(ellipsis) ? shown.Left(shown.length() - 1) : shown;
                    EXPECT_TRUE(shown == name || (name.StartsWith(start) && start.length() >= 7))
                        << "\"" << shown << "\" for \"" << name << "\"";
                }
            }
            wxString lines;
            for (const wxString& line : RowsInColumn(words, rows, 5))
                lines += line + "\n";
            EXPECT_TRUE(lines.Contains("\njmuller@gmx.ch\ninfo@payot.ch\n")) << lines;
            lines.Replace("\n", "");
            wxString emails;
            for (const Client& client : *clients)
                emails += client.email;
            EXPECT_EQ(lines, emails);
        }
        list->Destroy();
    }
}

// Each kind of label printed through GTK on a 62 x 29 mm label: its first line starts below the
// label's top margin, which a label printer can print, as its last ends above the bottom one;
// the collection code stays at the label's foot.
TEST_F(PrintToFileTest, EveryLabelKeepsItsTopMarginClear)
{
    GB::s_labelHeader = std::make_unique<wxArrayString>();
    GB::s_labelHeader->Add("The Book Corner");
    m_label.clientTitle = "Mrs";
    m_label.postcode = "1204";
    m_label.place = wxString::FromUTF8("Genève");
    m_label.country = "Switzerland";
    const double margin = 10 * 72.0 / 96;
    const zavtest::GtkPrintDialogAnswer answer;
    for (int kind : {0, 1, 2})
    {
        const wxString path = wxString::Format("%s/top%d.pdf", m_folder, kind);
        UseEverywhere([&](wxPrintData& data) {
            data.SetPaperId(wxPAPER_NONE);
            data.SetPaperSize(wxSize(62, 29));
            zavtest::PrintToPdf(data, path);
        });
        PrintLabel(kind);
        double width = 0;
        double height = 0;
        const std::vector<zavtest::PdfWord> words = zavtest::PdfWords(path, &width, &height);
        ASSERT_FALSE(words.empty()) << "kind " << kind;
        const auto top = std::min_element(words.begin(), words.end(), [](const zavtest::PdfWord& a, const zavtest::PdfWord& b) {
            return a.yMin < b.yMin;
        });
        const auto foot = std::max_element(words.begin(), words.end(), [](const zavtest::PdfWord& a, const zavtest::PdfWord& b) {
            return a.yMax < b.yMax;
        });
        EXPECT_GE(top->yMin, margin - 0.5) << "kind " << kind << ": \"" << top->text << "\" starts in the top margin";
        EXPECT_LE(foot->yMax, height - margin + 0.5) << "kind " << kind << ": \"" << foot->text << "\" ends in the bottom margin";
        if (kind != 0)
        {
            EXPECT_TRUE(foot->text.StartsWith("0000")) << "kind " << kind << ": the code is not at the foot: " << foot->text;
        }
    }
    GB::s_labelHeader.reset();
}

namespace
{
// The text of each page of a PDF, its words a space apart.
std::vector<std::string> PageTexts(const std::vector<zavtest::PdfWord>& words)
{
    std::vector<std::string> pages;
    for (const zavtest::PdfWord& word : words)
    {
        if (word.page > static_cast<int>(pages.size()))
            pages.resize(word.page);
        pages[word.page - 1] += (pages[word.page - 1].empty() ? "" : " ") + word.text.utf8_string();
    }
    return pages;
}
} // namespace

// An address over two labels printed in two copies, as the check-in prints a line's labels
// through GTK's print dialog: the labels come out in their order, 1, 2, 1, 2, so that each
// parcel is given a whole address, whether the settings carried uncollated copies or the
// dialog's Collate box was unticked.
TEST_F(PrintToFileTest, CopiesOfAnAddressOverTwoLabelsComeOutInOrder)
{
    m_label.clientTitle = "Madame";
    m_label.clientName = "Anne-Catherine Rochat-Vuilleumier";
    // More lines than a label holds even in its smallest type.
    m_label.street1 = wxString::FromUTF8("Chemin des Grands-Champs-de-la-Côte-aux-Fées 127, entrée par la cour arrière");
    m_label.street2 = wxString::FromUTF8("Résidence Les Hauts de Lavaux, bâtiment B, escalier 3, cinquième étage");
    m_label.street3 = wxString::FromUTF8("Appartement 12, chez Madame et Monsieur Rochat-Vuilleumier, case postale 1204");
    m_label.postcode = "1096";
    m_label.place = "Cully";
    m_label.country = "Switzerland";
    struct Case
    {
        const char* name;
        bool settingsCollate;
        bool dialogAsked;
        bool untickedInTheDialog;
    };
    const Case cases[] = {
        {"settings with uncollated copies", false, false, false},
        {"Collate unticked in the dialog", true, true, true},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        const wxString path = wxString::Format("%s/copies%d.pdf", m_folder, index++);
        UseEverywhere([&](wxPrintData& data) {
            data.SetPaperId(wxPAPER_NONE);
            data.SetPaperSize(wxSize(62, 29));
            data.SetCollate(c.settingsCollate);
            zavtest::PrintToPdf(data, path);
        });
        zavtest::GtkPrintDialogAnswer answer;
        if (c.untickedInTheDialog)
            answer.UntickCollate();
        GB::s_labelPrintData->SetNoCopies(2);
        wxPrintDialogData dialogData(*GB::s_labelPrintData);
        wxPrinter printer(&dialogData);
        LabelPrintout printout("label");
        printout.SetData(&m_label, 2);
        ASSERT_TRUE(PrintRoute::Print(printer, nullptr, &printout, c.dialogAsked)) << c.name;
        ASSERT_EQ(printout.GetPageCount(), 2) << c.name << ": the address does not take two labels";
        double width = 0;
        const std::vector<std::string> pages = PageTexts(zavtest::PdfWords(path, &width));
        ASSERT_EQ(pages.size(), 4u) << c.name;
        EXPECT_EQ(pages[0].rfind("Madame", 0), 0u) << c.name << ": " << pages[0];
        EXPECT_NE(pages[0], pages[1]) << c.name << ": the first label comes twice";
        EXPECT_EQ(pages[2], pages[0]) << c.name;
        EXPECT_EQ(pages[3], pages[1]) << c.name;
    }
}

// A document of several pages printed in two copies with stored settings that carried
// uncollated copies (an older program's, or another route's): each copy comes whole, pages 1,
// 2, 1, 2, as the staff hand out each copy.
TEST_F(PrintToFileTest, CopiesOfADocumentComeOutWholeWhateverTheStoredSettingsCarried)
{
    const wxString path = m_folder + "/list copies.pdf";
    UseEverywhere([&](wxPrintData& data) {
        data.SetCollate(false);
        data.SetNoCopies(2);
        zavtest::PrintToPdf(data, path);
    });
    const zavtest::GtkPrintDialogAnswer answer;
    auto* list = new TestList(m_frame, "Tests/", {{"Title", 60}, {"Price", 40, true, true}});
    std::vector<std::vector<wxString>> cells;
    for (int i = 0; i < 80; ++i)
        cells.push_back({wxString::Format("Book %d", i), "12.30"});
    list->SetRows(cells);
    ListPrintout printout("list", list);
    Print(printout);
    list->Destroy();
    const size_t pageCount = static_cast<size_t>(printout.GetPageCount());
    ASSERT_GE(pageCount, 2u) << "the list does not take two pages";
    double width = 0;
    const std::vector<std::string> pages = PageTexts(zavtest::PdfWords(path, &width));
    ASSERT_EQ(pages.size(), 2 * pageCount);
    EXPECT_NE(pages[0], pages[1]) << "the first page comes twice";
    for (size_t page = 0; page < pageCount; ++page)
        EXPECT_EQ(pages[pageCount + page], pages[page]) << "page " << page + 1 << " of the second copy";
}

// A second dialog opened inside the print dialog's Print, here GTK asking whether to replace
// the file printed to, ends the print at once with a failure that names it, rather than
// leave the test waiting for a person.
TEST_F(PrintToFileTest, ADialogOpenedInsideThePrintDialogEndsThePrintAtOnce)
{
    const wxString path = m_folder + "/there.pdf";
    ASSERT_TRUE(wxFFile(path, "w").Write("not a PDF"));
    UseEverywhere([&](wxPrintData& data) { zavtest::PrintToPdf(data, path); });
    const zavtest::GtkPrintDialogAnswer answer;
    wxPrintDialogData dialogData(*GB::s_printData);
    wxPrinter printer(&dialogData);
    LabelPrintout printout("label");
    printout.SetData(&m_label, 2);
    bool printed = true;
    EXPECT_NONFATAL_FAILURE(printed = PrintRoute::Print(printer, nullptr, &printout, true), "already exists");
    EXPECT_FALSE(printed);
    wxString kept;
    EXPECT_TRUE(wxFFile(path, "r").ReadAll(&kept));
    EXPECT_EQ(kept, "not a PDF") << "the file was replaced";
}
