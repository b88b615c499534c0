// A window whose pickers, lists or totals could not be read, because the database server
// stopped answering (frozen with SIGSTOP) while it opened: nothing a picker showed without
// reading it is stored, a figure not read shows as not known and is not printed, and a silent
// server is told once per action, in words. Each window with a picker is one row of a table: a
// window added later is covered by adding its row. The test's database lives on a server of
// its own, so that freezing it holds no other test program.
#include "app/GB.h"
#include "catalogue/BookDetailsFrame.h"
#include "catalogue/BookauthorsListCtrl.h"
#include "catalogue/BooksIds.h"
#include "catalogue/BooksListCtrl.h"
#include "catalogue/BookSelectDlg.h"
#include "catalogue/BooksPanel.h"
#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ClientSelectDlg.h"
#include "catalogue/ClientsListCtrl.h"
#include "catalogue/ClientsPanel.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "catalogue/SupplierSelectDlg.h"
#include "catalogue/SuppliersListCtrl.h"
#include "catalogue/SuppliersPanel.h"
#include "common/AddressDetailDlg.h"
#include "common/AddressesListCtrl.h"
#include "common/BookIsbnEntryDlg.h"
#include "common/FormLayout.h"
#include "common/ParamDlg.h"
#include "common/ReadStatus.h"
#include "common/PhoneDetailDlg.h"
#include "common/PlacesDlg.h"
#include "common/ValuesCtrls.h"
#include "data/ConnectionSource.h"
#include "data/ZAVTables.h"
#include "deliveries/DeliveriesDlg.h"
#include "deliveries/DeliveriesIds.h"
#include "deliveries/DeliveriesListCtrl.h"
#include "orders/DisplayListDlg.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/ResearchIds.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/FrozenServer.h"
#include "tests/support/NoDialogs.h"
#include "tests/support/PrintToFile.h"
#include "tests/support/Stations.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDatabase.h"
#include "till/CartsListCtrl.h"
#include "till/SalesDlg.h"
#include "till/TillIds.h"
#include "till/TransactionsData.h"
#include "till/TransactionsDlg.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// What the log must not hold after the server's silence was told: statement texts, client
// library calls and their messages.
const char* const kTechnical[] = {"mysql_", "SQL", "SELECT", "Lost connection", "rollback", "gone away",
                                  "Record not found", "Record can't be loaded"};

class UnreadPickersTest : public zavtest::FrozenServerFixture<zavtest::DbFrameFixture>
{
protected:
    static void SetUpTestSuite() { Start("unread-pickers-server"); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrozenServerFixture::SetUp());
        // Each picker's table has a default entry besides another one: a stored 0 is no entry.
        Sql("INSERT INTO vatrates (id, rate, isDefault) VALUES (1, 2.5, 1), (2, 8.1, 0);"
            "INSERT INTO paymentmethods (id, name, isDefault) VALUES (1, 'Invoice', 1), (2, 'Cash', 0);"
            "INSERT INTO addresstypes (id, name, supplierAddressType, isDefault) VALUES"
            " (1, 'Home', 0, 1), (7, 'Work', 0, 0);"
            "INSERT INTO phonetypes (id, name, supplierPhoneType, isDefault) VALUES (1, 'Mobile', 0, 1), (2, 'Fixed', 0, 0);"
            "INSERT INTO countries (id, name, isDefault) VALUES (1, 'Switzerland', 1), (2, 'France', 0);"
            "INSERT INTO contacts (id, isClient, lastName, firstName) VALUES (1, 1, 'Meier', 'Anna');"
            "INSERT INTO contacts (id, isSupplier, companyName) VALUES (2, 1, 'Books SA');"
            "INSERT INTO places (id, countries_id, postcode, place) VALUES (4, 2, '3000', 'Bern');"
            "INSERT INTO addresses (id, places_id, contacts_id, addresstypes_id, street1) VALUES (3, 4, 1, 7, 'Gasse 1');"
            "INSERT INTO books (ISBN, title, price, vatrates_id, contacts_id, quantity)"
            " VALUES ('2070360024', 'L''Etranger', 12.50, 2, 2, 3);"
            "INSERT INTO daysales (date, paymentType, total) VALUES (CURDATE(), 1, 30);"
            "INSERT INTO dayvats (date, vatrate, total) VALUES (CURDATE(), 2.5, 30);"
            "INSERT INTO sales (contacts_id, books_ISBN, date, quantity, totalPrice)"
            " VALUES (1, '2070360024', CURDATE(), 2, 25.00)");
    }

    void TearDown() override
    {
        Server().Thaw();
        zavtest::DestroyWindowsBut(m_frame); // the base destroys its own frame
        FrozenServerFixture::TearDown();
        wxTheApp->ProcessIdle();
    }

    // Runs `action` as one user action while the server answers nothing, then lets it go on.
    static void Frozen(const std::function<void()>& action)
    {
        FrozenServer::Frozen([&action] {
            ServerAction one;
            action();
        });
    }

    // One user action while the server answers.
    static void Answered(const std::function<void()>& action)
    {
        {
            ServerAction one;
            action();
        }
        wxLog::FlushActive();
    }

    static bool Told(const wxString& text) { return CapturingLog::Get().Contains(text); }
    static wxString Log() { return CapturingLog::Get().Dump(); }

    // The silence was told once, in words, and nothing technical followed it.
    static void ExpectToldOnceInWords(unsigned port)
    {
        EXPECT_EQ(zavtest::NoAnswerMessages(port), 1) << Log();
        for (const char* technical : kTechnical)
            EXPECT_FALSE(Log().Contains(technical)) << technical << "\n" << Log();
    }
};

// Each window opened while the server was silent, its pickers unread: a save while the server
// is still silent stores nothing and names the pickers; once it answers, the pickers are read
// again and what they show now is either the record's own choice, stored at once, or a
// choice the user never saw, to be checked before a save stores it. A stored 0 ("no VAT
// rate", "no address type") never comes of a picker that was not read.
TEST_F(UnreadPickersTest, NoChoiceOfAnUnreadPickerIsStored)
{
    struct Row
    {
        const char* window;
        std::function<wxWindow*()> open;  // while the server is silent
        std::function<bool(wxWindow*)> save;  // the window's own save, as the user gives it
        wxString refusal;                // what a save refused begins with
        wxString part;                   // the picker, as the user reads it named
        bool recordsOwnChoice;           // the picker shows the record's choice once read
        std::string stored;              // what the saved row holds
        std::string expected;            // ... once saved
    };
    // OK closes the dialog only when the save succeeded.
    const auto clickOk = [](wxWindow* dialog) {
        dialog->Show();
        zavtest::Click(dialog, FormLayout::kOkId);
        return !dialog->IsShown();
    };
    const std::vector<Row> rows = {
        {"new book",
         [this] {
             auto* frame = new BookDetailsFrame(m_frame, BooksIds::BooksEditorWindow, "New book (2253004227)");
             frame->GetPanel()->SetIsbn("2253004227");
             frame->GetPanel()->GetTcTitle()->SetValue("Le Horla");
             frame->GetPanel()->GetTcPrice()->SetValue("9.00");
             return frame;
         },
         [](wxWindow* w) { return static_cast<BookDetailsFrame*>(w)->GetPanel()->SaveValues(); },
         "Book 2253004227 was not saved", "the VAT rates", false,
         "SELECT vatrates_id FROM books WHERE ISBN = '2253004227'", "1"},
        {"new supplier",
         [this] {
             auto* frame = new SupplierDetailsFrame(m_frame, ContactsIds::SupplierEditorWindow, "New supplier");
             frame->GetPanel()->GetTcCompanyname()->SetValue("Livres SA");
             return frame;
         },
         [](wxWindow* w) { return static_cast<SupplierDetailsFrame*>(w)->GetPanel()->SaveValues(); },
         "The new supplier was not saved", "the payment methods", false,
         "SELECT paymentmethods_id FROM contacts WHERE companyName = 'Livres SA'", "1"},
        {"stored address",
         [this] {
             auto* dialog = new AddressDetailDlg(m_frame, wxID_ANY, "Address", 1, true);
             return dialog;
         },
         clickOk, wxString::FromUTF8("The change of Address n\u00b0 0003 of Client n\u00b0 0001 was not saved"),
         "the address types", true, "SELECT CONCAT(addresstypes_id, '|', places_id, '|', street1) FROM addresses",
         "7|4|Gasse 2"},
        {"new phone",
         [this] {
             auto* dialog = new PhoneDetailDlg(m_frame, wxID_ANY, "Phone", 1, true);
             dialog->GetTcNumber()->SetValue("031 111 11 11");
             return dialog;
         },
         clickOk, wxString::FromUTF8("The new phone of Client n\u00b0 0001 was not saved"), "the phone types", false,
         "SELECT phonetypes_id FROM phones WHERE phoneNumber = '031 111 11 11'", "1"},
        {"new place",
         [this] {
             auto* dialog = new PlacesValueDlg(m_frame, wxID_ANY, "Place");
             dialog->GetTcPostcode()->SetValue("1000");
             dialog->GetTcPlace()->SetValue("Lausanne");
             return dialog;
         },
         clickOk, "The new place was not saved", "the countries", false,
         "SELECT countries_id FROM places WHERE place = 'Lausanne'", "1"},
    };

    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.window);
        CapturingLog::Get().Clear();
        wxWindow* window = nullptr;
        Frozen([&] { window = row.open(); });
        ASSERT_NE(window, nullptr);
        // The stored address is read once the server answers: its record, not its pickers.
        if (auto* address = dynamic_cast<AddressDetailDlg*>(window))
        {
            ASSERT_TRUE(address->LoadValues(3)) << Log();
            address->GetTcStreet1()->SetValue("Gasse 2");
        }
        const std::string before = Value(row.stored);

        // Saved while the server is still silent: refused, the picker named, told once.
        bool saved = true;
        CapturingLog::Get().Clear();
        Frozen([&] { saved = row.save(window); });
        EXPECT_FALSE(saved);
        EXPECT_TRUE(Told(row.refusal + ": ")) << Log();
        EXPECT_TRUE(Log().Contains(row.part) && Told(" could not be read")) << Log();
        ExpectToldOnceInWords(Server().Port());
        EXPECT_EQ(Value(row.stored), before);

        // Once the server answers: the pickers are read again.
        CapturingLog::Get().Clear();
        Answered([&] { saved = row.save(window); });
        if (!row.recordsOwnChoice)
        {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(Told(row.refusal + ": ")) << Log();
            EXPECT_TRUE(Log().Contains(row.part)) << Log();
            EXPECT_TRUE(Told("were read again, check what is chosen")) << Log();
            EXPECT_EQ(Value(row.stored), before);
            Answered([&] { saved = row.save(window); });
        }
        EXPECT_TRUE(saved) << Log();
        EXPECT_EQ(Value(row.stored), row.expected) << Log();
        window->Destroy();
        wxTheApp->ProcessIdle();
    }
}

// The day's sales opened while the server was silent show no figure they could not read:
// not 0.00 but "not known", and Print reads them again or prints nothing. Silent at the VAT
// lines only, the totals show and the VAT lines do not, and nothing is printed either.
TEST_F(UnreadPickersTest, TheDaysSalesShowAndPrintOnlyWhatWasRead)
{
    zavtest::TempFolder folder("unread-sales");
    const wxString pdf = folder.Path() + "/sales.pdf";
    GB::s_printData = std::make_unique<wxPrintData>();
    zavtest::PrintToPdf(*GB::s_printData, pdf);
    zavtest::GtkPrintDialogAnswer answer;

    zavtest::FreezingRelay relay;

    struct Silence
    {
        const char* at;       // the statement the server falls silent at
        const char* total;    // what the total shows
        bool vatShown;
    };
    for (const Silence& silence : {Silence{"daysales", "not known", false}, Silence{"dayvats", "30.00", false}})
    {
        SCOPED_TRACE(silence.at);
        CapturingLog::Get().Clear();
        const std::string table = std::string("FROM ") + silence.at;
        relay.FreezeAt([table](const std::string& text) { return text.find(table) != std::string::npos; });
        SalesDlg* sales = nullptr;
        Answered([&] { sales = new SalesDlg(m_frame, wxID_ANY, "Sales value by day"); });
        EXPECT_TRUE(relay.Froze());
        EXPECT_FALSE(sales->IsRead());
        EXPECT_EQ(sales->GetTxTotal()->GetLabel(), silence.total);
        EXPECT_EQ(sales->GetTxCash()->GetLabel(), silence.total);
        ASSERT_EQ(sales->GetLbVat()->GetCount(), 1u);
        EXPECT_EQ(sales->GetLbVat()->GetString(0), "not known");
        ExpectToldOnceInWords(relay.Port());

        // Print while the server is still silent: nothing printed, the user told why.
        CapturingLog::Get().Clear();
        Answered([&] { zavtest::Click(sales, ID_SALES_PRINT); });
        EXPECT_TRUE(Told("The day's sales were not printed: ")) << Log();
        EXPECT_FALSE(wxFileName::FileExists(pdf));

        relay.Thaw();
        // Once it answers, Print reads the day again: the day as stored is printed.
        CapturingLog::Get().Clear();
        Answered([&] { zavtest::Click(sales, ID_SALES_PRINT); });
        EXPECT_TRUE(sales->IsRead()) << Log();
        EXPECT_EQ(sales->GetTxTotal()->GetLabel(), "30.00");
        EXPECT_EQ(zavtest::PdfPages(pdf), 1) << Log();
        wxRemoveFile(pdf);
        sales->Destroy();
        wxTheApp->ProcessIdle();
    }
    GB::s_printData.reset();
}

// A history opened while the server is silent shows its sums as not known, never 0 and 0.00.
TEST_F(UnreadPickersTest, AHistoryNotReadShowsNoSums)
{
    std::unique_ptr<DisplayListDlg> history;
    Frozen([&] {
        history = std::make_unique<DisplayListDlg>(m_frame, wxID_ANY, "Sales history of book 2070360024");
        history->BookSalesHistory("2070360024");
    });
    EXPECT_EQ(history->GetTxQtyValDdlg()->GetLabel(), "not known");
    EXPECT_EQ(history->GetTxTotValDdlg()->GetLabel(), "not known");
    ExpectToldOnceInWords(Server().Port());

    DisplayListDlg read(m_frame, wxID_ANY, "Sales history of book 2070360024");
    read.BookSalesHistory("2070360024");
    EXPECT_EQ(read.GetTxQtyValDdlg()->GetLabel(), "2");
    EXPECT_EQ(read.GetTxTotValDdlg()->GetLabel(), "25.00");
}

// A new search that could not be read shows none of the previous search's rows under its
// criteria, and says the number of results is not known.
TEST_F(UnreadPickersTest, ASearchNotReadKeepsNoRowsOfAnother)
{
    auto* books = new BooksPanel(m_frame, wxID_ANY);
    zavtest::Click(books, BooksIds::Search);
    ASSERT_EQ(books->GetList()->GetItemCount(), 1);

    wxDynamicCast(books->FindWindow(BooksIds::Title), wxTextCtrl)->SetValue("Horla");
    CapturingLog::Get().Clear();
    Frozen([&] { zavtest::Click(books, BooksIds::Search); });
    EXPECT_EQ(books->GetList()->GetItemCount(), 0);
    EXPECT_EQ(books->m_statusText, wxString::FromUTF8("N\u00b0 of results: not known"));
    ExpectToldOnceInWords(Server().Port());
}

// The server falls silent just after a new book's ISBN was checked: the user waits once, for
// the editor's first read; the check's own connection sends nothing more (its rollback would
// wait again).
TEST_F(UnreadPickersTest, ANewBookWaitsOnceForASilentServer)
{
    zavtest::FreezingRelay relay;
    std::atomic<bool> checked{false};
    relay.FreezeAt([&checked](const std::string& text) {
        if (text.find("books.ISBN") != std::string::npos)
        {
            checked = true;
            return false;
        }
        return checked && text.find("SELECT") != std::string::npos;
    });

    auto* books = new BooksPanel(m_frame, wxID_ANY);
    CapturingLog::Get().Clear();
    Answered([&] {
        wxTEST_DIALOG(books->NewValue(), ExpectRun<BookIsbnEntryDlg>([](BookIsbnEntryDlg* entry) {
                          entry->GetTcIsbn()->ChangeValue("2253004227");
                          entry->TransferDataFromWindow();
                          return FormLayout::kOkId;
                      }));
    });
    relay.Thaw();
    wxLog::FlushActive();

    EXPECT_TRUE(checked);
    ASSERT_GT(relay.FrozenAt(), 0);
    EXPECT_EQ(relay.Statements(), relay.FrozenAt()) << Log();
    ExpectToldOnceInWords(relay.Port());
    auto* editor = dynamic_cast<BookDetailsFrame*>(wxWindow::FindWindowById(BooksIds::BooksEditorWindow));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(Told("New book (2253004227): ")) << Log();
}

// The till's Add book while the server is silent: the ISBN dialog comes first, and the ISBN
// typed is not dropped without a word.
TEST_F(UnreadPickersTest, TheTillSaysWhichBookWasNotAdded)
{
    TransactionsData cart;
    auto* till = new TransactionsDlg(m_frame, wxID_ANY, "Till", &cart);
    CapturingLog::Get().Clear();
    Frozen([&] {
        wxTEST_DIALOG(zavtest::Click(till, ID_TILL_BT_ADDBOOK),
                      ExpectRun<BookIsbnEntryDlg>([](BookIsbnEntryDlg* entry) {
                          entry->GetTcIsbn()->ChangeValue("2070360024");
                          entry->TransferDataFromWindow();
                          return static_cast<int>(wxID_OK);
                      }));
    });
    EXPECT_TRUE(Told("The book 2070360024 was not added")) << Log();
    ExpectToldOnceInWords(Server().Port());
    EXPECT_EQ(till->GetLcBooks()->GetItemCount(), 0);
}
} // namespace

namespace
{
// "New book held" while the server is silent: a stored book is not said to be missing.
TEST_F(UnreadPickersTest, ABookHeldIsNotSaidMissingByASilentServer)
{
    auto* frame = new ClientDetailsFrame(m_frame, ContactsIds::ClientEditorWindow, "Client");
    ASSERT_TRUE(frame->GetPanel()->LoadValues(1));
    CapturingLog::Get().Clear();
    Frozen([&] {
        wxTEST_DIALOG(zavtest::Click(frame->GetPanel(), ContactsIds::AddReserve),
                      ExpectRun<BookIsbnEntryDlg>([](BookIsbnEntryDlg* entry) {
                          entry->GetTcIsbn()->ChangeValue("2070360024");
                          entry->TransferDataFromWindow();
                          return FormLayout::kOkId;
                      }));
    });
    ExpectToldOnceInWords(Server().Port());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM reserves"), "0");
}
} // namespace

namespace
{
// A till holding a sale the server did not confirm, opened again and repeated while the server
// is still silent: the sale may have been stored, and the user never reads that it was not.
TEST_F(UnreadPickersTest, AHeldSaleRepeatedOnASilentServerMayHaveBeenStored)
{
    CartRow line;
    {
        TransactionsData reading;
        auto* till = new TransactionsDlg(m_frame, wxID_ANY, "Till", &reading);
        ZAVTables tables;
        ASSERT_TRUE(till->LoadBookData(&tables, &line, "2070360024", 0, 0, Money()).IsRead()) << Log();
        line.GetRowTotal(nullptr);
        till->Destroy();
    }
    TransactionsData held;
    held.saleUnconfirmed = true;
    held.saleTried = "The sale of 12.50 of 12:04";
    CapturingLog::Get().Clear();
    bool stored = true;
    Frozen([&] {
        auto* till = new TransactionsDlg(m_frame, wxID_ANY, "Till", &held);
        till->GetLcBooks()->AddCartRow(line);
        till->Recalculate();
        stored = till->ProceedTransaction(true);
    });
    EXPECT_FALSE(stored);
    EXPECT_TRUE(Told("it may have been stored")) << Log();
    EXPECT_FALSE(Told("was not stored")) << Log();
    EXPECT_TRUE(held.saleUnconfirmed);
    ExpectToldOnceInWords(Server().Port());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "1");
}
} // namespace

namespace
{
// A delivery opened while the server falls silent at its check-in counts: the user reads once,
// in words, that the server did not answer, and which part of the delivery could not be read;
// no statement text, client library call or rollback line follows, and the counts are not
// known rather than 0.
TEST_F(UnreadPickersTest, ADeliverySilentAtItsCountsSaysSoOnceInWords)
{
    Sql("INSERT INTO deliveries (id, contacts_id, date, invoiceNumber, quantity, invoicedLines, deliveryStatus)"
        " VALUES (5, 2, '2026-12-10', 'INV-1', 3, 1, 0);"
        "INSERT INTO delivery_has_book (deliveries_id, books_ISBN, quantity) VALUES (5, '2070360024', 3)");
    zavtest::FreezingRelay relay;
    relay.FreezeAt([](const std::string& text) { return text.find("SELECT COUNT(") != std::string::npos; });
    CapturingLog::Get().Clear();
    DeliveriesDlg* dialog = nullptr;
    Answered([&] { dialog = new DeliveriesDlg(m_frame, wxID_ANY, wxString::FromUTF8("Delivery n\u00b0 0005"), 5); });
    relay.Thaw();
    wxLog::FlushActive();

    EXPECT_TRUE(relay.Froze());
    ExpectToldOnceInWords(relay.Port());
    EXPECT_TRUE(Told("the books checked in")) << Log();
    EXPECT_EQ(dialog->GetTxCiLines()->GetLabel(), "not known");
    EXPECT_EQ(dialog->GetTxCiQty()->GetLabel(), "not known");
    dialog->Destroy();
}
} // namespace

namespace
{
// A window whose list could not be read, the server falling silent between the window's record
// and the list: the window says which list could not be read, and its action on the list's
// rows, while the server is still silent, is refused naming it: nothing is completed, printed
// or written as if the list were empty. Each window with a list is one row: a window added
// later is covered by adding its row.
TEST_F(UnreadPickersTest, AWindowDoesNotActOnAListItCouldNotRead)
{
    Sql("INSERT INTO deliveries (id, contacts_id, date, invoiceNumber, quantity, invoicedLines, deliveryStatus)"
        " VALUES (5, 2, '2026-12-10', 'INV-1', 3, 1, 0);"
        "INSERT INTO delivery_has_book (deliveries_id, books_ISBN, quantity) VALUES (5, '2070360024', 3);"
        "INSERT INTO claims (deliveries_id, ISBN, title, quantity, claim)"
        " VALUES (5, '2070360024', 'L''Etranger', 1, 'torn');"
        "INSERT INTO authors (id, lastName, firstName) VALUES (9, 'Camus', 'Albert');"
        "INSERT INTO book_has_author (books_ISBN, authors_id) VALUES ('2070360024', 9);"
        "INSERT INTO orders (id, contacts_id, date, orderStatus) VALUES (43, 2, '2026-12-01', 1);"
        "INSERT INTO orderdetails (po_id, books_ISBN, quantity) VALUES (43, '2070360024', 3);"
        "INSERT INTO delivery_has_order (deliveries_id, orders_id) VALUES (5, 43)");
    zavtest::TempFolder folder("unread-lists");
    const wxString pdf = folder.Path() + "/list.pdf";
    GB::s_printData = std::make_unique<wxPrintData>();
    zavtest::PrintToPdf(*GB::s_printData, pdf);
    zavtest::GtkPrintDialogAnswer answer;
    zavtest::FreezingRelay relay;

    struct Row
    {
        const char* window;
        const char* list;                 // a text of the list's statement
        int listRead;                     // the statement's read the server falls silent at
        std::function<wxWindow*()> open;  // the window, its record read
        std::function<ZAVListCtrl*(wxWindow*)> listOf;
        wxString told;                    // what the window says as it opens
        std::function<void(wxWindow*)> act;  // the window's action on the list
        wxString refusal;                 // ... refused
        std::string unchanged;            // what the action would have changed
    };
    const std::vector<Row> rows = {
        // Its claims are read as it opens and again with its record: the second read unanswered.
        {"delivery's claims", "claims.deliveries_id", 2,
         [this] { return new DeliveriesDlg(m_frame, wxID_ANY, wxString::FromUTF8("Delivery n\u00b0 0005"), 5); },
         [](wxWindow* w) -> ZAVListCtrl* { return static_cast<DeliveriesDlg*>(w)->GetLcClaims(); },
         wxString::FromUTF8("Delivery n\u00b0 0005: the claims could not be read"),
         [](wxWindow* w) { zavtest::Click(w, ID_DLV_COMPLETE); },
         wxString::FromUTF8("Delivery n\u00b0 0005 was not completed: the claims could not be read"),
         "SELECT deliveryStatus FROM deliveries WHERE id = 5"},
        {"book's authors", "book_has_author.books_ISBN", 1,
         [this] {
             auto* frame = new BookDetailsFrame(m_frame, BooksIds::BooksEditorWindow, "Book 2070360024");
             frame->GetPanel()->LoadValues("2070360024");
             return frame;
         },
         [](wxWindow* w) -> ZAVListCtrl* { return static_cast<BookDetailsFrame*>(w)->GetPanel()->GetLcAuthors(); },
         "Book 2070360024: the authors, ",
         [](wxWindow* w) { static_cast<BookDetailsFrame*>(w)->GetPanel()->GetLcAuthors()->Print(); },
         "Nothing was printed: the authors could not be read", ""},
        {"supplier's books pending", "orderdetails.contacts_id", 1,
         [this] {
             auto* frame = new SupplierDetailsFrame(m_frame, ContactsIds::SupplierEditorWindow, "Supplier");
             frame->GetPanel()->LoadValues(2);
             return frame;
         },
         [](wxWindow* w) -> ZAVListCtrl* { return static_cast<SupplierDetailsFrame*>(w)->GetPanel()->GetLcPenditems(); },
         "the books pending and the orders could not be read",
         [](wxWindow* w) { zavtest::Click(static_cast<SupplierDetailsFrame*>(w)->GetPanel(), ContactsIds::SSendOrder); },
         "No purchase order was sent: the books pending could not be read", "SELECT COUNT(*) FROM orders"},
        {"orders of a delivery", "delivery_has_order.deliveries_id", 1,
         [this] {
             auto* dialog = new DisplayListDlg(m_frame, wxID_ANY, "Orders treated in delivery 0005");
             dialog->NonCompleteDelivery(5);
             ReadStatus::TellUnreadWithin(dialog, dialog->GetTitle());
             return dialog;
         },
         [](wxWindow* w) -> ZAVListCtrl* { return wxDynamicCast(w->FindWindow(ResearchIds::LcHistory), ZAVListCtrl); },
         "Orders treated in delivery 0005: the orders could not be read",
         [](wxWindow* w) { wxDynamicCast(w->FindWindow(ResearchIds::LcHistory), ZAVListCtrl)->Print(); },
         "Nothing was printed: the orders could not be read", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.window);
        const std::string before = row.unchanged.empty() ? std::string() : Value(row.unchanged);
        CapturingLog::Get().Clear();
        int reads = 0;
        relay.FreezeAt([&row, &reads](const std::string& text) {
            return text.find(row.list) != std::string::npos && ++reads == row.listRead;
        });
        wxWindow* window = nullptr;
        Answered([&] { window = row.open(); });
        ASSERT_TRUE(relay.Froze());
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(row.listOf(window)->IsRead());
        EXPECT_TRUE(Told(row.told)) << Log();
        ExpectToldOnceInWords(relay.Port());

        // The server is still silent: the action may not wait for it more than once.
        CapturingLog::Get().Clear();
        {
            ServerAction one;
            row.act(window);
        }
        relay.Thaw();
        wxLog::FlushActive();
        EXPECT_TRUE(Told(row.refusal)) << Log();
        for (const char* technical : kTechnical)
            EXPECT_FALSE(Log().Contains(technical)) << technical << "\n" << Log();
        EXPECT_FALSE(wxFileName::FileExists(pdf));
        if (!row.unchanged.empty())
        {
            EXPECT_EQ(Value(row.unchanged), before);
        }
        wxRemoveFile(pdf);
        window->Destroy();
        wxTheApp->ProcessIdle();
    }
    GB::s_printData.reset();
}
} // namespace

namespace
{
// A list whose own statement the server fell silent at, after the connection answered its
// ping: the list is not taken for read and empty. The user reads that it could not be read,
// the count is not known, and whatever acts on the list (Print, Preview, the mailing, the
// labels) is refused; a picker's caller reads "could not be read", never "nothing chosen".
// Each page and picker is one row: one added later is covered by adding its row.
TEST_F(UnreadPickersTest, AListItsServerDidNotAnswerIsNotTakenForEmpty)
{
    zavtest::TempFolder folder("unread-searches");
    const wxString pdf = folder.Path() + "/list.pdf";
    GB::s_printData = std::make_unique<wxPrintData>();
    zavtest::PrintToPdf(*GB::s_printData, pdf);
    GB::s_labelPrintData = std::make_unique<wxPrintData>();
    zavtest::PrintToPdf(*GB::s_labelPrintData, pdf);
    zavtest::GtkPrintDialogAnswer answer;
    zavtest::FreezingRelay relay;

    struct Act
    {
        std::function<void(ZAVListCtrl*)> act;
        wxString refusal;
    };
    const auto menu = [](int id) {
        return [id](ZAVListCtrl* list) {
            wxCommandEvent event(wxEVT_MENU, id);
            event.SetEventObject(list);
            list->ProcessWindowEvent(event);
        };
    };
    const std::vector<Act> listActs = {
        {[](ZAVListCtrl* list) { list->Print(); }, "Nothing was printed"},
        {[](ZAVListCtrl* list) { list->PrintPreview(); }, "Nothing was previewed"},
    };
    const std::vector<Act> contactActs = {
        {[](ZAVListCtrl* list) { list->Print(); }, "Nothing was printed"},
        {[](ZAVListCtrl* list) { list->PrintPreview(); }, "Nothing was previewed"},
        {menu(9015), "No mailing was written"},
        {menu(9003), "No label was printed"},
    };
    const wxString notKnown = wxString::FromUTF8("N\u00b0 of results: not known");
    const wxString one = wxString::FromUTF8("N\u00b0 of results: 1");

    struct Row
    {
        const char* window;
        const char* statement;  // a text of the list's own statement
        std::function<wxWindow*()> open;
        std::function<NotebookPanel*(wxWindow*)> pageOf;
        int search;
        std::function<ZAVListCtrl*(NotebookPanel*)> listOf;
        // A picker's answer to its caller; null for a page.
        std::function<ReadOutcome(wxWindow*)> chosen;
        const std::vector<Act>* acts;
        wxString told;
    };
    const auto itself = [](wxWindow* w) { return static_cast<NotebookPanel*>(w); };
    const auto clients = [](NotebookPanel* p) -> ZAVListCtrl* { return static_cast<ClientsPanel*>(p)->GetList(); };
    const auto suppliers = [](NotebookPanel* p) -> ZAVListCtrl* { return static_cast<SuppliersPanel*>(p)->GetList(); };
    const auto books = [](NotebookPanel* p) -> ZAVListCtrl* { return static_cast<BooksPanel*>(p)->GetList(); };
    const std::vector<Row> rows = {
        {"clients page", "contacts.isClient", [this] { return new ClientsPanel(m_frame, wxID_ANY); }, itself,
         ContactsIds::ClientSearch, clients, nullptr, &contactActs, "The clients could not be read"},
        {"suppliers page", "contacts.isSupplier", [this] { return new SuppliersPanel(m_frame, wxID_ANY); }, itself,
         ContactsIds::SupplierSearch, suppliers, nullptr, &contactActs, "The suppliers could not be read"},
        {"books page", "books.list_authors_id", [this] { return new BooksPanel(m_frame, wxID_ANY); }, itself,
         BooksIds::Search, books, nullptr, &listActs, "The books could not be read"},
        {"client picker", "contacts.isClient",
         [this] { return new ClientSelectDlg(m_frame, wxID_ANY, "Select a client"); },
         [](wxWindow* w) -> NotebookPanel* { return static_cast<ClientSelectDlg*>(w)->GetPanel(); },
         ContactsIds::ClientSearch, clients,
         [](wxWindow* w) { return static_cast<ClientSelectDlg*>(w)->GetChosen().Outcome().Pass(); }, &contactActs,
         "The clients could not be read"},
        {"supplier picker", "contacts.isSupplier",
         [this] { return new SupplierSelectDlg(m_frame, wxID_ANY, "Select a supplier"); },
         [](wxWindow* w) -> NotebookPanel* { return static_cast<SupplierSelectDlg*>(w)->GetPanel(); },
         ContactsIds::SupplierSearch, suppliers,
         [](wxWindow* w) { return static_cast<SupplierSelectDlg*>(w)->GetChosen().Outcome().Pass(); }, &contactActs,
         "The suppliers could not be read"},
        {"book picker", "books.list_authors_id",
         [this] { return new BookSelectDlg(m_frame, wxID_ANY, "Select a book"); },
         [](wxWindow* w) -> NotebookPanel* { return static_cast<BookSelectDlg*>(w)->GetPanel(); }, BooksIds::Search,
         books, [](wxWindow* w) { return static_cast<BookSelectDlg*>(w)->GetChosen().Outcome().Pass(); }, &listActs,
         "The books could not be read"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.window);
        wxWindow* window = nullptr;
        Answered([&] { window = row.open(); });
        NotebookPanel* page = row.pageOf(window);
        ZAVListCtrl* list = row.listOf(page);

        const std::string statement = row.statement;
        relay.FreezeAt([statement](const std::string& text) { return text.find(statement) != std::string::npos; });
        CapturingLog::Get().Clear();
        Answered([&] { zavtest::Click(page, row.search); });
        EXPECT_TRUE(relay.Froze());
        EXPECT_FALSE(list->IsRead());
        EXPECT_EQ(list->GetItemCount(), 0);
        EXPECT_EQ(page->m_statusText, notKnown);
        EXPECT_TRUE(Told(row.told)) << Log();
        EXPECT_FALSE(Told("No record found")) << Log();
        ExpectToldOnceInWords(relay.Port());
        if (row.chosen)
        {
            EXPECT_TRUE(row.chosen(window).IsUnread());
        }

        for (const Act& act : *row.acts)
        {
            SCOPED_TRACE(act.refusal);
            CapturingLog::Get().Clear();
            Answered([&] { act.act(list); });
            EXPECT_TRUE(Told(act.refusal + ": " + list->Part() + " could not be read")) << Log();
            EXPECT_FALSE(wxFileName::FileExists(pdf));
            EXPECT_EQ(wxWindow::FindWindowByLabel("Send mailing"), nullptr);
        }

        // Once the server answers, the same search reads: what was stored shows, and a picker
        // left without a choice says nothing was chosen.
        relay.Thaw();
        CapturingLog::Get().Clear();
        Answered([&] { zavtest::Click(page, row.search); });
        EXPECT_TRUE(list->IsRead()) << Log();
        EXPECT_EQ(page->m_statusText, one) << Log();
        if (row.chosen)
        {
            EXPECT_TRUE(row.chosen(window).IsNotFound());
        }
        window->Destroy();
        wxTheApp->ProcessIdle();
    }
    GB::s_printData.reset();
    GB::s_labelPrintData.reset();
}

// Books > New, the server silent at the ISBN's check: the user reads that it could not be
// checked, never that the book is already stored, and no editor opens on it.
TEST_F(UnreadPickersTest, AnIsbnNotCheckedIsNotSaidStored)
{
    zavtest::FreezingRelay relay;
    auto* books = new BooksPanel(m_frame, wxID_ANY);
    relay.FreezeAt([](const std::string& text) { return text.find("books.ISBN") != std::string::npos; });
    const auto newBook = [books] {
        wxTEST_DIALOG(books->NewValue(), ExpectRun<BookIsbnEntryDlg>([](BookIsbnEntryDlg* entry) {
                          entry->GetTcIsbn()->ChangeValue("2253004227");
                          entry->TransferDataFromWindow();
                          return FormLayout::kOkId;
                      }));
    };
    CapturingLog::Get().Clear();
    Answered(newBook);
    relay.Thaw();
    wxLog::FlushActive();
    EXPECT_TRUE(relay.Froze());
    EXPECT_TRUE(Told("Book 2253004227 was not created: whether it is already stored could not be checked")) << Log();
    EXPECT_FALSE(Told("already exists")) << Log();
    ExpectToldOnceInWords(relay.Port());
    EXPECT_EQ(wxWindow::FindWindowById(BooksIds::BooksEditorWindow), nullptr);

    // Checked once the server answers: the book is not stored, and its editor opens.
    CapturingLog::Get().Clear();
    Answered(newBook);
    EXPECT_NE(wxWindow::FindWindowById(BooksIds::BooksEditorWindow), nullptr) << Log();
}

// A value list whose reload the server did not answer still shows the entries read before:
// the user reads that they could not be read, and Delete is refused on them, as on every
// list, before anything is asked. Each editor of a value list is one row.
TEST_F(UnreadPickersTest, AValueListNotReadAgainRefusesDelete)
{
    zavtest::FreezingRelay relay;
    struct Row
    {
        const char* window;
        std::function<wxDialog*()> open;
        std::function<ValuesListBox*(wxDialog*)> listOf;
        int add;
        int remove;
        const char* statement;  // a text of the list's own statement
        wxString part;
    };
    const std::vector<Row> rows = {
        {"VAT rates", [this] { return new ParamDlg(m_frame, wxID_ANY, "VAT rates", 9, wxSize(200, 200)); },
         [](wxDialog* d) { return static_cast<ParamDlg*>(d)->GetLbValues(); }, 12001, 12002, "vatrates",
         "the VAT rates"},
        {"places", [this] { return new PlacesDlg(m_frame, wxID_ANY, "Places"); },
         [](wxDialog* d) { return static_cast<PlacesDlg*>(d)->GetLbAddresses(); }, 12021, 12022, "places.postcode",
         "the places"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.window);
        wxDialog* dialog = nullptr;
        Answered([&] { dialog = row.open(); });
        ValuesListBox* list = row.listOf(dialog);
        const unsigned shown = list->GetCount();
        ASSERT_GT(shown, 0u);
        list->SetSelection(0);

        // Add, cancelled: the list is read again, and the server is silent at it.
        const std::string statement = row.statement;
        relay.FreezeAt([statement](const std::string& text) { return text.find(statement) != std::string::npos; });
        CapturingLog::Get().Clear();
        Answered([&] { wxTEST_DIALOG(zavtest::Click(dialog, row.add), wxExpectDismissableModal<wxDialog>(wxID_CANCEL)); });
        EXPECT_TRUE(relay.Froze());
        EXPECT_TRUE(Told(dialog->GetTitle() + ": " + row.part + " could not be read")) << Log();
        ExpectToldOnceInWords(relay.Port());
        EXPECT_EQ(list->GetCount(), shown);

        // Delete on an entry not read again: refused before any question.
        if (list->GetSelection() == wxNOT_FOUND)
            list->SetSelection(0);
        CapturingLog::Get().Clear();
        {
            zavtest::NoDialogs none(__FILE__, __LINE__);
            Answered([&] { zavtest::Click(dialog, row.remove); });
        }
        EXPECT_TRUE(Told("Nothing was deleted: " + row.part + " could not be read")) << Log();

        relay.Thaw();
        CapturingLog::Get().Clear();
        Answered([&] { wxTEST_DIALOG(zavtest::Click(dialog, row.add), wxExpectDismissableModal<wxDialog>(wxID_CANCEL)); });
        EXPECT_TRUE(list->IsRead()) << Log();
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
}

// An address label is never printed without what it could not read: a client's addresses
// list, silent at the client's name, and the clients page, silent at the client's address.
// Once the server answers, the label holds both.
TEST_F(UnreadPickersTest, NoLabelLacksWhatCouldNotBeRead)
{
    zavtest::TempFolder folder("unread-labels");
    const wxString pdf = folder.Path() + "/label.pdf";
    GB::s_labelPrintData = std::make_unique<wxPrintData>();
    zavtest::PrintToPdf(*GB::s_labelPrintData, pdf);
    zavtest::GtkPrintDialogAnswer answer;
    zavtest::FreezingRelay relay;

    struct Row
    {
        const char* window;
        std::function<wxWindow*()> open;  // its list read
        std::function<ZAVListCtrl*(wxWindow*)> listOf;
        wxString refusal;
    };
    const std::vector<Row> rows = {
        {"client's addresses",
         [this] {
             auto* frame = new ClientDetailsFrame(m_frame, ContactsIds::ClientEditorWindow, "Client");
             frame->GetPanel()->LoadValues(1);
             return frame;
         },
         [](wxWindow* w) -> ZAVListCtrl* { return static_cast<ClientDetailsFrame*>(w)->GetPanel()->GetLcAddresses(); },
         "No label was printed: the client's name could not be read"},
        {"clients page",
         [this] {
             auto* page = new ClientsPanel(m_frame, wxID_ANY);
             zavtest::Click(page, ContactsIds::ClientSearch);
             return page;
         },
         [](wxWindow* w) -> ZAVListCtrl* { return static_cast<ClientsPanel*>(w)->GetList(); },
         "The label of Anna Meier was not printed, nor those after it: the address could not be read"},
    };
    const auto printLabels = [](ZAVListCtrl* list) {
        wxCommandEvent event(wxEVT_MENU, 9003);
        event.SetEventObject(list);
        list->ProcessWindowEvent(event);
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.window);
        wxWindow* window = nullptr;
        Answered([&] { window = row.open(); });
        ZAVListCtrl* list = row.listOf(window);
        ASSERT_EQ(list->GetItemCount(), 1) << Log();

        // The label's own read is the first the run makes.
        relay.FreezeAt([](const std::string& text) { return text.find("SELECT") != std::string::npos; });
        CapturingLog::Get().Clear();
        Answered([&] { printLabels(list); });
        EXPECT_TRUE(relay.Froze());
        EXPECT_TRUE(Told(row.refusal)) << Log();
        ExpectToldOnceInWords(relay.Port());
        EXPECT_FALSE(wxFileName::FileExists(pdf));

        relay.Thaw();
        CapturingLog::Get().Clear();
        Answered([&] { printLabels(list); });
        const wxString text = zavtest::PdfText(pdf);
        EXPECT_TRUE(text.Contains("Anna Meier") && text.Contains("Gasse 1")) << text << Log();
        wxRemoveFile(pdf);
        window->Destroy();
        wxTheApp->ProcessIdle();
    }
    GB::s_labelPrintData.reset();
}
} // namespace
