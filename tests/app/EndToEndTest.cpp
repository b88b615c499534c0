// A client order on its whole road through the shop, in the real windows and against the real
// database and mail servers: ordered on the books page, proceeded in the order dialog, sent to
// one supplier by e-mail and to the other as a CSV file, checked in and held for the client
// with its labels, sold at the till; then the day totals, histories, stock and statuses.
#include "app/GB.h"
#include "app/MainCommands.h"
#include "app/MainFrame.h"
#include "app/ZAVApp.h"
#include "catalogue/BooksIds.h"
#include "catalogue/BooksListCtrl.h"
#include "catalogue/BooksPanel.h"
#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ClientSelectDlg.h"
#include "catalogue/ClientsListCtrl.h"
#include "catalogue/ClientsPanel.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "catalogue/SuppliersListCtrl.h"
#include "catalogue/SuppliersPanel.h"
#include "common/BookIsbnEntryDlg.h"
#include "common/ValuesCtrls.h"
#include "deliveries/CheckInPages.h"
#include "deliveries/DeliveriesDlg.h"
#include "deliveries/DeliveriesIds.h"
#include "mail/MailFrame.h"
#include "mail/MailSendDlg.h"
#include "orders/DisplayListDlg.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrderItemsSelectDlg.h"
#include "orders/OrdersData.h"
#include "orders/OrdersDlg.h"
#include "orders/ResearchCommands.h"
#include "orders/ResearchFrame.h"
#include "orders/ResearchIds.h"
#include "orders/ResearchesListCtrl.h"
#include "orders/ResearchesPanel.h"
#include "tests/support/ExpectRun.h"
#include "till/SalesDlg.h"
#include "till/TillIds.h"
#include "till/TransactionBooksDlg.h"
#include "till/TransactionsData.h"
#include "till/TransactionsDlg.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/mail/MailPump.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treebook.h>
#include <wx/wizard.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using zavtest::Click;
using zavtest::Logged;

namespace
{
// The shop: client 1 with a default address; supplier 2 takes its orders by e-mail, supplier 3
// as a CSV file. "Two Hands" comes from supplier 2 and "The Third Policeman" from supplier 3,
// neither in stock; "Blue Sea" (supplier 2, the higher VAT rate) has 3 in stock. "The Third
// Policeman" is a book of the 979 range, which has no ISBN-10: its ISBN is its 13 digits.
const char kTwoHands[] = "2070360024";
const char kPoliceman[] = "9791032305690";
const char kBlueSea[] = "2253006327";

std::string ShopFixture(const std::string& supplierMail)
{
    return "INSERT INTO categories (id, name, isDefault) VALUES (1, 'Novel', 1);"
           "INSERT INTO bindings (id, name, isDefault) VALUES (1, 'Paperback', 1);"
           "INSERT INTO displaycategories (id, name, isDefault) VALUES (1, 'Shelf', 1);"
           "INSERT INTO publishers (id, name, isDefault) VALUES (1, 'Gallimard', 1);"
           "INSERT INTO vatrates (id, rate, isDefault) VALUES (1, 2.5, 1), (2, 7.7, 0);"
           "INSERT INTO ordertreatments (id, name, isDefault) VALUES (1, 'Call client', 0), (2, 'Send by post', 0);"
           "INSERT INTO countries (id, name) VALUES (1, 'Suisse');"
           "INSERT INTO places (id, countries_id, place, postcode) VALUES (1, 1, 'Geneva', '1200');"
           "INSERT INTO contacts (id, isClient, isSupplier, firstName, lastName, companyName, email, orderMethod)"
           " VALUES (1, 1, 0, 'Ann', 'Lee', '', 'ann@lee.test', 0),"
           " (2, 0, 1, '', '', 'Mail Books SA', '" + supplierMail + "', 1),"
           " (3, 0, 1, '', '', 'File Books SA', '', 2);"
           "INSERT INTO addresses (id, places_id, contacts_id, street1, street2, street3, isDefault)"
           " VALUES (7, 1, 1, 'Rue Haute 4', '', '', 1);"
           "UPDATE contacts SET default_addresses_id = 7 WHERE id = 1;"
           "INSERT INTO books (ISBN, title, price, quantity, vatrates_id, contacts_id, categories_id, bindings_id,"
           " displaycategories_id, publishers_id) VALUES"
           " ('2070360024', 'Two Hands', 12.5, 0, 1, 2, 1, 1, 1, 1),"
           " ('9791032305690', 'The Third Policeman', 20, 0, 1, 3, 1, 1, 1, 1),"
           " ('2253006327', 'Blue Sea', 8.4, 3, 2, 2, 1, 1, 1, 1)";
}

std::string FileBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return "<missing>";
    std::string bytes(static_cast<size_t>(file.Length()), '\0');
    file.Read(&bytes[0], bytes.size());
    return bytes;
}

std::string Text(const wxString& text)
{
    return std::string(text.utf8_str());
}

// The client picker, answered with a client as the user's double click on it does.
ExpectRun<ClientSelectDlg> ChooseClient(int id)
{
    return ExpectRun<ClientSelectDlg>([id](ClientSelectDlg* picker) {
        picker->GetPanel()->EndSelect(id);
        return wxID_CANCEL;
    });
}

void SelectAll(wxListCtrl* list)
{
    for (long i = 0; i < list->GetItemCount(); ++i)
        list->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void Activate(wxListCtrl* list, long row)
{
    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    event.SetEventObject(list);
    event.SetIndex(row);
    list->GetEventHandler()->ProcessEvent(event);
}

template <class W>
W* TopLevel()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (W* found = dynamic_cast<W*>(window))
            if (!wxPendingDelete.Member(window))
                return found;
    return nullptr;
}

void Press(wxWizard* wizard, wxWindowID id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(wizard->FindWindow(id));
    wizard->GetEventHandler()->ProcessEvent(event);
}

template <class P>
P* Shown(wxWizard* wizard)
{
    return dynamic_cast<P*>(wizard->GetCurrentPage());
}

class EndToEndTest : public zavtest::DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        const char* port = getenv("ZAV_TEST_SMTP_PORT");
        const char* folder = getenv("ZAV_TEST_SMTP_DIR");
        if (!port || !folder)
            GTEST_SKIP() << "no SMTP server started (run through scripts/test)";
        m_smtpFolder = folder;
        // Unique per run, so that this run's mail is told apart from other tests' on the server.
        m_supplierMail = wxString::Format("orders-%d@mailbooks.test", int(getpid())).ToStdString();
        Sql(ShopFixture(m_supplierMail));

        GB::s_mailSmtp = "127.0.0.1";
        GB::s_mailPortStr = port;
        GB::s_mailSplitStr = "40";
        m_outFolder = wxFileName::CreateTempFileName("zav-e2e");
        wxRemoveFile(m_outFolder);
        wxFileName::Mkdir(m_outFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // The shop's purchase-order template, as kept in the program's resources.
        wxFFile tpl(ZAVApp::ResourcesDir() + ".orderST.txt", "w");
        tpl.Write(wxString("desk@tallydesk.test\n\n\n\n\nPurchase order\nPlease send us:\n+++\nThank you\n"));
        tpl.Close();

        // No printer here: labels and receipts go to PostScript files.
        wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
        GB::s_labelPrintData = PrintToFile(m_outFolder + "/labels.ps");
        GB::s_transPrintData = PrintToFile(m_outFolder + "/receipt.ps");

        m_frame = new MainFrame(nullptr, wxID_ANY, "ZAV Tallydesk");
        m_frame->Show();
        m_frame->LoadValues();
        m_book = wxDynamicCast(m_frame->FindWindow(ID_MF_TREEBOOK), wxTreebook);
        ASSERT_NE(m_book, nullptr);
        CapturingLog::Get().Clear();
    }

    void TearDown() override
    {
        shelltest::DestroyTopLevelWindows();
        wxTheApp->ProcessIdle();
        GB::s_clientOrder.reset();
        GB::s_transaction.reset();
        GB::s_lastTransaction.reset();
        GB::s_labelPrintData.reset();
        GB::s_transPrintData.reset();
        if (!m_outFolder.empty())
            wxFileName::Rmdir(m_outFolder, wxPATH_RMDIR_RECURSIVE);
        wxRemoveFile(ZAVApp::ResourcesDir() + ".orderST.txt");
        wxRemoveFile(ZAVApp::ResourcesDir() + "order.log");
        DbFixture::TearDown();
    }

    static std::unique_ptr<wxPrintData> PrintToFile(const wxString& path)
    {
        auto data = std::make_unique<wxPrintData>();
        data->SetPrintMode(wxPRINT_MODE_FILE);
        data->SetFilename(path);
        return data;
    }

    template <class P>
    P* Page(int id)
    {
        P* page = dynamic_cast<P*>(m_frame->FindWindow(id));
        for (size_t i = 0; page && i < m_book->GetPageCount(); ++i)
            if (m_book->GetPage(i) == page)
                m_book->SetSelection(i);
        return page;
    }

    // The client order's number, once proceeded.
    std::string ClientOrder() { return Value("SELECT id FROM orders WHERE contacts_id = 1"); }
    std::string PurchaseOrderId(int supplier)
    {
        return Value("SELECT id FROM orders WHERE contacts_id = " + std::to_string(supplier));
    }

    void OrderTwoBooksOnTheBooksPage();
    void ProceedTheClientOrder();
    SupplierDetailsPanel* OpenSupplierEditor(int supplier);
    void SendByMail();
    void SendAsCsvFile();
    void CheckIn(int supplier, const char* isbn, const char* price);
    void SellAtTheTill();
    wxFrame* OpenClientEditor();
    wxFrame* OpenBookEditor(const char* isbn);
    static void ExpectHistory(wxFrame* editor, int command, const char* title, int rows, const char* quantity,
                              const char* total);

    shelltest::TempConfig m_config;
    MainFrame* m_frame = nullptr;
    wxTreebook* m_book = nullptr;
    std::string m_smtpFolder;
    std::string m_supplierMail;
    wxString m_outFolder;
};

void EndToEndTest::OrderTwoBooksOnTheBooksPage()
{
    BooksPanel* page = Page<BooksPanel>(20006);
    ASSERT_NE(page, nullptr);
    dynamic_cast<wxTextCtrl*>(page->FindWindow(BooksIds::Title))->SetValue("T");
    Click(page, BooksIds::Search);
    BooksListCtrl* books = page->GetList();
    ASSERT_EQ(books->GetItemCount(), 2) << "the titles with a T";
    SelectAll(books);
    // "Add to client order" acts on the list that has the keyboard focus.
    books->SetFocus();
    PumpUntil([&] { return wxWindow::FindFocus() == books; }, 2000);
    ASSERT_EQ(wxWindow::FindFocus(), books);
    m_frame->ProcessCommand(ID_MF_ADD_TO_CLIENT_ORDER);
    ASSERT_NE(GB::s_clientOrder, nullptr);
    EXPECT_EQ(GB::s_clientOrder->lines.GetCount(), 2u);
}

void EndToEndTest::ProceedTheClientOrder()
{
    wxTEST_DIALOG(m_frame->ProcessCommand(ID_MF_CLIENT_ORDER),
                  ExpectRun<OrdersDlg>([](OrdersDlg* dlg) {
                      dlg->TransferDataToWindow();
                      EXPECT_EQ(dlg->GetTxLines()->GetLabel(), "2");
                      EXPECT_EQ(dlg->GetTxTot()->GetLabel(), "32.50");
                      Click(dlg, 10149);
                      EXPECT_EQ(Text(dlg->GetTxClient()->GetLabel()), "Ann Lee (n° 0001)");
                      ValuesComboBox* treatment = dlg->GetCbTreatment();
                      treatment->SetSelection(treatment->GetItem(1));
                      dlg->GetTcOdref()->SetValue("window display");
                      Click(dlg, 10150);
                      return dlg->GetReturnCode();
                  }),
                  ChooseClient(1));
    EXPECT_EQ(GB::s_clientOrder, nullptr) << "a proceeded draft is dropped";
    EXPECT_TRUE(Logged("Order proceed successfully"));
    const std::string co = ClientOrder();
    ASSERT_FALSE(co.empty());
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', orderStatus, ordertreatments_id, clientOrderRef, date = CURDATE())"
                    " FROM orders WHERE id = " + co),
              "0|1|window display|1");
    // Two pending lines, each on its book's supplier.
    EXPECT_EQ(zavtest::QueryRows("SELECT CONCAT_WS('|', co_id, po_id, contacts_id, books_ISBN, quantity)"
                                 " FROM orderdetails ORDER BY contacts_id"),
              (std::vector<std::string>{co + "|0|2|" + kTwoHands + "|1", co + "|0|3|" + kPoliceman + "|1"}));
}

SupplierDetailsPanel* EndToEndTest::OpenSupplierEditor(int supplier)
{
    SuppliersPanel* page = Page<SuppliersPanel>(20005);
    if (!page)
        return nullptr;
    Click(page, ContactsIds::SupplierSearch);
    SuppliersListCtrl* list = page->GetList();
    for (size_t i = 0; i < list->GetRows().GetCount(); ++i)
    {
        const ContactRow& row = list->GetRows()[i];
        if (row.id != supplier)
            continue;
        EXPECT_TRUE(row.flags & 2) << "supplier " << supplier << " is flagged for lines to send";
        list->OpenRow(static_cast<int>(i));
    }
    auto* frame = dynamic_cast<SupplierDetailsFrame*>(wxWindow::FindWindowById(ContactsIds::SupplierEditorWindow));
    if (!frame)
        return nullptr;
    SupplierDetailsPanel* panel = frame->GetPanel();
    EXPECT_EQ(panel->GetLcPenditems()->GetItemCount(), 1) << "supplier " << supplier;
    SelectAll(panel->GetLcPenditems());
    return panel;
}

void EndToEndTest::SendByMail()
{
    SupplierDetailsPanel* panel = OpenSupplierEditor(2);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetCbOrderMeth()->GetSelection(), 1) << "the supplier's own order method: e-mail";
    Click(panel, ContactsIds::SSendOrder);
    const std::string po = PurchaseOrderId(2);
    ASSERT_FALSE(po.empty());
    const std::string line = std::string(kTwoHands) + "; Two Hands; 1; 0001-" +
                             Text(wxString::Format("%04d", atoi(ClientOrder().c_str())));
    EXPECT_EQ(FileBytes(ZAVApp::ResourcesDir() + "order.log"), line + "\n");

    MailFrame* composer = TopLevel<MailFrame>();
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(Text(composer->GetTcToMail()->GetValue()), m_supplierMail);
    bool sent = false;
    wxTEST_DIALOG(Click(composer, wxID_OK), ExpectRun<MailSendDlg>([&](MailSendDlg* sending) {
                      EXPECT_TRUE(PumpUntil([&] { return !sending->GetBatches().IsRunning(); }, 30000));
                      sent = sending->IsSent();
                      return wxID_OK;
                  }));
    ASSERT_TRUE(sent) << CapturingLog::Get().Dump();

    // What the SMTP server received for this supplier.
    wxArrayString envelopes;
    wxDir::GetAllFiles(m_smtpFolder, &envelopes, "*.env", wxDIR_FILES);
    std::string received;
    for (const wxString& path : envelopes)
        if (FileBytes(path).find(m_supplierMail) != std::string::npos)
            received = FileBytes(path.BeforeLast('.') + ".eml");
    EXPECT_NE(received.find("Subject: Purchase order"), std::string::npos) << received;
    EXPECT_NE(received.find("Please send us:\r\n" + line + "\r\n"), std::string::npos) << received;
    EXPECT_NE(received.find("charset=iso-8859-1"), std::string::npos) << received;

    wxWindow::FindWindowById(ContactsIds::SupplierEditorWindow)->Destroy();
    wxTheApp->ProcessIdle();
}

void EndToEndTest::SendAsCsvFile()
{
    SupplierDetailsPanel* panel = OpenSupplierEditor(3);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetCbOrderMeth()->GetSelection(), 2) << "the supplier's own order method: CSV file";
    const wxString csv = m_outFolder + "/order.csv";
    wxTEST_DIALOG(Click(panel, ContactsIds::SSendOrder), wxExpectModal<wxFileDialog>(csv));
    const std::string po = PurchaseOrderId(3);
    ASSERT_FALSE(po.empty());
    const std::string expected = std::string(kPoliceman) + "; The Third Policeman; 1; 0001-" +
                                 Text(wxString::Format("%04d", atoi(ClientOrder().c_str()))) + "\n";
    EXPECT_EQ(FileBytes(csv), expected);
    EXPECT_EQ(FileBytes(ZAVApp::ResourcesDir() + "order.log"), expected);
    EXPECT_EQ(panel->GetLcPenditems()->GetItemCount(), 0) << "nothing left to send";
    // The suppliers page behind the editor shows it too, without a new search.
    auto* suppliers = dynamic_cast<SuppliersPanel*>(m_frame->FindWindow(20005));
    ASSERT_NE(suppliers, nullptr);
    for (const auto& row : suppliers->GetList()->GetRows())
        EXPECT_FALSE(row->id == 3 && (row->flags & 2)) << "supplier 3 still flagged for lines to send";
    wxWindow::FindWindowById(ContactsIds::SupplierEditorWindow)->Destroy();
    wxTheApp->ProcessIdle();
}

// A new delivery of the supplier, saved when the first book is added, whose one book is checked
// in against the purchase order and held for the client with a collection label.
void EndToEndTest::CheckIn(int supplier, const char* isbn, const char* price)
{
    wxRemoveFile(m_outFolder + "/labels.ps");
    auto wizardSteps = [&](wxWizard* wizard) -> int {
        CheckIn1Page* first = Shown<CheckIn1Page>(wizard);
        EXPECT_TRUE(first);
        if (!first)
            return wxID_CANCEL;
        first->GetTcIsbn()->SetValue(isbn);
        Press(wizard, wxID_FORWARD);
        CheckIn2Page* book = Shown<CheckIn2Page>(wizard);
        EXPECT_TRUE(book);
        if (!book)
            return wxID_CANCEL;
        book->GetTcPrice()->SetValue(price);
        Press(wizard, wxID_FORWARD);
        CheckIn4Page* purchase = Shown<CheckIn4Page>(wizard);
        EXPECT_TRUE(purchase);
        if (!purchase)
            return wxID_CANCEL;
        EXPECT_EQ(purchase->GetRowCount(), 1u);
        purchase->GetRow(0)->GetTcQty()->SetValue("1");
        Press(wizard, wxID_FORWARD);
        CheckIn4Page* lines = Shown<CheckIn4Page>(wizard);
        EXPECT_TRUE(lines && lines != purchase);
        if (!lines)
            return wxID_CANCEL;
        EXPECT_EQ(lines->GetRowCount(), 1u);
        EXPECT_EQ(lines->GetRow(0)->GetTcQty()->GetValue(), "1");
        Press(wizard, wxID_FORWARD);
        CheckIn5Page* label = Shown<CheckIn5Page>(wizard);
        EXPECT_TRUE(label);
        if (!label)
            return wxID_CANCEL;
        EXPECT_EQ(label->GetTxClient()->GetLabel(), "Ann Lee");
        EXPECT_EQ(label->GetTxTreatment()->GetLabel(), "Call client");
        EXPECT_EQ(label->LabelKind(), 1) << "a client-collect label";
        Press(wizard, wxID_FORWARD);
        return wizard->GetCurrentPage() == nullptr ? wxID_OK : wxID_CANCEL;
    };
    auto deliverySteps = [&](DeliveriesDlg* dlg) -> int {
        ValuesComboBox* suppliers = dlg->GetCbSupplier();
        suppliers->SetSelection(suppliers->GetItem(supplier));
        dlg->GetTcInvoice()->SetValue(wxString::Format("INV-%d", supplier));
        dlg->GetTcDlvlines()->SetValue("1");
        dlg->GetTcDlvqty()->SetValue("1");
        Click(dlg, ID_DLV_ADD_BOOK);
        EXPECT_NE(dlg->GetDeliveryId(), 0);
        EXPECT_EQ(dlg->GetTxCiQty()->GetLabel(), "1");
        return wxID_CANCEL;
    };
    wxTEST_DIALOG(m_frame->ProcessCommand(ID_MF_NEW_DELIVERY), ExpectRun<DeliveriesDlg>(deliverySteps),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("save the new delivery first"),
                  ExpectRun<wxWizard>(wizardSteps),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("Check-In wizard proceed successfully"));

    EXPECT_EQ(zavtest::QueryRows("SELECT CONCAT_WS('|', contacts_id, books_ISBN, quantity, ROUND(price, 2)) FROM reserves"
                                 " WHERE books_ISBN = '" + std::string(isbn) + "'"),
              (std::vector<std::string>{std::string("1|") + isbn + "|1|" + price}));
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', orderStatus, (SELECT deliveredQuantity FROM orderdetails WHERE po_id = orders.id))"
                    " FROM orders WHERE contacts_id = " + std::to_string(supplier)),
              "1|1")
        << "the purchase order is delivered";
    // The label, printed to its file, names the client.
    const std::string labels = FileBytes(m_outFolder + "/labels.ps");
    EXPECT_NE(labels.find("%!PS"), std::string::npos) << "label printed";
    EXPECT_NE(labels.find("Ann Lee"), std::string::npos) << "the client's name on the label";
}

void EndToEndTest::SellAtTheTill()
{
    bool steps = false;
    wxTimer act;
    act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        TransactionsDlg* till = TopLevel<TransactionsDlg>();
        if (!till)
            return;
        steps = true;
        wxTEST_DIALOG(Click(till, ID_TILL_BT_CLIENT), ChooseClient(1));
        EXPECT_EQ(till->GetTcClient()->GetValue(), "Ann Lee");
        EXPECT_EQ(till->GetTcStreet1()->GetValue(), "Rue Haute 4");
        wxTEST_DIALOG(Click(till, ID_TILL_BT_RESERVE), ExpectRun<OrderItemsSelectDlg>([](OrderItemsSelectDlg* picker) {
                          OrderItemsListCtrl* held = picker->GetLcItems();
                          EXPECT_EQ(held->GetItemCount(), 2) << "the two books held for the client";
                          SelectAll(held);
                          Activate(held, 0);
                          return wxID_CANCEL;
                      }));
        wxTEST_DIALOG(Click(till, ID_TILL_BT_ADDBOOK), ExpectRun<BookIsbnEntryDlg>([](BookIsbnEntryDlg* entry) {
                          entry->GetTcIsbn()->SetValue(kBlueSea);
                          Click(entry, wxID_OK);
                          // Outside a real modal run the dialog only hides itself on OK.
                          return entry->GetIsbn() == kBlueSea ? wxID_OK : wxID_CANCEL;
                      }),
                      ExpectRun<TransactionBooksDlg>([](TransactionBooksDlg* row) {
                          // What showing the dialog does first: the row's values into the fields.
                          row->InitDialog();
                          auto* price = dynamic_cast<wxTextCtrl*>(row->FindWindow(ID_BOOK_PRICE));
                          EXPECT_EQ(price ? price->GetValue() : "", "8.40") << "the catalogue price";
                          row->TransferDataFromWindow();
                          return wxID_OK;
                      }));
        EXPECT_EQ(till->GetTxSubtot1()->GetLabel(), "40.90");
        till->GetTcCash()->SetValue("50");
        EXPECT_EQ(till->GetTxBalance()->GetLabel(), "9.10");
        Click(till, ID_TILL_BT_TILL);
    });
    act.StartOnce(50);
    // A till that failed to end itself ends here, so that a fault fails the test instead of hanging it.
    wxTimer rescue;
    rescue.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        if (TransactionsDlg* till = TopLevel<TransactionsDlg>())
            if (till->IsModal())
                till->EndModal(wxID_ABORT);
    });
    rescue.StartOnce(20000);
    m_frame->ProcessCommand(ID_MF_TRANSACTION);
    EXPECT_TRUE(steps) << "the till opened";
    EXPECT_TRUE(Logged("Transaction proceed successfully")) << CapturingLog::Get().Dump();
    EXPECT_EQ(GB::s_transaction, nullptr);
    ASSERT_NE(GB::s_lastTransaction, nullptr) << "the completed sale can be reprinted";
    EXPECT_EQ(GB::s_lastTransaction->cartRows.GetCount(), 3u);
    EXPECT_NE(FileBytes(m_outFolder + "/receipt.ps").find("40.90"), std::string::npos) << "receipt printed";
}
wxFrame* EndToEndTest::OpenClientEditor()
{
    ClientsPanel* page = Page<ClientsPanel>(20004);
    if (!page)
        return nullptr;
    dynamic_cast<wxTextCtrl*>(page->FindWindow(ContactsIds::ClientLastName))->SetValue("Lee");
    Click(page, ContactsIds::ClientSearch);
    EXPECT_EQ(page->GetList()->GetItemCount(), 1);
    page->GetList()->OpenRow(0);
    return dynamic_cast<wxFrame*>(wxWindow::FindWindowById(ContactsIds::ClientEditorWindow));
}

wxFrame* EndToEndTest::OpenBookEditor(const char* isbn)
{
    BooksPanel* page = Page<BooksPanel>(20006);
    if (!page)
        return nullptr;
    // The book is searched by its ISBN, as the staff find it.
    auto* field = dynamic_cast<wxTextCtrl*>(page->FindWindow(BooksIds::Isbn));
    if (!field)
        return nullptr;
    field->SetValue(isbn);
    Click(page, BooksIds::Search);
    BooksListCtrl* books = page->GetList();
    for (size_t i = 0; i < books->GetRows().GetCount(); ++i)
        if (books->GetRows()[i].isbn == isbn)
            Activate(books, static_cast<long>(i));
    return dynamic_cast<wxFrame*>(wxWindow::FindWindowById(BooksIds::BooksEditorWindow));
}

void EndToEndTest::ExpectHistory(wxFrame* editor, int command, const char* title, int rows, const char* quantity,
                                 const char* total)
{
    bool shown = false;
    wxTEST_DIALOG(editor->ProcessCommand(command), ExpectRun<DisplayListDlg>([&](DisplayListDlg* dlg) {
                      shown = true;
                      EXPECT_EQ(Text(dlg->GetTitle()), title);
                      auto* list = dynamic_cast<wxListCtrl*>(dlg->FindWindow(ResearchIds::LcHistory));
                      EXPECT_EQ(list ? list->GetItemCount() : -1, rows) << title;
                      EXPECT_EQ(Text(dlg->GetTxQtyValDdlg()->GetLabel()), quantity) << title;
                      EXPECT_EQ(Text(dlg->GetTxTotValDdlg()->GetLabel()), total) << title;
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(shown) << title;
}
} // namespace

TEST_F(EndToEndTest, AClientOrderGoesFromTheCatalogueThroughSuppliersAndCheckInToTheTill)
{
    ASSERT_NO_FATAL_FAILURE(OrderTwoBooksOnTheBooksPage());
    ASSERT_NO_FATAL_FAILURE(ProceedTheClientOrder());
    ASSERT_NO_FATAL_FAILURE(SendByMail());
    ASSERT_NO_FATAL_FAILURE(SendAsCsvFile());
    EXPECT_EQ(zavtest::QueryRows("SELECT CONCAT_WS('|', contacts_id, po_id <> 0, deliveredQuantity) FROM orderdetails"
                                 " ORDER BY contacts_id"),
              (std::vector<std::string>{"2|1|0", "3|1|0"}))
        << "both lines went out on their supplier's purchase order";
    ASSERT_NO_FATAL_FAILURE(CheckIn(2, kTwoHands, "12.50"));
    EXPECT_EQ(Value("SELECT orderStatus FROM orders WHERE id = " + ClientOrder()), "0") << "one book still to come";
    // The client's editor, open meanwhile, shows the book held now and no line left to come.
    auto* clientEditor = dynamic_cast<ClientDetailsFrame*>(OpenClientEditor());
    ASSERT_NE(clientEditor, nullptr);
    EXPECT_EQ(clientEditor->GetPanel()->GetLcOrderItems()->GetItemCount(), 1);
    EXPECT_EQ(clientEditor->GetPanel()->GetLcReserves()->GetItemCount(), 1);
    ASSERT_NO_FATAL_FAILURE(CheckIn(3, kPoliceman, "20.00"));
    EXPECT_EQ(clientEditor->GetPanel()->GetLcOrderItems()->GetItemCount(), 0);
    EXPECT_EQ(clientEditor->GetPanel()->GetLcReserves()->GetItemCount(), 2);
    clientEditor->Destroy();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(Value("SELECT orderStatus FROM orders WHERE id = " + ClientOrder()), "1");
    EXPECT_EQ(Value("SELECT hasOrderPending FROM contacts WHERE id = 1"), "0");
    ASSERT_NO_FATAL_FAILURE(SellAtTheTill());

    // The day: 32.50 at 2.5 % (the held books) and 8.40 at 7.7 % (from stock), paid in cash
    // with 9.10 given back.
    const std::string today = Text(wxDateTime::Today().Format("%Y-%m-%d"));
    EXPECT_EQ(zavtest::QueryRows("SELECT CONCAT_WS('|', date, paymentType, ROUND(total, 2)) FROM daysales"),
              (std::vector<std::string>{today + "|1|40.90"}));
    EXPECT_EQ(zavtest::QueryRows("SELECT CONCAT_WS('|', date, ROUND(vatrate, 2), ROUND(total, 2)) FROM dayvats"
                                 " ORDER BY vatrate"),
              (std::vector<std::string>{today + "|2.50|32.50", today + "|7.70|8.40"}));
    bool salesShown = false;
    wxTEST_DIALOG(m_frame->ProcessCommand(ID_MF_SALES), ExpectRun<SalesDlg>([&](SalesDlg* sales) {
                      salesShown = true;
                      sales->LoadValues(wxDateTime::Today());
                      EXPECT_EQ(sales->GetTxCash()->GetLabel(), "40.90");
                      EXPECT_EQ(sales->GetTxTotal()->GetLabel(), "40.90");
                      EXPECT_EQ(sales->GetLbVat()->GetCount(), 2u);
                      if (sales->GetLbVat()->GetCount() == 2)
                      {
                          EXPECT_EQ(sales->GetLbVat()->GetString(0), "32.50 Frs at 2.50% (0.79 Frs)");
                          EXPECT_EQ(sales->GetLbVat()->GetString(1), "8.40 Frs at 7.70% (0.60 Frs)");
                      }
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(salesShown);

    // Held books are sold and gone; only the stock book's stock moved.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM reserves"), "0");
    EXPECT_EQ(zavtest::QueryRows("SELECT CONCAT_WS('|', ISBN, quantity) FROM books ORDER BY ISBN"),
              (std::vector<std::string>{std::string(kTwoHands) + "|0", std::string(kBlueSea) + "|2",
                                        std::string(kPoliceman) + "|0"}));
    EXPECT_EQ(zavtest::QueryRows("SELECT CONCAT_WS('|', contacts_id, books_ISBN, quantity, ROUND(totalPrice, 2),"
                                 " date = CURDATE()) FROM sales ORDER BY books_ISBN"),
              (std::vector<std::string>{std::string("1|") + kTwoHands + "|1|12.50|1",
                                        std::string("1|") + kBlueSea + "|1|8.40|1",
                                        std::string("1|") + kPoliceman + "|1|20.00|1"}));
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(orderStatus) FROM orders"), "1,1,1") << "every order delivered";

    // The histories as the staff consult them, from the menus of the client's and the book's editors.
    wxFrame* client = OpenClientEditor();
    ASSERT_NE(client, nullptr);
    ExpectHistory(client, ContactsIds::MenuClientSales, "Sales history of client n° 0001", 3, "3", "40.90");
    ExpectHistory(client, ContactsIds::MenuClientOrders, "Orders history of client n° 0001", 2, "2", "32.50");
    // A research saved shows at once on the researches page and in the client's editor.
    ResearchesPanel* researches = Page<ResearchesPanel>(20008);
    ASSERT_NE(researches, nullptr);
    EXPECT_EQ(researches->GetLcResearches()->GetItemCount(), 0);
    ResearchFrame* research = ResearchCommands::OpenClientResearch(1);
    research->GetTcNickname()->SetValue("Blue Sea, the sequel");
    wxTEST_DIALOG(research->SaveAndClose(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes?"));
    EXPECT_EQ(researches->GetLcResearches()->GetItemCount(), 1);
    EXPECT_EQ(dynamic_cast<ClientDetailsFrame*>(client)->GetPanel()->GetLcResearches()->GetItemCount(), 1);
    wxFrame* book = OpenBookEditor(kTwoHands);
    ASSERT_NE(book, nullptr);
    ExpectHistory(book, BooksIds::MenuSalesHistory, "Sales history of book 2070360024", 1, "1", "12.50");
    ExpectHistory(book, BooksIds::MenuDeliveriesHistory, "Deliveries history of book 2070360024", 1, "1", "-");
    book->Destroy();
    wxTheApp->ProcessIdle();
    ASSERT_EQ(wxWindow::FindWindowById(BooksIds::BooksEditorWindow), nullptr);
    wxFrame* longIsbn = OpenBookEditor(kPoliceman);
    ASSERT_NE(longIsbn, nullptr);
    EXPECT_EQ(Text(longIsbn->GetTitle()), std::string("Book ") + kPoliceman);
    ExpectHistory(longIsbn, BooksIds::MenuSalesHistory, "Sales history of book 9791032305690", 1, "1", "20.00");
    ExpectHistory(longIsbn, BooksIds::MenuDeliveriesHistory, "Deliveries history of book 9791032305690", 1, "1",
                  "-");
    EXPECT_FALSE(Logged("Error executing SQL Query")) << CapturingLog::Get().Dump();
}
