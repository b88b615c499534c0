// The till dialog, the day sales view and their printouts, on the real server.
#include "app/GB.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrderItemsSelectDlg.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/MoneyLiterals.h"
#include "till/CartsListCtrl.h"
#include "till/InvoicePrintout.h"
#include "till/SalesDlg.h"
#include "till/SalesPrintout.h"
#include "till/TillIds.h"
#include "till/TransactionBooksDlg.h"
#include "till/TransactionInvoiceDlg.h"
#include "till/TransactionsData.h"
#include "till/TransactionsDlg.h"
#include "tests/till/PrintRender.h"
#include "tests/till/TillFixture.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

namespace
{
class TillDialogTest : public TillFixture
{
protected:
    void SetUp() override
    {
        TillFixture::SetUp();
        zavtest::ExecSql("INSERT INTO vatrates (id, rate, isDefault) VALUES (1, 0, 0), (2, 2.4, 1), (3, 7.6, 0);"
                         "INSERT INTO books (ISBN, title, price, quantity, vatrates_id) VALUES"
                         " ('2070360024', 'Stock book', 12.30, 5, 2)");
        cart = std::make_unique<TransactionsData>();
    }

    void TearDown() override
    {
        if (dlg)
            dlg->Destroy();
        GB::s_tillSaleFooter.clear();
        TillFixture::TearDown();
    }

    TransactionsDlg& Open()
    {
        dlg = new TransactionsDlg(nullptr, wxID_ANY, "Transaction", cart.get());
        dlg->InitDialog();
        return *dlg;
    }

    void AddRows(int count, Money price = 12.30_fr, int quantity = 3, int discount = 10)
    {
        for (int i = 0; i < count; ++i)
            cart->cartRows.Add(StockBookLine(price, quantity, discount));
    }

    void Click(wxWindowID id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dlg);
        dlg->ProcessWindowEvent(click);
    }

    static wxString Label(wxStaticText* text) { return text->GetLabel(); }

    std::unique_ptr<TransactionsData> cart;
    TransactionsDlg* dlg = nullptr;
};

// Picks every book held for the client, as a double click on the selected rows does.
ExpectRun<OrderItemsSelectDlg> PickAllHeld()
{
    return ExpectRun<OrderItemsSelectDlg>([](OrderItemsSelectDlg* picker) {
        OrderItemsListCtrl* held = picker->GetLcItems();
        for (long i = 0; i < held->GetItemCount(); ++i)
            held->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, held->GetId());
        activated.SetEventObject(held);
        activated.SetIndex(0);
        held->GetEventHandler()->ProcessEvent(activated);
        return wxID_CANCEL;
    });
}

// Fills the invoice details as the staff would and presses OK.
class InvoiceDetails : public wxExpectModalBase<TransactionInvoiceDlg, InvoiceDetails>
{
public:
    explicit InvoiceDetails(const wxString& number) : m_number(number) {}

protected:
    int OnInvoked(TransactionInvoiceDlg* details) const override
    {
        static_cast<wxTextCtrl*>(details->FindWindow(ID_INVOICE_NUMBER))->ChangeValue(m_number);
        details->TransferDataFromWindow();
        return wxID_OK;
    }

private:
    wxString m_number;
};
} // namespace

TEST_F(TillDialogTest, NewCartShowsZerosAndNoClient)
{
    TransactionsDlg& till = Open();
    EXPECT_EQ(till.GetTcClient()->GetValue(), "[none]");
    EXPECT_EQ(till.GetTcDiscount()->GetValue(), "0");
    for (wxTextCtrl* amount : {till.GetTcPost(), till.GetTcCash(), till.GetTcDepRemb()})
        EXPECT_EQ(amount->GetValue(), "0.00");
    for (wxStaticText* total : {till.GetTxSubtot1(), till.GetTxSubtot2(), till.GetTxTot(), till.GetTxBalance()})
        EXPECT_EQ(Label(total), "0.00");
    EXPECT_EQ(till.GetVatRates().GetRowCount(), 3);
}

TEST_F(TillDialogTest, RecalculateFollowsTheFields)
{
    AddRows(1);
    TransactionsDlg& till = Open();
    EXPECT_EQ(Label(till.GetTxSubtot1()), "33.20");
    till.GetTcPost()->SetValue("3.85");
    EXPECT_EQ(Label(till.GetTxTot()), "37.05");
    EXPECT_EQ(Label(till.GetTxBalance()), "-37.05");
    till.GetTcCash()->SetValue("50");
    EXPECT_EQ(Label(till.GetTxBalance()), "12.95");
    till.GetTcCash()->SetValue("abc"); // not a number: counts as 0
    EXPECT_EQ(Label(till.GetTxBalance()), "-37.05");

    till.GetChNovat()->SetValue(true);
    till.Recalculate();
    EXPECT_EQ(Label(till.GetTxSubtot2()), "32.40");

    // Nothing reaches the cart before a save or a completion.
    EXPECT_EQ(cart->postage, 0.00_fr);
}

TEST_F(TillDialogTest, RefusedChecksWriteAndPrintNothing)
{
    AddRows(1);
    const struct
    {
        const char* cash;
        const char* depositPaid;
        const char* depositReimbursed;
        const char* discount;
        const char* warning;
    } cases[] = {
        {"0", "0", "0", "0", "Balance is negative\nTransaction can't be proceed"},
        {"50", "0", "5", "0", "Deposit remburse exceed client's deposit"},
    };
    for (wxWindowID button : {ID_TILL_BT_TILL, ID_TILL_BT_INVOICE})
    {
        for (const auto& c : cases)
        {
            TransactionsDlg& till = Open();
            till.GetTcCash()->SetValue(c.cash);
            till.GetTcDepPaid()->SetValue(c.depositPaid);
            till.GetTcDepRemb()->SetValue(c.depositReimbursed);
            till.GetTcDiscount()->ChangeValue(c.discount);
            CapturingLog::Get().Clear();
            Click(button);
            EXPECT_TRUE(CapturingLog::Get().Contains(c.warning)) << CapturingLog::Get().Dump();
            EXPECT_FALSE(till.GetSaleDate().IsValid()) << "printed for: " << c.warning;
            EXPECT_FALSE(till.IsCompleted());
            dlg->Destroy();
            dlg = nullptr;
        }
    }

    // A deposit paid without a client goes on only on Yes.
    TransactionsDlg& till = Open();
    till.GetTcDepPaid()->SetValue("10");
    till.GetTcCash()->SetValue("60");
    wxTEST_DIALOG(Click(ID_TILL_BT_TILL),
                  wxExpectModal<wxMessageDialog>(wxNO).Describe("deposit without client"));
    EXPECT_FALSE(till.GetSaleDate().IsValid());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "0");
    EXPECT_EQ(Value("SELECT quantity FROM books"), "5");
}

TEST_F(TillDialogTest, InvoiceNumberIsCheckedBeforePrinting)
{
    zavtest::ExecSql("INSERT INTO invoices (id, date) VALUES (1024, '2011-03-01')");
    AddRows(1);
    const struct
    {
        const char* number;
        const char* warning;
    } cases[] = {{"1024", "Invoice number already used"},
                 {"", "Invoice n\u00b0: nothing typed"},
                 {"0", "Invoice n\u00b0: must be between 1 and 99999999999"},
                 {"2026-001", "Invoice n\u00b0: not a number"},
                 {"123456789012", "Invoice n\u00b0: must be between 1 and 99999999999"}};
    for (const auto& c : cases)
    {
        TransactionsDlg& till = Open();
        till.GetTcCash()->SetValue("50");
        CapturingLog::Get().Clear();
        InvoiceDetails details(c.number);
        wxTEST_DIALOG(Click(ID_TILL_BT_INVOICE), details);
        EXPECT_TRUE(CapturingLog::Get().Contains(wxString::FromUTF8(c.warning)))
            << c.number << "\n" << CapturingLog::Get().Dump();
        EXPECT_FALSE(till.GetSaleDate().IsValid()) << c.number;
        EXPECT_EQ(cart->invoiceNumber, 0);
        dlg->Destroy();
        dlg = nullptr;
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "0");
}

// What the staff type is read as typed (a comma is a decimal mark), or refused by the field's
// name before anything is printed or written, with the till left open.
TEST_F(TillDialogTest, TypedAmountsAreReadAsTypedOrRefusedByName)
{
    AddRows(1); // 33.20
    TransactionsDlg& till = Open();
    till.Show();
    till.GetTcCash()->SetValue("30,00");
    till.GetTcCcard()->SetValue(" 3.20 ");
    EXPECT_EQ(Label(till.GetTxBalance()), "0.00");

    const struct
    {
        wxTextCtrl* field;
        const char* typed;
        const char* message;
    } refused[] = {
        {till.GetTcCash(), "3O", "Cash: not a number"},
        {till.GetTcOther(), "1e39", "Other: not a number"},
        {till.GetTcGtPaid(), "12.345", "Gift token paid: at most 2 decimals"},
        {till.GetTcDepPaid(), "-5", "Deposit paid: must not be negative"},
        {till.GetTcDiscount(), "150", "Global discount: must be between 0 and 100"},
    };
    for (const auto& c : refused)
    {
        const wxString before = c.field->GetValue();
        c.field->ChangeValue(c.typed);
        wxTEST_DIALOG(Click(ID_TILL_BT_TILL), wxExpectModal<wxMessageDialog>(wxID_OK).Describe(c.message));
        EXPECT_EQ(wxWindow::FindFocus(), c.field) << c.message;
        EXPECT_EQ(c.field->GetValue(), c.typed) << "what was typed stays";
        EXPECT_FALSE(till.GetSaleDate().IsValid()) << "printed for: " << c.message;
        EXPECT_FALSE(till.IsCompleted());
        EXPECT_TRUE(till.IsShown());
        c.field->ChangeValue(before);
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sales"), "0");

    // "Save for later" keeps the amounts exactly as typed.
    ASSERT_TRUE(till.Validate());
    ASSERT_TRUE(till.TransferDataFromWindow());
    EXPECT_EQ(cart->cash, 30.00_fr);
    EXPECT_EQ(cart->creditCard, 3.20_fr);
    till.Hide();
}

TEST_F(TillDialogTest, CompletedTillSaleEndsTheDialogWithTheCartFilled)
{
    AddRows(1);
    TransactionsDlg& till = Open();
    till.GetChPrint()->SetValue(false);
    // Timers run inside the modal loop: one presses "Till sale", the other ends a dialog
    // that failed to end itself, so that a fault fails the test instead of hanging it.
    wxTimer press;
    press.Bind(wxEVT_TIMER, [this, &till](wxTimerEvent&) {
        till.GetTcCash()->SetValue("50");
        Click(ID_TILL_BT_TILL);
    });
    press.StartOnce(50);
    wxTimer rescue;
    rescue.Bind(wxEVT_TIMER, [&till](wxTimerEvent&) {
        if (till.IsModal())
            till.EndModal(wxID_ABORT);
    });
    rescue.StartOnce(10000);
    EXPECT_EQ(till.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(till.IsCompleted());
    EXPECT_EQ(cart->cash, 50.00_fr);
    EXPECT_EQ(cart->invoiceNumber, 0);
    EXPECT_EQ(Value("SELECT ROUND(totalPrice, 2) FROM sales"), "33.20");
    EXPECT_EQ(Value("SELECT ROUND(total, 2) FROM daysales WHERE paymentType = 1"), "33.20");
    EXPECT_EQ(Value("SELECT quantity FROM books"), "2");
}

TEST_F(TillDialogTest, ClientFieldsAndAddressLoad)
{
    zavtest::ExecSql(
        "INSERT INTO contacts (id, isClient, title, firstName, lastName, companyName, usualDiscount, deposit)"
        " VALUES (3, 1, 'Mme', 'Anne', 'Meier', 'Atelier', 5, 20);"
        "INSERT INTO countries (id, name) VALUES (1, 'Suisse');"
        "INSERT INTO places (id, countries_id, place, postcode) VALUES (4, 1, 'Geneve', '1200');"
        "INSERT INTO addresses (id, places_id, contacts_id, street1, isDefault) VALUES"
        " (8, 4, 3, 'Rue du Rhone 1', 0), (9, 4, 3, 'Quai 2', 0)");
    AddRows(1);
    cart->clientId = 3;
    TransactionsDlg& till = Open();
    EXPECT_TRUE(till.LoadClientData().IsRead());
    EXPECT_EQ(till.GetTcTitle()->GetValue(), "Mme");
    EXPECT_EQ(till.GetTcClient()->GetValue(), "Anne MeierAtelier");
    EXPECT_EQ(till.GetTcDiscount()->GetValue(), "5");
    EXPECT_EQ(till.GetTcDepRemb()->GetValue(), "20.00");
    EXPECT_EQ(cart->clientDeposit, 20.00_fr);
    // The line keeps its own discount; the deposit offered as payment leaves 13.20 to pay.
    EXPECT_EQ(Label(till.GetTxSubtot2()), "33.20");
    EXPECT_EQ(Label(till.GetTxTot()), "33.20");
    EXPECT_EQ(Label(till.GetTxBalance()), "-13.20");
    // No default address: any one of the client's addresses.
    EXPECT_FALSE(till.GetTcStreet1()->GetValue().empty());
    EXPECT_EQ(static_cast<wxTextCtrl*>(till.FindWindow(ID_TILL_COUNTRY))->GetValue(), "Suisse");

    EXPECT_TRUE(till.LoadClientAddr(9, true).IsRead());
    EXPECT_EQ(till.GetTcStreet1()->GetValue(), "Quai 2");
    EXPECT_EQ(cart->addressId, 9);
}

TEST_F(TillDialogTest, BooksHeldAskBeforeChangingTheAddressAndNeverSellMoreThanHeld)
{
    zavtest::ExecSql(
        "INSERT INTO contacts (id, isClient, lastName) VALUES (3, 1, 'Meier');"
        "INSERT INTO addresses (id, contacts_id, street1, isDefault) VALUES"
        " (8, 3, 'Rue du Rhone 1', 1), (9, 3, 'Quai 2', 0);"
        "INSERT INTO orders (id, contacts_id, bill_addresses_id) VALUES (50, 3, 9);"
        "INSERT INTO reserves (id, orders_id, books_ISBN, contacts_id, quantity, price) VALUES"
        " (11, 50, '2070360024', 3, 3, 11.00)");
    cart->clientId = 3;
    TransactionsDlg& till = Open();

    // No address shown yet: the order's billing address comes without a question.
    wxTEST_DIALOG(Click(ID_TILL_BT_RESERVE), PickAllHeld());
    ASSERT_EQ(cart->cartRows.GetCount(), 1u);
    EXPECT_EQ(cart->cartRows[0].quantity, 3);
    EXPECT_EQ(cart->cartRows[0].price, 11.00_fr) << "the price recorded with the held books";
    EXPECT_EQ(cart->addressId, 9);
    EXPECT_EQ(till.GetTcStreet1()->GetValue(), "Quai 2");
    EXPECT_EQ(Label(till.GetTxSubtot1()), "33.00");

    // Another address shown: asked first, and No keeps it. The same held books again leave
    // nothing for the second line.
    EXPECT_TRUE(till.LoadClientAddr(8, true).IsRead());
    wxTEST_DIALOG(Click(ID_TILL_BT_RESERVE), PickAllHeld(),
                  wxExpectModal<wxMessageDialog>(wxNO).Describe(
                      "A billing address different of the current one \nis specified in the order. Load this address?"));
    ASSERT_EQ(cart->cartRows.GetCount(), 2u);
    EXPECT_EQ(cart->cartRows[1].quantity, 0);
    EXPECT_EQ(cart->addressId, 8);
    EXPECT_EQ(Label(till.GetTxSubtot1()), "33.00");
}

namespace
{
// Prints every page of a receipt or invoice onto bitmaps of the given size.
std::vector<printtest::Page> RenderAll(InvoicePrintout& printout, const wxSize& size, int* pages)
{
    std::vector<printtest::Page> result;
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        printout.SetDC(&dc);
        printout.SetPPIScreen(printtest::kDpi, printtest::kDpi);
        printout.SetPPIPrinter(printtest::kDpi, printtest::kDpi);
        printout.SetPageSizePixels(size.x, size.y);
        printout.SetPaperRectPixels(wxRect(size));
        printout.OnPreparePrinting();
        printout.SetDC(nullptr);
    }
    int minPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, pages, &from, &to);
    for (int page = 1; page <= *pages; ++page)
    {
        result.push_back(printtest::RenderPage(printout, page, size));
        EXPECT_TRUE(result.back().printed);
    }
    return result;
}

// Whether "Total to pay:" stands on its grey band where the end block opens at y0, for a
// content width of 600 - 80.
bool TotalToPayAt(const wxImage& page, int points, int y0)
{
    const wxFont bold = printtest::Swiss(points, true);
    const int h = printtest::TextSize(printtest::Swiss(points), "I").y;
    const int cw = 600 - 80 - 40;
    const int l = cw * 45 / 100 + 60;
    const int v = cw * 85 / 100 + 60;
    const int m = printtest::TextSize(bold, "M").x;
    const wxString text = "Total to pay:";
    const wxSize extent = printtest::TextSize(bold, text);
    const int x = l + (v - l - m) - extent.x;
    const int y = y0 + h;

    wxBitmap bitmap(page.GetSize(), 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetBrush(*wxLIGHT_GREY_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(40, y - 2, 600 - 80, h + 4);
        dc.SetFont(bold);
        dc.DrawText(text, x, y);
    }
    return printtest::SamePixels(page, bitmap.ConvertToImage(), wxRect(wxPoint(x, y), extent));
}
} // namespace

TEST_F(TillDialogTest, ReceiptAndInvoiceRenderOnOneOrSeveralPages)
{
    GB::s_tillSaleFooter = "Thank you";
    AddRows(2);
    cart->invoiceNumber = 42;
    TransactionsDlg& till = Open();
    const wxFont small = printtest::Swiss(7);
    const int h7 = printtest::TextSize(small, "I").y;

    {
        InvoicePrintout receipt("invoice", true);
        receipt.SetData(&till);
        int pages = 0;
        const std::vector<printtest::Page> rendered = RenderAll(receipt, wxSize(600, 800), &pages);
        ASSERT_EQ(pages, 1);
        // The footer: page number right-aligned, shop text centred at the bottom.
        const int y = 800 - 80 - h7 + 40;
        const wxString number = "1 / 1";
        const int m = printtest::TextSize(small, "M").x;
        EXPECT_TRUE(printtest::DrawnAt(rendered[0].image, small, number,
                                       40 + 520 - m - printtest::TextSize(small, number).x, y));
    }
    {
        InvoicePrintout invoice("invoice", false);
        invoice.SetData(&till);
        int pages = 0;
        const std::vector<printtest::Page> rendered = RenderAll(invoice, wxSize(600, 1100), &pages);
        ASSERT_EQ(pages, 1);
        const int h10 = printtest::TextSize(printtest::Swiss(10), "I").y;
        const wxString label = wxString::FromUTF8("INVOICE N° ");
        EXPECT_TRUE(printtest::DrawnAt(rendered[0].image, printtest::Swiss(10, true), label, 40, 40 + 16 * h10));
        EXPECT_TRUE(printtest::DrawnAt(rendered[0].image, printtest::Swiss(10, true), "00000000042",
                                       40 + printtest::TextSize(printtest::Swiss(10, true), label).x, 40 + 16 * h10));
    }
    dlg->Destroy();
    dlg = nullptr;

    // A long cart runs over several pages; the end block comes last, the footer text on it.
    AddRows(120);
    TransactionsDlg& longTill = Open();
    InvoicePrintout receipt("invoice", true);
    receipt.SetData(&longTill);
    int pages = 0;
    const std::vector<printtest::Page> rendered = RenderAll(receipt, wxSize(600, 800), &pages);
    ASSERT_GT(pages, 1);
    const int footerY = 800 - 80 - h7 + 40;
    const wxFont base = printtest::Swiss(7);
    const int footerX = 40 + (520 - printtest::TextSize(base, "Thank you").x) / 2;
    for (int page = 1; page <= pages; ++page)
    {
        EXPECT_EQ(printtest::DrawnAt(rendered[page - 1].image, base, "Thank you", footerX, footerY),
                  page == pages)
            << "page " << page;
    }
}

TEST_F(TillDialogTest, SmallPaperStillPrintsTheAmountToPay)
{
    AddRows(3);
    TransactionsDlg& till = Open();
    InvoicePrintout receipt("invoice", true);
    receipt.SetData(&till);
    int pages = 0;
    const std::vector<printtest::Page> rendered = RenderAll(receipt, wxSize(600, 300), &pages);
    ASSERT_GE(pages, 2);
    // The end block does not fit after the totals: it opens the last page.
    EXPECT_TRUE(TotalToPayAt(rendered.back().image, 7, 40));
}

TEST_F(TillDialogTest, DaySalesViewAndPrintout)
{
    zavtest::ExecSql("INSERT INTO daysales (date, paymentType, total) VALUES"
                     " ('2011-03-01', 1, -2.95), ('2011-03-01', 2, 10.5), ('2011-03-01', 3, 4);"
                     "INSERT INTO dayvats (date, vatrate, total) VALUES"
                     " ('2011-03-01', 2.4, 33.20), ('2011-03-01', 7.6, 10)");
    SalesDlg* sales = new SalesDlg(nullptr, wxID_ANY, "Sales value by day");
    EXPECT_EQ(sales->GetTxTotal()->GetLabel(), "0.00");
    EXPECT_EQ(sales->GetLbVat()->GetCount(), 0u);

    sales->LoadValues(wxDateTime(1, wxDateTime::Mar, 2011));
    EXPECT_EQ(sales->GetTxCash()->GetLabel(), "-2.95");
    EXPECT_EQ(sales->GetTxCc()->GetLabel(), "10.50");
    EXPECT_EQ(sales->GetTxDc()->GetLabel(), "4.00");
    EXPECT_EQ(sales->GetTxOther()->GetLabel(), "0.00");
    EXPECT_EQ(sales->GetTxTotal()->GetLabel(), "11.55");
    ASSERT_EQ(sales->GetLbVat()->GetCount(), 2u);
    EXPECT_EQ(sales->GetLbVat()->GetString(0), "33.20 Frs at 2.40% (0.78 Frs)");
    EXPECT_EQ(sales->GetLbVat()->GetString(1), "10.00 Frs at 7.60% (0.71 Frs)");
    // The lines are shown whole, not clipped by the list's first width.
    EXPECT_GE(sales->GetLbVat()->GetSize().x, sales->GetLbVat()->GetBestSize().x);

    SalesPrintout printout("sales");
    printout.SetData(sales);
    const printtest::Page page = printtest::RenderPage(printout, 1);
    ASSERT_TRUE(page.printed);
    const wxFont font = printtest::Swiss(10);
    const int h = printtest::TextSize(font, "M").y;
    const int m = printtest::TextSize(font, "M").x;
    const int x = 10 * m + 40 + 6 * m - printtest::TextSize(font, "14.50").x;
    EXPECT_TRUE(printtest::DrawnAt(page.image, font, "14.50", x, 200 + 8 * h)); // total by card
    // The VAT lines stand indented below their heading.
    EXPECT_TRUE(printtest::DrawnAt(page.image, font, "VAT:", 40, 200 + 12 * h));
    EXPECT_TRUE(printtest::DrawnAt(page.image, font, "33.20 Frs at 2.40% (0.78 Frs)", 80,
                                   200 + 13 * h + h / 2));
    sales->Destroy();
}

namespace
{
// The cart list on its own, over rows the test owns.
class CartsListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "cart");
        list = new CartsListCtrl(frame, ID_TILL_BOOKS);
        const struct
        {
            const char* isbn;
            const char* title;
            int discount;
        } rows[] = {{"A", "Delta", 5}, {"B", "", 0}, {"C", "Alpha", 10}, {"D", "Gamma", 0},
                    {"E", "Beta", 0}};
        for (const auto& r : rows)
        {
            CartRow row;
            row.isbn = r.isbn;
            row.title = r.title;
            row.price = 10.00_fr;
            row.quantity = 1;
            row.discount = r.discount;
            row.GetRowTotal(nullptr);
            cartRows.Add(row);
        }
        list->SetCartRows(&cartRows, nullptr);
    }

    void TearDown() override { frame->Destroy(); }

    wxString Isbns() const
    {
        wxString isbns;
        for (const auto& row : cartRows)
            isbns += row->isbn;
        return isbns;
    }

    wxFrame* frame = nullptr;
    CartsListCtrl* list = nullptr;
    ArrayOfCartRows cartRows;
};
} // namespace

TEST_F(CartsListTest, CellsAndPrintColumns)
{
    EXPECT_EQ(list->GetItemCount(), 5);
    EXPECT_EQ(list->OnGetItemText(0, 5), "5 %");
    EXPECT_EQ(list->OnGetItemText(1, 5), "");
    EXPECT_EQ(list->OnGetItemText(0, 2), "10.00");
    EXPECT_EQ(list->OnGetItemText(0, 6), "9.50");
    EXPECT_EQ(list->OnGetItemText(9, 0), "");
    EXPECT_EQ(list->OnGetItemText(0, 7), "");
    int widths = 0;
    for (const ValueRow& column : list->GetPrintColumns())
        widths += column.id;
    EXPECT_EQ(widths, 100);
    EXPECT_EQ(list->GetPrintColumns()[4].label, "VAT %");
}

TEST_F(CartsListTest, SortsByColumn)
{
    list->Sort(5); // "Disc.": rows without a discount first, in their order
    EXPECT_EQ(Isbns(), "BDEAC");
    list->Sort(1); // "Title": the empty title last
    EXPECT_EQ(Isbns(), "CEADB");
    list->Sort(42);
    EXPECT_EQ(Isbns(), "CEADB");
}

TEST_F(CartsListTest, DeletesTheSelectedRowsAfterAsking)
{
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(list->DeleteRow(), wxExpectModal<wxMessageDialog>(wxCANCEL).Describe("keep"));
    EXPECT_EQ(Isbns(), "ABCDE");
    wxTEST_DIALOG(list->DeleteRow(), wxExpectModal<wxMessageDialog>(wxOK).Describe("delete"));
    EXPECT_EQ(Isbns(), "ACE");
    EXPECT_EQ(list->GetItemCount(), 3);
}

namespace
{
// Types a quantity into the line editor and presses OK.
class LineEditor : public wxExpectModalBase<TransactionBooksDlg, LineEditor>
{
public:
    explicit LineEditor(const wxString& quantity) : m_quantity(quantity) {}

protected:
    int OnInvoked(TransactionBooksDlg* editor) const override
    {
        editor->InitDialog(); // as showing it would
        static_cast<wxTextCtrl*>(editor->FindWindow(ID_BOOK_QTY))->ChangeValue(m_quantity);
        editor->TransferDataFromWindow();
        return wxID_OK;
    }

private:
    wxString m_quantity;
};
} // namespace

// The line editor refuses a quantity its 16-bit column cannot hold, and leaves the line as it was.
TEST_F(CartsListTest, LineEditorRefusesWhatTheLineCannotHold)
{
    CartRow row;
    row.isbn = "H";
    row.price = 10.00_fr;
    row.quantity = 1;
    TransactionBooksDlg editor(nullptr, wxID_ANY, "Add book", &row);
    editor.InitDialog();
    const struct
    {
        const char* price;
        const char* quantity;
        const char* discount;
        const char* message;
    } refused[] = {
        {"10.00", "70000", "0", "Quantity: must be between 0 and 65535"},
        {"10.00", "2.5", "0", "Quantity: must be a whole number"},
        {"-1", "1", "0", "Price: must not be negative"},
        {"10.00", "1", "10%", "Discount: not a number"},
    };
    for (const auto& c : refused)
    {
        editor.GetTcPrice()->ChangeValue(c.price);
        editor.GetTcQty()->ChangeValue(c.quantity);
        editor.GetTcDiscount()->ChangeValue(c.discount);
        wxTEST_DIALOG(EXPECT_FALSE(editor.Validate()),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe(c.message));
        EXPECT_FALSE(editor.TransferDataFromWindow());
    }
    EXPECT_EQ(row.quantity, 1);
    EXPECT_EQ(row.price, 10.00_fr);

    editor.GetTcPrice()->ChangeValue("24,45");
    editor.GetTcQty()->ChangeValue("65535");
    editor.GetTcDiscount()->ChangeValue("");
    wxTEST_DIALOG(EXPECT_FALSE(editor.Validate()),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Discount: nothing typed"));
    editor.GetTcDiscount()->ChangeValue("5");
    ASSERT_TRUE(editor.Validate());
    ASSERT_TRUE(editor.TransferDataFromWindow());
    EXPECT_EQ(row.price, 24.45_fr);
    EXPECT_EQ(row.quantity, 65535);
    EXPECT_EQ(row.discount, 5);
}

TEST_F(CartsListTest, EditedHeldLineIsCappedToWhatIsLeft)
{
    cartRows.Clear();
    for (int quantity : {2, 1})
    {
        CartRow row;
        row.isbn = "H";
        row.price = 10.00_fr;
        row.quantity = quantity;
        row.reserveId = 7;
        row.reservedQuantity = 3;
        row.GetRowTotal(&cartRows);
        cartRows.Add(row);
    }
    list->SetCartRows(&cartRows, nullptr);

    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, ID_TILL_BOOKS);
    activate.SetEventObject(list);
    activate.m_itemIndex = 0;
    LineEditor editor("3");
    wxTEST_DIALOG(list->ProcessWindowEvent(activate), editor);
    EXPECT_EQ(cartRows[0].quantity, 2);
    EXPECT_EQ(cartRows[0].rowTotal, 20.00_fr);
}
