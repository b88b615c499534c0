// A stored record that its editor could not read, because the database server stopped
// answering (frozen with SIGSTOP), is never written back from an empty form: the editor is not
// opened, and a save of a form that never read its record is refused, also once the server
// answers again. The book, client and supplier editors, the delivery dialog, the research
// editor and the held book, address, author and author link dialogs are tried. The test's database lives on a server of its own, so that freezing it holds
// no other test program.
#include "catalogue/BookDetailsFrame.h"
#include "catalogue/BookReserveDlg.h"
#include "catalogue/BooksIds.h"
#include "catalogue/BooksListCtrl.h"
#include "catalogue/BooksPanel.h"
#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ClientsListCtrl.h"
#include "catalogue/ContactSearch.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "catalogue/SuppliersListCtrl.h"
#include "common/AddressDetailDlg.h"
#include "common/AuthorsDlg.h"
#include "common/BookAuthorDlg.h"
#include "deliveries/DeliveriesDlg.h"
#include "deliveries/DeliveriesListCtrl.h"
#include "orders/ResearchCommands.h"
#include "orders/ResearchFrame.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/FrozenServer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// What each stored record holds; none of it may change.
const char* const kBookRow = "SELECT CONCAT_WS('|', title, price, vatrates_id, note) FROM books WHERE ISBN = '2070360024'";
const char* const kClientRow = "SELECT CONCAT_WS('|', lastName, firstName, note, deposit) FROM contacts WHERE id = 1";
const char* const kSupplierRow = "SELECT CONCAT_WS('|', companyName, accountNumber, note) FROM contacts WHERE id = 2";
const char* const kDeliveryRow =
    "SELECT CONCAT_WS('|', contacts_id, date, invoiceNumber, quantity, invoicedLines) FROM deliveries WHERE id = 5";
const char* const kResearchRow = "SELECT CONCAT_WS('|', contacts_id, date, nickname, note) FROM researches WHERE id = 7";
const char* const kHeldRow = "SELECT CONCAT_WS('|', books_ISBN, quantity, note) FROM reserves WHERE id = 11";
const char* const kAddressRow = "SELECT CONCAT_WS('|', places_id, street1, note) FROM addresses WHERE id = 3";
const char* const kAuthorRow = "SELECT CONCAT_WS('|', lastName, firstName, note) FROM authors WHERE id = 9";
const char* const kAuthorLinkRow = "SELECT CONCAT_WS('|', authors_id, authortypes_id) FROM book_has_author";

class UnreadRecordTest : public zavtest::FrozenServerFixture<zavtest::DbFrameFixture>
{
protected:
    static void SetUpTestSuite() { Start("unread-record-server"); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrozenServerFixture::SetUp());
        Sql("INSERT INTO vatrates (id, rate) VALUES (1, 2.5);"
            "INSERT INTO books (ISBN, title, price, vatrates_id, note, quantity)"
            " VALUES ('2070360024', 'L''Etranger', 12.50, 1, 'classic', 3);"
            "INSERT INTO contacts (id, isClient, lastName, firstName, note, deposit)"
            " VALUES (1, 1, 'Meier', 'Anna', 'regular', 20);"
            "INSERT INTO contacts (id, isSupplier, companyName, accountNumber, note)"
            " VALUES (2, 1, 'Books SA', 'AC-2', 'weekly');"
            "INSERT INTO deliveries (id, contacts_id, date, invoiceNumber, quantity, invoicedLines, deliveryStatus)"
            " VALUES (5, 2, '2026-12-10', 'INV-1', 3, 1, 0);"
            "INSERT INTO researches (id, contacts_id, date, nickname, note)"
            " VALUES (7, 1, '2026-03-04 14:35:00', 'Anna', 'a map of Bern');"
            "INSERT INTO reserves (id, books_ISBN, contacts_id, date, quantity, price, note)"
            " VALUES (11, '2070360024', 1, '2026-12-01', 2, 12.50, 'for Christmas');"
            "INSERT INTO places (id, postcode, place) VALUES (4, '3000', 'Bern');"
            "INSERT INTO addresses (id, places_id, contacts_id, street1, note)"
            " VALUES (3, 4, 1, 'Gasse 1', 'home');"
            "INSERT INTO authors (id, lastName, firstName, note) VALUES (9, 'Camus', 'Albert', 'Nobel 1957');"
            "INSERT INTO book_has_author (books_ISBN, authors_id, authortypes_id) VALUES ('2070360024', 9, 0)");
        m_stored = Stored();
    }

    void TearDown() override
    {
        Server().Thaw();
        zavtest::DestroyWindowsBut(m_frame); // the base destroys its own frame
        FrozenServerFixture::TearDown();
        wxTheApp->ProcessIdle();
    }

    static std::vector<std::string> Stored()
    {
        return {Value(kBookRow),     Value(kClientRow), Value(kSupplierRow), Value(kDeliveryRow),
                Value(kResearchRow), Value(kHeldRow),   Value(kAddressRow),  Value(kAuthorRow),
                Value(kAuthorLinkRow)};
    }

    static bool Told(const wxString& text) { return CapturingLog::Get().Contains(text); }

    std::vector<std::string> m_stored;
};

// Closes an editor frame as the user does after typing a note: "Save changes?" is answered Yes.
void TypeNoteAndClose(wxFrame* frame, wxTextCtrl* note)
{
    note->SetValue("typed while frozen");
    wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes?"));
}

void Activate(wxListCtrl* list, long row)
{
    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = row;
    list->ProcessWindowEvent(event);
}
} // namespace

// Each editor opened from its list while the server is silent: nothing opens, the user reads
// which record could not be read, and whatever the user then does stores nothing.
TEST_F(UnreadRecordTest, AnEditorWhoseRecordCouldNotBeReadIsNotOpened)
{
    struct Case
    {
        const char* window;
        wxString told;
        std::function<void()> open;       // from the list, loaded while the server answered
        std::function<void()> userSaves;  // what the user does with whatever opened
    };

    BooksPanel* books = new BooksPanel(m_frame, wxID_ANY);
    zavtest::Click(books, BooksIds::Search);
    ASSERT_EQ(books->GetList()->GetItemCount(), 1);
    auto* clients = new ClientsListCtrl(m_frame, ContactsIds::ClientList);
    clients->SetSearchValues(ContactSearch::ClientCondition(ClientCriteria()), "contacts.id");
    EXPECT_TRUE(clients->GetValues().IsRead());
    ASSERT_EQ(clients->GetItemCount(), 1);
    auto* suppliers = new SuppliersListCtrl(m_frame, ContactsIds::SupplierList);
    suppliers->SetSearchValues(ContactSearch::SupplierCondition(SupplierCriteria()), "contacts.id");
    EXPECT_TRUE(suppliers->GetValues().IsRead());
    ASSERT_EQ(suppliers->GetItemCount(), 1);
    auto* deliveries = new DeliveriesListCtrl(m_frame, wxID_ANY);
    deliveries->SetDeliveriesType(0);
    deliveries->GetValues();
    ASSERT_EQ(deliveries->GetItemCount(), 1);
    ResearchFrame* research = nullptr;

    const Case cases[] = {
        {"book editor", "Book 2070360024 could not be read: it was not opened and nothing of it was changed",
         [&] { Activate(books->GetList(), 0); },
         [] {
             if (auto* frame = dynamic_cast<BookDetailsFrame*>(wxWindow::FindWindowById(BooksIds::BooksEditorWindow)))
                 TypeNoteAndClose(frame, frame->GetPanel()->GetTcNote());
         }},
        {"client editor",
         wxString::FromUTF8("Client n\u00b0 0001 could not be read: it was not opened and nothing of it was changed"),
         [&] { clients->OpenRow(0); },
         [] {
             if (auto* frame =
                     dynamic_cast<ClientDetailsFrame*>(wxWindow::FindWindowById(ContactsIds::ClientEditorWindow)))
                 TypeNoteAndClose(frame, frame->GetPanel()->GetTcNote());
         }},
        {"supplier editor",
         wxString::FromUTF8("Supplier n\u00b0 0002 could not be read: it was not opened and nothing of it was changed"),
         [&] { suppliers->OpenRow(0); },
         [] {
             if (auto* frame =
                     dynamic_cast<SupplierDetailsFrame*>(wxWindow::FindWindowById(ContactsIds::SupplierEditorWindow)))
                 TypeNoteAndClose(frame, frame->GetPanel()->GetTcNote());
         }},
        // The delivery dialog is modal: what the user does happens while it runs.
        {"delivery dialog",
         wxString::FromUTF8("Delivery n\u00b0 0005 could not be read: it was not opened and nothing of it was changed"),
         [&] {
             wxTEST_DIALOG(Activate(deliveries, 0), ExpectRun<DeliveriesDlg>([](DeliveriesDlg* dialog) {
                                                        Server().Thaw();
                                                        dialog->GetTcInvoice()->SetValue("typed while frozen");
                                                        dialog->SaveValues();
                                                        return static_cast<int>(wxID_OK);
                                                    }).Optional());
         },
         [] {}},
        {"research editor",
         wxString::FromUTF8("Research n\u00b0 0007 could not be read: it was not opened and nothing of it was changed"),
         [&] { research = ResearchCommands::OpenResearch(7); },
         [&] {
             if (research == nullptr)
                 return;
             research->GetTcNote()->SetValue("typed while frozen");
             wxTEST_DIALOG(research->Close(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes?"));
         }},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.window);
        CapturingLog::Get().Clear();
        Frozen(c.open);
        wxTheApp->ProcessIdle(); // windows destroyed are gone
        c.userSaves();
        wxLog::FlushActive();
        EXPECT_TRUE(Told(c.told)) << CapturingLog::Get().Dump();
        EXPECT_EQ(wxWindow::FindWindowById(BooksIds::BooksEditorWindow), nullptr);
        EXPECT_EQ(wxWindow::FindWindowById(ContactsIds::ClientEditorWindow), nullptr);
        EXPECT_EQ(wxWindow::FindWindowById(ContactsIds::SupplierEditorWindow), nullptr);
        EXPECT_EQ(research, nullptr);
        EXPECT_EQ(Stored(), m_stored);
    }

    // Once the server answers, the same opening shows the record as stored.
    clients->OpenRow(0);
    auto* client = dynamic_cast<ClientDetailsFrame*>(wxWindow::FindWindowById(ContactsIds::ClientEditorWindow));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->GetPanel()->GetTcLastname()->GetValue(), "Meier");
}

// A form left open on a record it could not read (a window the program holds, not one a list
// opened) refuses to save it by itself, and saves again once it has read the record.
TEST_F(UnreadRecordTest, ASaveOfARecordNeverReadIsRefusedUntilItIsRead)
{
    struct Case
    {
        const char* window;
        wxString told;
        std::function<void()> load;
        std::function<bool()> typeAndSave;
    };
    BookDetailsPanel* book = nullptr;
    ClientDetailsPanel* client = nullptr;
    SupplierDetailsPanel* supplier = nullptr;
    DeliveriesDlg* delivery = nullptr;
    ResearchFrame* research = nullptr;
    BookReserveDlg* held = nullptr;
    // The address and author link dialogs' pickers are filled as they are made: only their
    // records are unread.
    auto* address = new AddressDetailDlg(m_frame, wxID_ANY, "address", 1, true);
    auto* authorLink = new BookAuthorDlg(m_frame, wxID_ANY, "author link", "2070360024");
    AuthorsValueDlg* author = nullptr;
    const Case cases[] = {
        {"book editor", "Book 2070360024 was never read from the database\nChanges won't be saved",
         [&] {
             book = (new BookDetailsFrame(m_frame, BooksIds::BooksEditorWindow, "Book 2070360024"))->GetPanel();
             book->LoadValues("2070360024");
         },
         [&] {
             book->GetTcNote()->SetValue("typed");
             return book->SaveValues();
         }},
        {"client editor", wxString::FromUTF8("Client n\u00b0 0001 was never read from the database\nChanges won't be saved"),
         [&] {
             client = (new ClientDetailsFrame(nullptr, ContactsIds::ClientEditorWindow, "client"))->GetPanel();
             client->LoadValues(1);
         },
         [&] {
             client->GetTcNote()->SetValue("typed");
             return client->SaveValues();
         }},
        {"supplier editor",
         wxString::FromUTF8("Supplier n\u00b0 0002 was never read from the database\nChanges won't be saved"),
         [&] {
             supplier = (new SupplierDetailsFrame(nullptr, ContactsIds::SupplierEditorWindow, "supplier"))->GetPanel();
             supplier->LoadValues(2);
         },
         [&] {
             supplier->GetTcNote()->SetValue("typed");
             return supplier->SaveValues();
         }},
        {"delivery dialog",
         wxString::FromUTF8("Delivery n\u00b0 0005 was never read from the database\nChanges won't be saved"),
         [&] { delivery = new DeliveriesDlg(m_frame, wxID_ANY, "Delivery", 5); },
         [&] {
             delivery->GetTcInvoice()->SetValue("typed");
             return delivery->SaveValues();
         }},
        {"research editor",
         wxString::FromUTF8("Research n\u00b0 0007 was never read from the database\nChanges won't be saved"),
         [&] {
             research = new ResearchFrame(m_frame, wxID_ANY, "research");
             research->LoadValues(7);
         },
         [&] {
             research->GetTcNote()->SetValue("typed");
             return research->SaveValues();
         }},
        {"held book dialog",
         wxString::FromUTF8("Book held n\u00b0 0011 was never read from the database\nChanges won't be saved"),
         [&] {
             held = new BookReserveDlg(m_frame, wxID_ANY, "held", 1, false, wxString());
             held->LoadValues(11);
         },
         [&] {
             held->GetTcNote()->SetValue("typed");
             return held->SaveValues();
         }},
        {"address dialog",
         wxString::FromUTF8("Address n\u00b0 0003 was never read from the database\nChanges won't be saved"),
         [&] { address->LoadValues(3); },
         [&] {
             address->GetTcNote()->SetValue("typed");
             return address->SaveValues();
         }},
        {"author dialog", wxString::FromUTF8("Author n\u00b0 0009 was never read from the database\nChanges won't be saved"),
         [&] {
             author = new AuthorsValueDlg(m_frame, wxID_ANY, "author");
             author->LoadValues(9);
         },
         [&] {
             author->GetTcNote()->SetValue("typed");
             return author->SaveValues();
         }},
        {"author link dialog",
         wxString::FromUTF8("Author n\u00b0 0009 of book 2070360024 was never read from the database\nChanges won't be saved"),
         [&] { authorLink->LoadValues(9, nullptr); }, [&] { return authorLink->SaveValues(); }},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.window);
        CapturingLog::Get().Clear();
        Frozen(c.load);
        EXPECT_FALSE(c.typeAndSave());
        wxLog::FlushActive();
        EXPECT_TRUE(Told(c.told)) << CapturingLog::Get().Dump();
        EXPECT_EQ(Stored(), m_stored);
    }

    // Read again while the server answers, each form saves what the user typed over it.
    book->LoadValues("2070360024");
    client->LoadValues(1);
    supplier->LoadValues(2);
    EXPECT_TRUE(delivery->LoadValues(5).IsRead());
    research->LoadValues(7);
    held->LoadValues(11);
    address->LoadValues(3);
    author->LoadValues(9);
    authorLink->LoadValues(9, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.window);
        EXPECT_TRUE(c.typeAndSave()) << CapturingLog::Get().Dump();
    }
    EXPECT_EQ(Stored(), (std::vector<std::string>{"L'Etranger|12.50|1|typed", "Meier|Anna|typed|20.00",
                                                  "Books SA|AC-2|typed", "2|2026-12-10|typed|3|1",
                                                  "1|2026-03-04 14:35:00|Anna|typed", "2070360024|2|typed",
                                                  "4|Gasse 1|typed", "Camus|Albert|typed", "9|0"}));
    delivery->Destroy();
}
