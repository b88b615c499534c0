// The check-in wizard driven page by page on the real server.
#include "data/UnitOfWorkDoor.h"
#include "catalogue/BookDetailsFrame.h"
#include "data/ZAVTables.h"
#include "tests/support/MoneyLiterals.h"
#include "deliveries/CheckInBookDlg.h"
#include "deliveries/CheckInPages.h"
#include "deliveries/DeliveriesDlg.h"
#include "tests/deliveries/DeliveriesFixture.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/PrintToFile.h"
#include "tests/support/Stations.h"
#include "tests/till/TillFixture.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

namespace
{
void Press(wxWizard* wizard, wxWindowID id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(wizard->FindWindow(id));
    wizard->GetEventHandler()->ProcessEvent(event);
}

void Next(wxWizard* wizard)
{
    Press(wizard, wxID_FORWARD);
}

template <class P>
P* Shown(wxWizard* wizard)
{
    return dynamic_cast<P*>(wizard->GetCurrentPage());
}

void Choose(wxRadioBox* box, int choice)
{
    box->SetSelection(choice);
    wxCommandEvent event(wxEVT_RADIOBOX, box->GetId());
    event.SetInt(choice);
    event.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(event);
}

// A line's text as written, whichever way it was wrapped to the page's width.
wxString Flat(wxString text)
{
    text.Replace("\n", " ");
    return text;
}

// Each line's text gets the room it needs: none is cut off.
void ExpectRowsShownWhole(const CheckIn4Page* page)
{
    for (size_t i = 0; i < page->GetRowCount(); ++i)
    {
        const wxStaticText* item = page->GetRow(i)->GetTxItem();
        EXPECT_GE(item->GetSize().x, item->GetBestSize().x) << item->GetLabel();
        EXPECT_GE(item->GetSize().y, item->GetBestSize().y) << item->GetLabel();
        // ... and lies inside the visible width: a row wider than the list hides its end.
        const wxWindow* row = page->GetRow(i);
        EXPECT_LE(row->GetPosition().x + item->GetPosition().x + item->GetSize().x,
                  page->GetSwndRows()->GetClientSize().x)
            << item->GetLabel();
    }
}

void Type(CheckIn4Page* page, const std::vector<const char*>& quantities)
{
    ASSERT_EQ(page->GetRowCount(), quantities.size());
    for (size_t i = 0; i < quantities.size(); ++i)
        page->GetRow(i)->GetTcQty()->SetValue(quantities[i]);
}

// The wizard's end: its return code once the last page has been left, else Cancel.
int Ended(wxWizard* wizard)
{
    return wizard->GetCurrentPage() == nullptr ? wxID_OK : wxID_CANCEL;
}

class CheckInWizardTest : public DeliveriesFixture
{
protected:
    void SetUp() override
    {
        DeliveriesFixture::SetUp();
        ShopFixture();
    }

    // The delivery dialog on delivery 5 runs one check-in with these steps.
    void Run(bool claim, std::function<int(wxWizard*)> steps, bool succeeds)
    {
        DeliveriesDlg dlg(m_frame, wxID_ANY, "Delivery", 5);
        if (succeeds)
        {
            wxTEST_DIALOG(dlg.CheckInWizard(claim), WizardRun(steps),
                          wxExpectModal<wxMessageDialog>(wxID_OK).Describe("success"));
        }
        else
        {
            wxTEST_DIALOG(dlg.CheckInWizard(claim), WizardRun(steps));
        }
    }

    static void EnterIsbn(wxWizard* wizard, const wxString& isbn)
    {
        CheckIn1Page* page = Shown<CheckIn1Page>(wizard);
        ASSERT_TRUE(page);
        page->GetTcIsbn()->SetValue(isbn);
        Next(wizard);
    }

    // An unordered book accepted to stock with `quantity` books, up to its label page; its
    // book page, or null when the run went otherwise.
    static CheckIn2Page* UnorderedBookToItsLabel(wxWizard* wizard, const char* quantity)
    {
        EnterIsbn(wizard, "2080700006");
        Next(wizard);
        CheckIn2Page* book = Shown<CheckIn2Page>(wizard);
        EXPECT_TRUE(book);
        if (!book)
            return nullptr;
        book->GetTcQty()->SetValue(quantity);
        Next(wizard);
        EXPECT_TRUE(Shown<CheckIn5Page>(wizard));
        return book;
    }

    // The ordered book checked in two at a time, on to its label page; false, with the
    // failure noted, when a page did not come.
    static bool OrderedBookToItsLabel(wxWizard* wizard)
    {
        EnterIsbn(wizard, kIsbn);
        Next(wizard);
        CheckIn4Page* purchase = Shown<CheckIn4Page>(wizard);
        EXPECT_TRUE(purchase);
        if (!purchase)
            return false;
        Type(purchase, {"2", ""});
        Next(wizard);
        Next(wizard);
        return true;
    }

    // Answers a message box with OK, keeping its text.
    static ExpectRun<wxMessageDialog> Told(std::string* text)
    {
        return ExpectRun<wxMessageDialog>([text](wxMessageDialog* box) {
            *text = box->GetMessage().utf8_string();
            return wxID_OK;
        });
    }

    // Every order line as "co|po|quantity|delivered", in id order.
    static std::vector<std::string> Lines()
    {
        return zavtest::QueryRows("SELECT co_id, po_id, quantity, deliveredQuantity FROM orderdetails ORDER BY id");
    }
};
} // namespace

TEST_F(CheckInWizardTest, AttributesTwoPurchaseLinesAndHoldsTheClientsBooks)
{
    m_probe = [] { return Value("SELECT SUM(deliveredQuantity) FROM orderdetails"); };
    Run(false, [&](wxWizard* wizard) -> int {
        EnterIsbn(wizard, kIsbn);
        CheckIn2Page* book = Shown<CheckIn2Page>(wizard);
        EXPECT_TRUE(book);
        if (!book)
            return wxID_CANCEL;
        EXPECT_EQ(book->GetTxTitle()->GetLabel(), "First book");
        book->GetTcPrice()->SetValue("12.50");
        Next(wizard);
        CheckIn4Page* purchase = Shown<CheckIn4Page>(wizard);
        EXPECT_TRUE(purchase);
        if (!purchase)
            return wxID_CANCEL;
        EXPECT_EQ(Flat(purchase->GetRow(1)->GetTxItem()->GetLabel()),
                  wxString(L"02-11-2026 - PO n\u00b0 0020 - [stock] - 1 book (0 delivered)"));
        ExpectRowsShownWhole(purchase);
        Type(purchase, {"2", "1"});
        Next(wizard);
        // Line 100 first: its own row comes preset with its 2 books; the other chosen
        // purchase-order line is not offered.
        CheckIn4Page* lines = Shown<CheckIn4Page>(wizard);
        EXPECT_TRUE(lines && lines != purchase);
        if (!lines)
            return wxID_CANCEL;
        EXPECT_EQ(lines->GetTxSelect()->GetLabel(),
                  wxString(L"Select CO or SO lines for line in PO n\u00b0 0020 (2 books)"));
        EXPECT_EQ(lines->GetRowCount(), 2u);
        ExpectRowsShownWhole(lines);
        EXPECT_EQ(lines->GetRow(0)->GetTcQty()->GetValue(), "2");
        EXPECT_EQ(lines->GetRow(1)->GetTcQty()->GetValue(), "");
        Next(wizard);
        CheckIn5Page* label = Shown<CheckIn5Page>(wizard);
        EXPECT_TRUE(label);
        if (!label)
            return wxID_CANCEL;
        EXPECT_EQ(label->GetTxCoref()->GetLabel(), "0010");
        EXPECT_EQ(label->GetTxClient()->GetLabel(), "Ann Lee");
        EXPECT_EQ(label->GetTxTreatment()->GetLabel(), "Call client");
        EXPECT_EQ(label->GetTcQty()->GetValue(), "2");
        EXPECT_EQ(label->LabelKind(), 1);
        // Sent to the order's shipping address instead: an address label.
        Choose(label->GetRbLabel(), 1);
        EXPECT_EQ(label->GetTxAddress()->GetLabel(), "Order's shipping address");
        EXPECT_EQ(label->LabelKind(), 2);
        label->GetTcStreet(1)->SetValue("Back door");
        const CheckInRow record = label->LabelRecord();
        EXPECT_EQ(record.street1 + "|" + record.street2 + "|" + record.place, "Rue Haute 4|Back door|Geneva");
        EXPECT_EQ(record.price, 12.50_fr);
        EXPECT_EQ(record.date, wxDateTime(10, wxDateTime::Dec, 2026));
        Next(wizard);
        EXPECT_TRUE(m_labelJobs.empty()) << "no label before the run is stored";
        // Then the stock line's turn on the client-order page again.
        EXPECT_EQ(wizard->GetCurrentPage(), lines);
        EXPECT_EQ(lines->GetRow(0)->GetTcQty()->GetValue(), "1");
        Next(wizard);
        CheckIn5Page* stock = Shown<CheckIn5Page>(wizard);
        EXPECT_TRUE(stock);
        if (!stock)
            return wxID_CANCEL;
        EXPECT_EQ(stock->LabelKind(), 0);
        EXPECT_EQ(stock->GetTcQty()->GetValue(), "1");
        EXPECT_EQ(stock->GetRbLabel()->GetSelection(), 0);
        Next(wizard);
        return Ended(wizard);
    }, true);

    // Both lines' labels, each printed once the run was stored.
    ASSERT_EQ(m_labelJobs.size(), 2u);
    EXPECT_EQ(m_labelJobs[0].copies * 10 + m_labelJobs[1].copies, 21);
    EXPECT_EQ(m_labelJobs[0].probed + m_labelJobs[1].probed, "33");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"10|20|2|2", "0|20|1|1", "11|30|1|0"}));
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2070360024'"), "5");
    EXPECT_EQ(Value("SELECT price FROM books WHERE ISBN = '2070360024'"), "12.50");
    EXPECT_EQ(zavtest::QueryRows("SELECT orders_id, deliveries_id, contacts_id, quantity, price FROM reserves"),
              (std::vector<std::string>{"10|5|1|2|12.50"}));
    EXPECT_EQ(zavtest::QueryRows("SELECT id, orderStatus FROM orders ORDER BY id"),
              (std::vector<std::string>{"10|1", "11|0", "20|1", "30|0"}));
    EXPECT_EQ(zavtest::QueryRows("SELECT id, hasOrderPending FROM contacts WHERE id IN (1, 4) ORDER BY id"),
              (std::vector<std::string>{"1|0", "4|1"}));
    // Books entered equal the rise of the delivered quantities.
    EXPECT_EQ(zavtest::QueryRows("SELECT books_ISBN, quantity, notInvoicedQty FROM delivery_has_book"),
              (std::vector<std::string>{"2070360024|3|0"}));
    EXPECT_EQ(zavtest::QueryRows("SELECT orders_id FROM delivery_has_order WHERE deliveries_id = 5"),
              (std::vector<std::string>{"20"}));
}

namespace
{
// The window lies whole inside the page.
void ExpectInside(wxWindow* window, wxWindow* page, const wxString& where)
{
    const wxRect at(page->ScreenToClient(window->GetScreenPosition()), window->GetSize());
    EXPECT_TRUE(wxRect(page->GetClientSize()).Contains(at)) << where << ": at " << at.x << "," << at.y << " "
                                                            << at.width << "x" << at.height << " in a page of "
                                                            << page->GetClientSize().x << "x"
                                                            << page->GetClientSize().y;
}

// The label shows its whole text, inside the page.
void ExpectWholeInside(wxStaticText* label, wxWindow* page, const wxString& where)
{
    EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << where;
    EXPECT_GE(label->GetSize().y, label->GetBestSize().y) << where;
    ExpectInside(label, page, where);
}
} // namespace

// A client whose first and last names fill their columns: the label page names them whole, on
// more lines, inside the page, whichever label is chosen.
TEST_F(CheckInWizardTest, TheLabelPageNamesALongNamedClientWhole)
{
    const std::string first = "Jean-Daniel Marie-Christophe Emmanuel";
    const std::string last = "Wolfeschlegelsteinhausenbergerdorff-Müller de la Chartreuse";
    Sql("UPDATE contacts SET firstName = '" + first + "', lastName = '" + last + "' WHERE id = 1");
    Run(false, [&](wxWizard* wizard) -> int {
        if (!OrderedBookToItsLabel(wizard))
            return wxID_CANCEL;
        CheckIn5Page* label = Shown<CheckIn5Page>(wizard);
        EXPECT_TRUE(label);
        if (!label)
            return wxID_CANCEL;
        EXPECT_EQ(Flat(label->GetTxClient()->GetLabel()), wxString::FromUTF8(first + " " + last));
        ExpectWholeInside(label->GetTxClient(), label, "client to collect");
        Choose(label->GetRbLabel(), 1);
        ExpectWholeInside(label->GetTxClient(), label, "to send");
        ExpectInside(label->GetTcStreet(0), label, "to send");
        return wxID_CANCEL;
    }, false);
}

TEST_F(CheckInWizardTest, ForeignClientLineIsSwappedKeepingTheQuantityOfTheBook)
{
    auto steps = [&](wxWizard* wizard) -> int {
        EnterIsbn(wizard, kIsbn);
        Shown<CheckIn2Page>(wizard)->GetChDefault()->SetValue(false);
        Next(wizard);
        Type(Shown<CheckIn4Page>(wizard), {"2", ""});
        Next(wizard);
        CheckIn4Page* lines = Shown<CheckIn4Page>(wizard);
        // Lines 100 (own), 101 (stock) and 102 (client order 11 on another supplier's order).
        EXPECT_EQ(lines->GetRowCount(), 3u);
        EXPECT_EQ(Flat(lines->GetRow(2)->GetTxItem()->GetLabel()),
                  Flat(L"03-11-2026 - CO n\u00b0 0011 from Bob Ray - Ref 0004-0011\n1 book (0 delivered)"
                       L" - PO n\u00b0 0030 at Other SA (n\u00b0 0003)"));
        Type(lines, {"1", "", "1"});
        // Cancelling the swap question keeps the page and writes nothing.
        Next(wizard);
        EXPECT_EQ(wizard->GetCurrentPage(), lines);
        Next(wizard);
        CheckIn5Page* first = Shown<CheckIn5Page>(wizard);
        EXPECT_TRUE(first);
        if (!first)
            return wxID_CANCEL;
        EXPECT_EQ(first->GetTxClient()->GetLabel(), "Ann Lee");
        Next(wizard);
        // The twin page shows the second attributed line.
        CheckIn5Page* second = Shown<CheckIn5Page>(wizard);
        EXPECT_TRUE(second && second != first);
        if (!second)
            return wxID_CANCEL;
        EXPECT_EQ(second->GetTxClient()->GetLabel(), "Bob Ray");
        EXPECT_EQ(second->GetTxCoref()->GetLabel(), "0011");
        Next(wizard);
        return Ended(wizard);
    };
    DeliveriesDlg dlg(m_frame, wxID_ANY, "Delivery", 5);
    wxTEST_DIALOG(dlg.CheckInWizard(false), WizardRun(steps),
                  wxExpectModal<wxMessageDialog>(wxID_CANCEL).Describe("swap refused"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("swap accepted"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("success"));

    // Line 100 was split: its other book now serves client order 11 on purchase order 20,
    // and line 102 carries client order 10 on purchase order 30, still open.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"10|20|1|1", "0|20|1|0", "10|30|1|0", "11|20|1|1"}));
    EXPECT_EQ(Value("SELECT SUM(quantity) FROM orderdetails"), "4");
    EXPECT_EQ(Value("SELECT SUM(deliveredQuantity) FROM orderdetails"),
              Value("SELECT SUM(quantity) FROM delivery_has_book"));
    EXPECT_EQ(Value("SELECT price FROM books WHERE ISBN = '2070360024'"), "10.00");
    EXPECT_EQ(zavtest::QueryRows("SELECT orders_id, contacts_id, quantity FROM reserves ORDER BY orders_id"),
              (std::vector<std::string>{"10|1|1", "11|4|1"}));
}

// Another station delivers the client line the run swaps while the run's last label page
// waits: Finish says which line changed and that nothing was stored, and the run goes on
// from the purchase-order lines as they are now. No label is printed before the run is.
TEST_F(CheckInWizardTest, ASwappedLineDeliveredElsewhereBeforeFinishIsToldAndTheRunGoesOn)
{
    Sql("INSERT INTO deliveries (id, contacts_id, date, invoiceNumber, quantity, invoicedLines, deliveryStatus)"
        " VALUES (6, 3, '2026-12-11', 'INV-2', 1, 1, 0)");
    m_probe = [] { return Value("SELECT SUM(deliveredQuantity) FROM orderdetails"); };
    CheckIn4Page* purchase = nullptr;
    auto steps = [&](wxWizard* wizard) -> int {
        EnterIsbn(wizard, kIsbn);
        Shown<CheckIn2Page>(wizard)->GetChDefault()->SetValue(false);
        Next(wizard);
        purchase = Shown<CheckIn4Page>(wizard);
        EXPECT_TRUE(purchase);
        if (!purchase)
            return wxID_CANCEL;
        Type(purchase, {"2", ""});
        Next(wizard);
        // Line 100's books: one to its own client, one swapped to line 102's client.
        Type(Shown<CheckIn4Page>(wizard), {"1", "", "1"});
        Next(wizard);
        Next(wizard);
        CheckIn5Page* last = Shown<CheckIn5Page>(wizard);
        EXPECT_TRUE(last && last->GetTxCoref()->GetLabel() == "0011");
        if (!last)
            return wxID_CANCEL;

        // The other station checks in line 102's book through delivery 6 of its supplier.
        ZAVTables other;
        CheckInBook book;
        book.isbn = kIsbn;
        book.supplierId = 3;
        book.deliveryId = 6;
        ArrayOfCheckInRows delivered;
        CheckInRow line;
        line.lineId = 102;
        line.poId = 30;
        line.coId = 11;
        line.orderedQty = 1;
        line.qty = 1;
        delivered.Add(line);
        EXPECT_TRUE(CheckInStore::WriteAttribution(other, book, 102, 30, &delivered) && UnitOfWorkDoor::Commit(other));

        Next(wizard);
        EXPECT_EQ(wizard->GetCurrentPage(), purchase);
        EXPECT_EQ(Value("SELECT SUM(deliveredQuantity) FROM orderdetails"), "1") << "the other station's alone";
        EXPECT_EQ(Value("SELECT COUNT(*) FROM reserves WHERE orders_id = 10"), "0");
        EXPECT_TRUE(m_labelJobs.empty());
        if (wizard->GetCurrentPage() != purchase)
            return wxID_CANCEL;
        // Line 100 is offered as it is now, and its books go to its own client alone.
        EXPECT_EQ(purchase->GetRowCount(), 2u);
        Type(purchase, {"2", ""});
        Next(wizard);
        CheckIn4Page* lines = Shown<CheckIn4Page>(wizard);
        EXPECT_TRUE(lines && lines != purchase);
        if (!lines)
            return wxID_CANCEL;
        EXPECT_EQ(lines->GetRowCount(), 2u) << "line 102 is delivered";
        EXPECT_EQ(lines->GetRow(0)->GetTcQty()->GetValue(), "2");
        Next(wizard);
        CheckIn5Page* label = Shown<CheckIn5Page>(wizard);
        EXPECT_TRUE(label && label->GetTxCoref()->GetLabel() == "0010");
        Next(wizard);
        return Ended(wizard);
    };
    std::string told;
    DeliveriesDlg dlg(m_frame, wxID_ANY, "Delivery", 5);
    wxTEST_DIALOG(dlg.CheckInWizard(false), WizardRun(steps),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("swap accepted"), Told(&told),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("success"));

    EXPECT_EQ(told, "Order line n\xc2\xb0 0102 was changed at another station meanwhile.\n"
                    "Nothing of this check-in was stored.");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"10|20|2|2", "0|20|1|0", "11|30|1|1"}));
    EXPECT_EQ(zavtest::QueryRows("SELECT orders_id, deliveries_id, quantity FROM reserves ORDER BY orders_id"),
              (std::vector<std::string>{"10|5|2", "11|6|1"}));
    EXPECT_EQ(zavtest::QueryRows("SELECT deliveries_id, quantity FROM delivery_has_book ORDER BY deliveries_id"),
              (std::vector<std::string>{"5|2", "6|1"}));
    // One label, for the line as finally attributed, printed after the run was stored.
    ASSERT_EQ(m_labelJobs.size(), 1u);
    EXPECT_EQ(m_labelJobs[0].copies, 2);
    EXPECT_EQ(m_labelJobs[0].probed, "3");
}

// The book page's step refused at Finish: the run goes back to the book page as the user left
// it, and goes on once the book is there again.
TEST_F(CheckInWizardTest, AnUnorderedBookRemovedBeforeFinishSendsTheRunBackToTheBookPage)
{
    std::string told;
    auto steps = [&](wxWizard* wizard) -> int {
        CheckIn2Page* book = UnorderedBookToItsLabel(wizard, "2");
        if (!book)
            return wxID_CANCEL;
        Sql("DELETE FROM books WHERE ISBN = '2080700006'");
        Next(wizard);
        EXPECT_EQ(wizard->GetCurrentPage(), book);
        EXPECT_EQ(book->GetTcQty()->GetValue(), "2");
        EXPECT_TRUE(m_labelJobs.empty());
        Sql("INSERT INTO books (ISBN, title, price, quantity, categories_id) VALUES"
            " ('2080700006', 'Unordered book', 8, 0, 1)");
        Next(wizard);
        Next(wizard);
        return Ended(wizard);
    };
    DeliveriesDlg dlg(m_frame, wxID_ANY, "Delivery", 5);
    wxTEST_DIALOG(dlg.CheckInWizard(false), WizardRun(steps), Told(&told),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("success"));
    // Its price is the first thing the step writes of it, and the write meets no row.
    EXPECT_EQ(told, "The book ISBN '2080700006' was changed at another station meanwhile.\n"
                    "Nothing of this check-in was stored.");
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2080700006'"), "2");
    EXPECT_EQ(zavtest::QueryRows("SELECT books_ISBN, quantity, notInvoicedQty FROM delivery_has_book"),
              (std::vector<std::string>{"2080700006|0|2"}));
    ASSERT_EQ(m_labelJobs.size(), 1u);
    EXPECT_EQ(m_labelJobs[0].copies, 2);
}

// Labels that fail to print after the run was stored: the user reads that the check-in is
// stored and may print them again; declining ends the run as stored, never as undone.
TEST_F(CheckInWizardTest, LabelsThatFailToPrintAfterTheStoreCanBePrintedAgain)
{
    const wxString nowhere = m_labelFile + ".missing/label.ps";
    const auto unorderedBook = [&](wxWizard* wizard) -> int {
        if (!UnorderedBookToItsLabel(wizard, "2"))
            return wxID_CANCEL;
        GB::s_labelPrintData->SetFilename(nowhere);
        Next(wizard);
        return Ended(wizard);
    };
    std::vector<std::string> asked;
    const auto notPrinted = [&asked](int reply, wxString printTo) {
        return ExpectRun<wxMessageDialog>([&asked, reply, printTo](wxMessageDialog* box) {
            asked.push_back(box->GetMessage().utf8_string());
            if (!printTo.empty())
                GB::s_labelPrintData->SetFilename(printTo);
            return reply;
        });
    };
    const std::string question = "The check-in is stored; its labels were not printed.\nPrint them again?";
    {
        SCOPED_TRACE("declined");
        DeliveriesDlg dlg(m_frame, wxID_ANY, "Delivery", 5);
        wxTEST_DIALOG(dlg.CheckInWizard(false), WizardRun(unorderedBook), notPrinted(wxID_NO, ""),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("success"));
        EXPECT_EQ(asked, std::vector<std::string>{question});
        EXPECT_TRUE(CapturingLog::Get().ContainsAt(wxLOG_Error, "Printing failed")) << CapturingLog::Get().Dump();
        EXPECT_FALSE(Logged("Order process failed or has been aborted"));
        EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2080700006'"), "2");
        EXPECT_EQ(m_labelJobs.size(), 1u);
    }
    {
        SCOPED_TRACE("printed again");
        asked.clear();
        m_labelJobs.clear();
        DeliveriesDlg dlg(m_frame, wxID_ANY, "Delivery", 5);
        wxTEST_DIALOG(dlg.CheckInWizard(false), WizardRun(unorderedBook), notPrinted(wxID_YES, m_labelFile),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("success"));
        EXPECT_EQ(asked, std::vector<std::string>{question});
        EXPECT_EQ(m_labelJobs.size(), 2u);
        EXPECT_EQ(zavtest::PostScriptPages(m_labelFile), 1);
        EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2080700006'"), "4") << "stored once";
    }
}

// The run holds no lock while a page waits: a till sells the book whose price and
// attribution the run has decided, and Cancel then stores nothing of the run.
TEST_F(CheckInWizardTest, ATillSellsTheBookWhileTheRunWaitsAndCancelStoresNothing)
{
    zavtest::SetLockWait(1);
    Sql("UPDATE books SET quantity = 5 WHERE ISBN = '2070360024'");
    bool sold = false;
    Run(false, [&](wxWizard* wizard) -> int {
        EnterIsbn(wizard, kIsbn);
        CheckIn2Page* bookPage = Shown<CheckIn2Page>(wizard);
        EXPECT_TRUE(bookPage);
        if (!bookPage)
            return wxID_CANCEL;
        bookPage->GetTcPrice()->SetValue("12.50");
        bookPage->GetChDefault()->SetValue(true);
        Next(wizard);
        Type(Shown<CheckIn4Page>(wizard), {"2", ""});
        Next(wizard);
        Next(wizard);
        EXPECT_TRUE(Shown<CheckIn5Page>(wizard));

        ArrayOfCartRows rows;
        sold = CompleteSale(OneOfEach(rows, {kIsbn}, wxDateTime::Now()), nullptr);
        return wxID_CANCEL;
    }, false);

    EXPECT_TRUE(sold) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2070360024'"), "4");
    EXPECT_TRUE(Logged("Order process failed or has been aborted"));
    EXPECT_EQ(Value("SELECT SUM(deliveredQuantity) FROM orderdetails"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM reserves") + Value("SELECT COUNT(*) FROM delivery_has_book"), "00");
    EXPECT_EQ(Value("SELECT price FROM books WHERE ISBN = '2070360024'"), "10.00");
}

TEST_F(CheckInWizardTest, BackNeverEndsTheRun)
{
    Run(false, [&](wxWizard* wizard) -> int {
        EnterIsbn(wizard, kIsbn);
        wxWizardPage* book = wizard->GetCurrentPage();
        Press(wizard, wxID_BACKWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), book);
        Next(wizard);
        wxWizardPage* purchase = wizard->GetCurrentPage();
        Press(wizard, wxID_BACKWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), purchase);
        return Ended(wizard);
    }, false);
    EXPECT_EQ(Value("SELECT price FROM books WHERE ISBN = '2070360024'"), "10.00");
}

// A page given no room is shown blank: the user could neither see nor reach its fields.
TEST_F(CheckInWizardTest, EveryPageShownGetsAtLeastTheRoomItNeeds)
{
    for (bool claim : {false, true})
    {
        SCOPED_TRACE(claim ? "claim mode" : "full mode");
        Run(claim, [&](wxWizard* wizard) -> int {
            for (int step = 0; step < 2 && wizard->GetCurrentPage(); ++step)
            {
                wxWizardPage* page = wizard->GetCurrentPage();
                const wxSize size = page->GetSize();
                const wxSize needed = page->GetSizer()->CalcMin();
                EXPECT_GE(size.x, needed.x) << "step " << step;
                EXPECT_GE(size.y, needed.y) << "step " << step;
                if (step == 0)
                    EnterIsbn(wizard, kIsbn);
            }
            return wxID_CANCEL;
        }, false);
    }
}

TEST_F(CheckInWizardTest, IsbnIsCheckedOnNextOrOnceAScannedEanIsComplete)
{
    Run(false, [&](wxWizard* wizard) -> int {
        CheckIn1Page* page = Shown<CheckIn1Page>(wizard);
        // Typing does not look anything up; a wrong length is refused on Next.
        page->GetTcIsbn()->SetValue("978207036002");
        EXPECT_FALSE(Logged("Invalid ISBN\nCheck length"));
        Next(wizard);
        EXPECT_TRUE(Logged("Invalid ISBN\nCheck length"));
        EXPECT_TRUE(page->GetTcIsbn()->IsEnabled());
        // The EAN of the book: converted, checked and the book page loaded at once.
        page->GetTcIsbn()->SetValue("9782070360024");
        EXPECT_EQ(page->GetTcIsbn()->GetValue(), kIsbn);
        EXPECT_FALSE(page->GetTcIsbn()->IsEnabled());
        EXPECT_EQ(wizard->GetCurrentPage(), page);
        Next(wizard);
        CheckIn2Page* book = Shown<CheckIn2Page>(wizard);
        EXPECT_TRUE(book && book->GetTxTitle()->GetLabel() == "First book");
        return wxID_CANCEL;
    }, false);
}

TEST_F(CheckInWizardTest, UnorderedBookAcceptedToStockOrRefusedAsAClaim)
{
    Run(false, [&](wxWizard* wizard) -> int {
        EnterIsbn(wizard, "2080700006");
        CheckIn1Page* isbn = Shown<CheckIn1Page>(wizard);
        EXPECT_TRUE(isbn && isbn->IsUnorderedShown());
        Next(wizard);
        CheckIn2Page* book = Shown<CheckIn2Page>(wizard);
        EXPECT_TRUE(book);
        if (!book)
            return wxID_CANCEL;
        for (const char* refused : {"0", "-2", "x"})
        {
            book->GetTcQty()->SetValue(refused);
            Next(wizard);
            EXPECT_EQ(wizard->GetCurrentPage(), book) << refused;
        }
        EXPECT_TRUE(Logged("Quantity must be at least 1"));
        book->GetTcQty()->SetValue("3");
        Next(wizard);
        CheckIn5Page* label = Shown<CheckIn5Page>(wizard);
        EXPECT_TRUE(label);
        if (!label)
            return wxID_CANCEL;
        EXPECT_EQ(label->GetTcQty()->GetValue(), "3");
        EXPECT_EQ(label->LabelKind(), 0);
        Next(wizard);
        EXPECT_EQ(GB::s_labelPrintData->GetNoCopies(), 3);
        return Ended(wizard);
    }, true);
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2080700006'"), "3");
    EXPECT_EQ(zavtest::QueryRows("SELECT books_ISBN, quantity, notInvoicedQty FROM delivery_has_book"),
              (std::vector<std::string>{"2080700006|0|3"}));

    Run(false, [&](wxWizard* wizard) -> int {
        EnterIsbn(wizard, "2080700006");
        CheckIn1Page* isbn = Shown<CheckIn1Page>(wizard);
        Choose(isbn->GetRbUnordered(), 1);
        Choose(isbn->GetRbTreatment(), 1);
        Next(wizard);
        CheckIn3Page* claim = Shown<CheckIn3Page>(wizard);
        EXPECT_TRUE(claim);
        if (!claim)
            return wxID_CANCEL;
        EXPECT_EQ(claim->GetTcTitle()->GetValue(), "Unordered book");
        EXPECT_EQ(claim->GetTcQty()->GetValue(), "1");
        EXPECT_EQ(claim->GetRbClaim()->GetSelection(), 0);
        // Back to the ISBN page as it was left, then on again.
        Press(wizard, wxID_BACKWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), isbn);
        Next(wizard);
        Next(wizard);
        return Ended(wizard);
    }, true);
    EXPECT_EQ(zavtest::QueryRows("SELECT deliveries_id, ISBN, title, quantity, claim FROM claims"),
              (std::vector<std::string>{"5|2080700006|Unordered book|1|Unordered"}));
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2080700006'"), "3");
}

TEST_F(CheckInWizardTest, ClaimModeRecordsOneClaim)
{
    Run(true, [&](wxWizard* wizard) -> int {
        EnterIsbn(wizard, kIsbn);
        CheckIn3Page* claim = Shown<CheckIn3Page>(wizard);
        EXPECT_TRUE(claim);
        if (!claim)
            return wxID_CANCEL;
        Choose(claim->GetRbClaim(), 1);
        claim->GetTcDescription()->SetValue("torn cover");
        claim->GetTcQty()->SetValue("0");
        Next(wizard);
        EXPECT_EQ(wizard->GetCurrentPage(), claim);
        // Letters after the number are refused too; only the whole number counts.
        claim->GetTcQty()->SetValue("2x");
        Next(wizard);
        EXPECT_EQ(wizard->GetCurrentPage(), claim);
        claim->GetTcQty()->SetValue("2");
        Next(wizard);
        return Ended(wizard);
    }, true);
    EXPECT_EQ(zavtest::QueryRows("SELECT ISBN, title, quantity, claim FROM claims"),
              (std::vector<std::string>{"2070360024|First book|2|Damaged (torn cover)"}));
}

// A claim on a book whose title is longer than a claim's title column: the page fills its
// Title with what the column holds, and Finish stores it without asking the user to shorten
// what they never typed.
TEST_F(CheckInWizardTest, AClaimOnALongTitledBookTakesTheTitleCutToItsColumn)
{
    const std::string title = "Histoire naturelle des oiseaux du Jura et des Alpes, tome second (1887)";
    ASSERT_GT(title.size(), 63u);
    Sql("UPDATE books SET title = '" + title + "' WHERE ISBN = '" + kIsbn + "'");
    Run(true, [&](wxWizard* wizard) -> int {
        EnterIsbn(wizard, kIsbn);
        CheckIn3Page* claim = Shown<CheckIn3Page>(wizard);
        EXPECT_TRUE(claim);
        if (!claim)
            return wxID_CANCEL;
        EXPECT_EQ(claim->GetTcTitle()->GetValue(), title.substr(0, 63));
        Next(wizard);
        return Ended(wizard);
    }, true);
    EXPECT_EQ(zavtest::QueryRows("SELECT title FROM claims"), (std::vector<std::string>{title.substr(0, 63)}))
        << CapturingLog::Get().Dump();
}

namespace
{
// The book editor as the check-in opens it: what it was opened on, then closed unsaved.
class EditorShown : public wxExpectModalBase<CheckInBookDlg, EditorShown>
{
public:
    EditorShown(wxString* title, wxString* isbn) : m_title(title), m_isbn(isbn) {}

protected:
    int OnInvoked(CheckInBookDlg* editor) const override
    {
        *m_title = editor->GetTitle();
        *m_isbn = editor->GetPanel()->GetIsbn();
        return wxID_CANCEL;
    }

private:
    wxString* m_title;
    wxString* m_isbn;
};
} // namespace

TEST_F(CheckInWizardTest, UnorderedBookMissingFromTheCatalogueOpensTheEditorModally)
{
    wxString title;
    wxString isbn;
    auto steps = [&](wxWizard* wizard) -> int {
        EnterIsbn(wizard, "2123456802");
        Next(wizard);
        CheckIn2Page* book = Shown<CheckIn2Page>(wizard);
        EXPECT_TRUE(book);
        if (!book)
            return wxID_CANCEL;
        // Not reloaded: the page has no data, and leaving it asks first. The book was not
        // stored, so no stock can be raised for it and the page stays.
        EXPECT_EQ(book->GetTxTitle()->GetLabel(), "");
        book->GetChDefault()->SetValue(false);
        book->GetTcQty()->SetValue("2");
        Next(wizard);
        EXPECT_EQ(wizard->GetCurrentPage(), book);
        EXPECT_TRUE(Logged("Record can't be loaded\nChanges won't be saved"));
        return wxID_CANCEL;
    };
    DeliveriesDlg dlg(m_frame, wxID_ANY, "Delivery", 5);
    wxTEST_DIALOG(dlg.CheckInWizard(false), WizardRun(steps), EditorShown(&title, &isbn),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("Reload values ?"));
    EXPECT_EQ(title, "New book (2123456802)");
    EXPECT_EQ(isbn, "2123456802");
}

// The run writes at Finish through a connection of its own: one lost meanwhile, the run's
// reading one included, is replaced.
TEST_F(CheckInWizardTest, ConnectionsLostBeforeFinishStillStoreTheRun)
{
    const std::string database = zavtest::TestDb().database;
    Run(true, [&](wxWizard* wizard) -> int {
        EnterIsbn(wizard, kIsbn);
        for (const std::string& id : zavtest::QueryRows("SELECT id FROM information_schema.processlist WHERE db = '" +
                                                        database + "' AND id <> CONNECTION_ID()"))
            zavtest::ExecSql("KILL " + id);
        Next(wizard);
        return Ended(wizard);
    }, true);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM claims"), "1");
}

// A Finish whose COMMIT's answer was lost, or whose COMMIT never reached the server, with the
// server asked at once or only at the Finish the user repeats: the run is stored once, the
// user reads which, and its labels print once it is known stored, never before.
TEST_F(CheckInWizardTest, AFinishWhoseAnswerWasLostIsStoredOnceAndItsLabelsPrinted)
{
    struct Case
    {
        const char* name;
        bool ordered;       // the client's line of purchase order 20, else a book in no order
        bool holdBack;      // the COMMIT never reaches the server
        bool downAfterLoss; // new connections refused until the Finish is repeated
        const char* firstTold;
        bool secondToldStored; // the repeated Finish found the run stored
    };
    const char* const kStored = "The check-in was stored; the server's answer was lost on the way";
    const Case cases[] = {
        {"unordered, answer lost, asked at once", false, false, false, kStored, false},
        {"unordered, commit held back, asked at once", false, true, false,
         "the server says the check-in was not stored: it can be tried again", false},
        {"unordered, answer lost, server down until Finish again", false, false, true, "it may have been stored",
         true},
        {"unordered, commit held back, server down until Finish again", false, true, true,
         "it may have been stored", false},
        {"ordered, answer lost, server down until Finish again", true, false, true, "it may have been stored", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        zavtest::ClearAllTables();
        ShopFixture();
        m_labelJobs.clear();
        CommitRelay relay(zavtest::TestDb().port);
        ASSERT_TRUE(relay.Started());
        zavtest::ConnectThrough(relay);
        CapturingLog::Get().Clear();
        bool firstStored = true;
        Run(false, [&](wxWizard* wizard) -> int {
            if (c.ordered ? !OrderedBookToItsLabel(wizard) : !UnorderedBookToItsLabel(wizard, "2"))
                return wxID_CANCEL;
            CheckIn5Page* label = Shown<CheckIn5Page>(wizard);
            EXPECT_TRUE(label);
            if (!label)
                return wxID_CANCEL;
            if (c.holdBack)
                relay.HoldBackNextCommits(1);
            else
                relay.LoseNextCommitAnswers(1);
            relay.SetRefusing(c.downAfterLoss);
            Next(wizard);
            EXPECT_TRUE(CapturingLog::Get().Contains(c.firstTold)) << CapturingLog::Get().Dump();
            relay.SetRefusing(false);
            if (wizard->GetCurrentPage() != label)
                return Ended(wizard);
            firstStored = false;
            EXPECT_TRUE(m_labelJobs.empty()) << "no label before the run is known stored";
            if (c.downAfterLoss)
            {
                // What may be stored is not decided again before a Finish finds out.
                Press(wizard, wxID_BACKWARD);
                EXPECT_EQ(wizard->GetCurrentPage(), label);
                EXPECT_TRUE(CapturingLog::Get().Contains("The check-in may have been stored: Finish again"));
            }
            CapturingLog::Get().Clear();
            Next(wizard);
            EXPECT_EQ(Logged(kStored), c.secondToldStored) << CapturingLog::Get().Dump();
            return Ended(wizard);
        }, true);
        EXPECT_EQ(firstStored, c.firstTold == kStored);
        EXPECT_FALSE(CapturingLog::Get().Contains("at another station")) << CapturingLog::Get().Dump();
        EXPECT_EQ(relay.CommitsSeen(), c.holdBack ? 2 : 1) << "a run found stored is not committed again";
        if (c.ordered)
        {
            EXPECT_EQ(Lines(), (std::vector<std::string>{"10|20|2|2", "0|20|1|0", "11|30|1|0"}));
            EXPECT_EQ(zavtest::QueryRows("SELECT orders_id, quantity FROM reserves"),
                      (std::vector<std::string>{"10|2"}));
        }
        else
        {
            EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2080700006'"), "2");
            EXPECT_EQ(zavtest::QueryRows("SELECT books_ISBN, quantity, notInvoicedQty FROM delivery_has_book"),
                      (std::vector<std::string>{"2080700006|0|2"}));
        }
        ASSERT_EQ(m_labelJobs.size(), 1u);
        EXPECT_EQ(m_labelJobs[0].copies, 2);
        ConnectionSource::SetParameters(zavtest::TestParameters());
    }
}

// Left after a Finish the server did not confirm, the run is not called aborted: it may have
// been stored.
TEST_F(CheckInWizardTest, ARunLeftAfterAnUnconfirmedFinishIsNotCalledAborted)
{
    CommitRelay relay(zavtest::TestDb().port);
    ASSERT_TRUE(relay.Started());
    zavtest::ConnectThrough(relay);
    Run(false, [&](wxWizard* wizard) -> int {
        if (!UnorderedBookToItsLabel(wizard, "2"))
            return wxID_CANCEL;
        relay.LoseNextCommitAnswers(1);
        relay.SetRefusing(true);
        Next(wizard);
        relay.SetRefusing(false);
        EXPECT_TRUE(Shown<CheckIn5Page>(wizard));
        CapturingLog::Get().Clear();
        return wxID_CANCEL;
    }, false);
    EXPECT_TRUE(Logged("The check-in may have been stored: look at the delivery's books before checking them in "
                       "again."))
        << CapturingLog::Get().Dump();
    EXPECT_FALSE(Logged("Order process failed or has been aborted"));
    EXPECT_TRUE(m_labelJobs.empty());
    ConnectionSource::SetParameters(zavtest::TestParameters());
}

// Finish pressed again while the server is still silent: the run stays held, and nothing says
// that it was not stored. Cancel then asks first, and No keeps the run. With the server back,
// the run is found stored, once, and its label printed.
TEST_F(CheckInWizardTest, AFinishRepeatedWhileTheServerIsStillSilentStaysHeld)
{
    CommitRelay relay(zavtest::TestDb().port);
    ASSERT_TRUE(relay.Started());
    zavtest::ConnectThrough(relay);
    Run(false, [&](wxWizard* wizard) -> int {
        if (!UnorderedBookToItsLabel(wizard, "2"))
            return wxID_CANCEL;
        CheckIn5Page* label = Shown<CheckIn5Page>(wizard);
        relay.LoseNextCommitAnswers(1);
        relay.SetRefusing(true);
        Next(wizard);
        EXPECT_TRUE(Logged("it may have been stored")) << CapturingLog::Get().Dump();
        CapturingLog::Get().Clear();
        Next(wizard); // no message box may open: the server is not said to have stored nothing
        EXPECT_EQ(wizard->GetCurrentPage(), label);
        EXPECT_TRUE(Logged("it may have been stored")) << CapturingLog::Get().Dump();
        EXPECT_FALSE(CapturingLog::Get().Contains("Nothing of this check-in was stored")) << CapturingLog::Get().Dump();

        wxWizardEvent cancel(wxEVT_WIZARD_CANCEL, wizard->GetId(), false, label);
        cancel.SetEventObject(label);
        wxTEST_DIALOG(label->GetEventHandler()->ProcessEvent(cancel), wxExpectModal<wxMessageDialog>(wxID_NO));
        EXPECT_FALSE(cancel.IsAllowed()) << "No keeps the run";

        relay.SetRefusing(false);
        CapturingLog::Get().Clear();
        Next(wizard);
        EXPECT_TRUE(Logged("The check-in was stored; the server's answer was lost on the way"))
            << CapturingLog::Get().Dump();
        return Ended(wizard);
    }, true);
    EXPECT_EQ(relay.CommitsSeen(), 1) << "a run found stored is not committed again";
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2080700006'"), "2");
    EXPECT_EQ(m_labelJobs.size(), 1u);
    ConnectionSource::SetParameters(zavtest::TestParameters());
}
