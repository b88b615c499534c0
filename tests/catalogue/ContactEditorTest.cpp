#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ClientRecord.h"
#include "catalogue/ContactsIds.h"
#include "common/BookIsbnEntryDlg.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "catalogue/SupplierRecord.h"
#include "mail/MailTemplateSelectDlg.h"
#include "mail/MailTemplatesListBox.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrdersDlg.h"
#include "orders/OrdersListCtrl.h"
#include "orders/ResearchFrame.h"
#include "orders/ResearchesListCtrl.h"
#include "tests/catalogue/ContactsFixture.h"
#include "tests/catalogue/EditorExpectations.h"
#include "tests/support/ExpectRun.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace
{
const char* const kCard = "4111111111111111";

// A contact that is client and supplier, with a default address and phone, an open order and
// a deposit, and every column of both roles filled.
const char* const kBothRoles =
    "INSERT INTO contacts (id, isClient, isSupplier, contactType, lastName, firstName, title,"
    " preferredLanguage, companyName, contactName, email, note, deposit, usualDiscount, accountNumber,"
    " orderMethod, website, paymentmethods_id, hasOrderPending, default_addresses_id, default_phones_id,"
    " noPublicity) VALUES (50, 1, 1, 0, 'Dupont', 'Jean', 'Mr', 'French', 'Dupont Books', 'Jean',"
    " 'jean@x.ch', 'both', 30, 5, 'AC-50', 2, 'www.dupont.ch', 3, 1, 7, 8, 1)";

ClientDetailsPanel* OpenClient(int id, int type = 0)
{
    ClientDetailsFrame* frame = new ClientDetailsFrame(nullptr, ContactsIds::ClientEditorWindow, "client");
    frame->GetPanel()->SetType(type);
    if (id != 0)
        frame->GetPanel()->LoadValues(id);
    return frame->GetPanel();
}

SupplierDetailsPanel* OpenSupplier(int id)
{
    SupplierDetailsFrame* frame = new SupplierDetailsFrame(nullptr, ContactsIds::SupplierEditorWindow, "supplier");
    if (id != 0)
        frame->GetPanel()->LoadValues(id);
    return frame->GetPanel();
}

// Types into a field as the user does: the change event follows.
void Type(wxTextCtrl* field, const wxString& text)
{
    field->SetValue(text);
}
} // namespace

using ClientEditorTest = ContactsFixture;

TEST_F(ClientEditorTest, CardNumbersAreStoredEncipheredAndShownMasked)
{
    ClientDetailsPanel* panel = OpenClient(0);
    Type(panel->GetTcLastname(), "Rossi");
    Type(panel->GetTcCc(), kCard);
    Type(panel->GetTcExpmonth(), "05");
    Type(panel->GetTcExpyear(), "27");
    ASSERT_TRUE(panel->SaveValues());
    const std::string id = std::to_string(panel->GetContactId());
    const std::string stored = Value("SELECT cc FROM contacts WHERE id = " + id);
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("1111"), std::string::npos) << "never stored in the clear";
    EXPECT_FALSE(Value("SELECT cc_iv FROM contacts WHERE id = " + id).empty());
    EXPECT_EQ(Value("SELECT ccExpiration FROM contacts WHERE id = " + id), "2027-05-01");
    EXPECT_EQ(Value("SELECT axExpiration FROM contacts WHERE id = " + id), "0000-00-00") << "never set";
    EXPECT_FALSE(CapturingLog::Get().Contains(kCard)) << "never logged";
    panel->GetParent()->Destroy();

    panel = OpenClient(std::stoi(id));
    EXPECT_EQ(panel->GetTcCc()->GetValue(), "************1111");
    EXPECT_FALSE(panel->GetTcCc()->IsEditable()) << "a mask is no number to edit";
    EXPECT_EQ(panel->GetTcAx()->GetValue(), "");
    EXPECT_EQ(panel->GetTcExpmonth()->GetValue(), "05");
    EXPECT_EQ(panel->GetTcAxexpmonth()->GetValue() + panel->GetTcAxexpyear()->GetValue(), "")
        << "an expiry never set reads back empty";
    Click(panel, ContactsIds::ShowCards);
    EXPECT_EQ(panel->GetTcCc()->GetValue(), kCard);
    EXPECT_TRUE(panel->GetTcCc()->IsEditable());

    // Saving without touching the card keeps the stored cipher text as it was.
    Type(panel->GetTcNote(), "regular");
    ASSERT_TRUE(panel->SaveValues());
    EXPECT_EQ(Value("SELECT cc FROM contacts WHERE id = " + id), stored);

    // Emptying the field empties both columns.
    Type(panel->GetTcCc(), "");
    ASSERT_TRUE(panel->SaveValues());
    EXPECT_EQ(Value("SELECT CONCAT(cc, '|', cc_iv) FROM contacts WHERE id = " + id), "|");
}

TEST_F(ClientEditorTest, RefusedSavesWriteNothingAndKeepTheEditorOpen)
{
    Sql("INSERT INTO contacts (id, isClient, lastName, deposit, usualDiscount, ccExpiration)"
        " VALUES (1, 1, 'Rossi', 20, 5, '2027-05-01')");
    const std::string stored = "SELECT CONCAT_WS('|', lastName, deposit, usualDiscount, ccExpiration)"
                               " FROM contacts WHERE id = 1";
    const std::string unchanged = Value(stored);
    ClientDetailsPanel* panel = OpenClient(1);
    Type(panel->GetTcLastname(), "Bianchi");
    // Each field typed wrong in turn, the others right; the refusal names the field.
    struct Case
    {
        wxTextCtrl* field;
        wxString typed;
        const char* said;
    };
    const Case cases[] = {
        {panel->GetTcDeposit(), "abc", "Deposit: not a number"},
        {panel->GetTcDeposit(), "24,50x", "Deposit: not a number"},
        {panel->GetTcDeposit(), "-5", "Deposit: must not be negative"},
        {panel->GetTcDiscount(), "1o", "Usual discount: not a number"},
        {panel->GetTcDiscount(), "10%", "Usual discount: not a number"},
        {panel->GetTcDiscount(), "101", "Usual discount: must be between 0 and 100"},
        {panel->GetTcExpmonth(), "13", "Credit card expiry date: month must be between 1 and 12"},
        {panel->GetTcExpmonth(), "x", "Credit card expiry date: month not a number"},
        {panel->GetTcExpmonth(), "", "Credit card expiry date: type both the month and the year, or neither"},
    };
    for (const Case& c : cases)
    {
        Type(panel->GetTcLastname(), "Bianchi");
        Type(panel->GetTcDeposit(), "24,50");
        Type(panel->GetTcDiscount(), "10");
        Type(panel->GetTcExpmonth(), "06");
        Type(panel->GetTcNote(), "");
        c.field->ChangeValue(c.typed);
        CapturingLog::Get().Clear();
        EXPECT_FALSE(panel->SaveValues()) << c.said;
        EXPECT_TRUE(Logged(c.said)) << CapturingLog::Get().Dump();
        EXPECT_EQ(wxWindow::FindFocus(), c.field) << c.said;
        EXPECT_EQ(c.field->GetValue(), c.typed) << "what was typed stays";
        EXPECT_EQ(Value(stored), unchanged) << c.said;
    }
    // Typed right, with a comma as the decimal mark, everything is kept as typed.
    Type(panel->GetTcLastname(), "Bianchi");
    Type(panel->GetTcNote(), "");
    Type(panel->GetTcDeposit(), " 24,50 ");
    Type(panel->GetTcDiscount(), "10");
    Type(panel->GetTcExpmonth(), "06");
    ASSERT_TRUE(panel->SaveValues()) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value(stored), "Bianchi|24.50|10|2027-06-01");
    Sql("UPDATE contacts SET lastName = 'Rossi', deposit = 20, usualDiscount = 5,"
        " ccExpiration = '2027-05-01' WHERE id = 1");
    Type(panel->GetTcLastname(), "Bianchi");
    Type(panel->GetTcExpmonth(), "13");

    wxWindow* frame = panel->GetParent();
    wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(wxWindow::FindWindowById(ContactsIds::ClientEditorWindow), frame);
    EXPECT_EQ(panel->GetTcLastname()->GetValue(), "Bianchi") << "what was typed stays";

    // Without a card key a typed number cannot be enciphered: nothing is written.
    Type(panel->GetTcExpmonth(), "05");
    GB::s_key1.clear();
    Type(panel->GetTcCc(), kCard);
    EXPECT_FALSE(panel->SaveValues());
    EXPECT_EQ(Value("SELECT CONCAT(lastName, '|', cc) FROM contacts WHERE id = 1"), "Rossi|");

    // A client deleted meanwhile is not written back.
    GB::s_key1 = "0123456789abcdef0123456789abcdef";
    Sql("DELETE FROM contacts WHERE id = 1");
    CapturingLog::Get().Clear();
    EXPECT_FALSE(panel->SaveValues());
    EXPECT_TRUE(Logged("Client n\xc2\xb0 0001 was deleted at another station: your changes were not saved"))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM contacts"), "0");
}

TEST_F(ClientEditorTest, AContactOfBothRolesKeepsTheOtherRoleAndTheTillsDeposit)
{
    Sql(kBothRoles);
    ClientDetailsPanel* client = OpenClient(50);
    EXPECT_EQ(client->GetTcDeposit()->GetValue(), "30.00");
    Type(client->GetTcLastname(), "Durand");
    Sql("UPDATE contacts SET deposit = 12.5, hasOrderPending = 0 WHERE id = 50"); // the till, meanwhile
    ASSERT_TRUE(client->SaveValues());
    const std::string supplierColumns =
        "SELECT CONCAT_WS('|', isSupplier, accountNumber, orderMethod, website, paymentmethods_id,"
        " default_addresses_id, default_phones_id, hasOrderPending, deposit) FROM contacts WHERE id = 50";
    EXPECT_EQ(Value(supplierColumns), "1|AC-50|2|www.dupont.ch|3|7|8|0|12.50");
    EXPECT_EQ(Value("SELECT lastName FROM contacts WHERE id = 50"), "Durand");

    // Edited from the 30.00 shown to 40: the till's draw to 12.50 stays, the 10 added go on top.
    Type(client->GetTcDeposit(), "40");
    bool saved = false;
    wxTEST_DIALOG(saved = client->SaveValues(), wxExpectModal<wxMessageDialog>(wxOK));
    ASSERT_TRUE(saved);
    EXPECT_EQ(Value("SELECT deposit FROM contacts WHERE id = 50"), "22.50") << "an edited deposit is written";
    EXPECT_EQ(client->GetTcDeposit()->GetValue(), "22.50");
    client->GetParent()->Destroy();

    SupplierDetailsPanel* supplier = OpenSupplier(50);
    EXPECT_EQ(supplier->GetTcAccount()->GetValue(), "AC-50");
    Type(supplier->GetTcAccount(), "AC-51");
    ASSERT_TRUE(supplier->SaveValues());
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', isClient, lastName, firstName, title, preferredLanguage, deposit,"
                    " noPublicity, default_addresses_id, default_phones_id, accountNumber) FROM contacts WHERE id = 50"),
              "1|Durand|Jean|Mr|French|22.50|1|7|8|AC-51");
}

// The deposit is saved as the change typed, on top of what a till did meanwhile, and never
// below zero; when a till changed it, the user reads what it is now and the field shows it.
TEST_F(ClientEditorTest, AnEditedDepositKeepsWhatATillDidAndNeverGoesBelowZero)
{
    const struct
    {
        const char* what;
        const char* tillDraws; // from the 100.00 the editor loaded
        const char* typed;
        bool saved;
        const char* stored;
        const char* told; // none when empty
    } cases[] = {
        {"no till meanwhile", "0", "50", true, "50.00", ""},
        {"a till drew, enough is left", "30", "50", true, "20.00",
         "A till changed the deposit meanwhile: it was 100.00 when the client was opened.\n"
         "The change typed (-50.00) was made to the deposit as the till left it: it is 20.00 now."},
        {"a till drew, the change leaves nothing", "50", "50", true, "0.00",
         "A till changed the deposit meanwhile: it was 100.00 when the client was opened.\n"
         "The change typed (-50.00) was made to the deposit as the till left it: it is 0.00 now."},
        {"a till drew, the change would go below zero", "90", "50", false, "10.00",
         "A till changed the deposit meanwhile: it was 100.00 when the client was opened, it is 10.00 now.\n"
         "Lowered by 50.00 it would go below zero: nothing was saved."},
        {"a till took a payment", "-20", "150", true, "170.00",
         "A till changed the deposit meanwhile: it was 100.00 when the client was opened.\n"
         "The change typed (+50.00) was made to the deposit as the till left it: it is 170.00 now."},
    };
    for (const auto& c : cases)
    {
        Sql("DELETE FROM contacts; INSERT INTO contacts (id, isClient, lastName, deposit) VALUES (1, 1, 'Rossi', 100)");
        ClientDetailsPanel* panel = OpenClient(1);
        Type(panel->GetTcLastname(), "Bianchi");
        Type(panel->GetTcDeposit(), c.typed);
        Sql(std::string("UPDATE contacts SET deposit = deposit - ") + c.tillDraws + " WHERE id = 1");
        wxString told;
        ExpectRun<wxMessageDialog> note([&](wxMessageDialog* box) {
            told = box->GetMessage();
            return wxID_OK;
        });
        {
            wxTestingModalHook hook(__FILE__, __LINE__, __WXFUNCTION__);
            if (*c.told)
                hook.AddExpectation(note);
            EXPECT_EQ(panel->SaveValues(), c.saved) << c.what;
            hook.CheckUnmetExpectations();
        }
        EXPECT_EQ(told, c.told) << c.what;
        EXPECT_EQ(Value("SELECT CONCAT_WS('|', lastName, deposit) FROM contacts WHERE id = 1"),
                  std::string(c.saved ? "Bianchi|" : "Rossi|") + c.stored)
            << c.what;
        // A deposit of 0 shows as an empty field.
        EXPECT_EQ(panel->GetTcDeposit()->GetValue(), std::string(c.stored) == "0.00" ? "" : c.stored) << c.what;
        EXPECT_EQ(panel->GetTcLastname()->GetValue(), "Bianchi") << c.what;
        panel->GetParent()->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Through the window: the refused save keeps the editor open with what was typed, and
    // the next change typed is made to the deposit as it is now.
    Sql("DELETE FROM contacts; INSERT INTO contacts (id, isClient, lastName, deposit) VALUES (1, 1, 'Rossi', 100)");
    ClientDetailsPanel* panel = OpenClient(1);
    wxWindow* frame = panel->GetParent();
    Type(panel->GetTcLastname(), "Bianchi");
    Type(panel->GetTcDeposit(), "50");
    Sql("UPDATE contacts SET deposit = deposit - 90 WHERE id = 1");
    wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes?"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("the deposit is 10.00 now"));
    EXPECT_EQ(wxWindow::FindWindowById(ContactsIds::ClientEditorWindow), frame);
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(panel->GetTcDeposit()->GetValue(), "10.00");
    EXPECT_EQ(panel->GetTcLastname()->GetValue(), "Bianchi");
    Type(panel->GetTcDeposit(), "5");
    wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes?"));
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', lastName, deposit) FROM contacts WHERE id = 1"), "Bianchi|5.00");
    EXPECT_TRUE(frame->IsBeingDeleted() || wxPendingDelete.Member(frame));
}

TEST_F(ClientEditorTest, ANewContactSavedTwiceIsOneRow)
{
    ClientDetailsPanel* client = OpenClient(0, 1);
    EXPECT_FALSE(client->GetTcLastname()->IsEnabled());
    EXPECT_TRUE(client->GetTcCompanyname()->IsEnabled());
    Type(client->GetTcCompanyname(), "School of Arts");
    ASSERT_TRUE(client->SaveValues());
    const int id = client->GetContactId();
    ASSERT_NE(id, 0);
    Type(client->GetTcDiscount(), "");
    ASSERT_TRUE(client->SaveValues());
    EXPECT_EQ(client->GetContactId(), id);
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', COUNT(*), MAX(contactType), MAX(isClient), MAX(usualDiscount),"
                    " MAX(preferredLanguage)) FROM contacts"),
              "1|1|1|0|English");

    SupplierDetailsPanel* supplier = OpenSupplier(0);
    Type(supplier->GetTcCompanyname(), "Paper SA");
    supplier->GetCbOrderMeth()->SetSelection(2);
    ASSERT_TRUE(supplier->SaveValues());
    const int supplierId = supplier->GetContactId();
    Type(supplier->GetTcWebsite(), "www.paper.ch");
    ASSERT_TRUE(supplier->SaveValues());
    EXPECT_EQ(supplier->GetContactId(), supplierId);
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', COUNT(*), MAX(orderMethod), MAX(website)) FROM contacts WHERE isSupplier = 1"),
              "1|2|www.paper.ch");
}

// Stored to hold a book, a new client's editor names the stored client and, nothing changed
// since, closes without asking.
TEST_F(ClientEditorTest, ANewClientStoredOnTheWayIsNamedAndClosesWithoutAQuestion)
{
    ClientDetailsPanel* client = OpenClient(0);
    wxWindow* frame = wxGetTopLevelParent(client);
    Type(client->GetTcLastname(), "Favre");
    wxTEST_DIALOG(zavtest::Click(client, ContactsIds::AddReserve), wxExpectModal<wxMessageDialog>(wxYES),
                  wxExpectDismissableModal<BookIsbnEntryDlg>(wxID_CANCEL));
    const int id = client->GetContactId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(frame->GetLabel(), wxString::Format(wxString::FromUTF8("Client n\u00b0 %04d"), id));
    EXPECT_FALSE(client->IsModified());
    frame->Close(); // a question here would fail the test
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(Value("SELECT lastName FROM contacts"), "Favre");
}

TEST_F(ClientEditorTest, WithoutADatabaseTheEditorsSaySoAndSaveNothing)
{
    ConnectionSource::Clear();
    ClientDetailsPanel* client = OpenClient(3);
    // Opening changed nothing: what could not be saved is said by a save, not by the opening.
    EXPECT_FALSE(Logged("No database connection\nChanges won't be saved"));
    Type(client->GetTcLastname(), "Rossi");
    EXPECT_FALSE(client->SaveValues());
    SupplierDetailsPanel* supplier = OpenSupplier(0);
    Type(supplier->GetTcCompanyname(), "Paper SA");
    EXPECT_FALSE(supplier->SaveValues());
    // Its payment methods were never read: the save stops there, naming them.
    EXPECT_TRUE(Logged("The new supplier was not saved: the payment methods could not be read"));
    EXPECT_EQ(supplier->GetContactId(), 0);
}

namespace
{
int OpenResearchEditors()
{
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<ResearchFrame*>(window) && !wxPendingDelete.Member(window))
            ++count;
    return count;
}
} // namespace

TEST_F(ClientEditorTest, ClientResearchesAndHistoriesAreReachedFromTheEditor)
{
    Sql("INSERT INTO contacts (id, isClient, lastName) VALUES (60, 1, 'Rossi'), (61, 1, 'Other');"
        "INSERT INTO researches (id, contacts_id, date, nickname) VALUES"
        " (1, 60, '2010-05-01', 'first'), (2, 60, '2010-05-02', 'second'), (3, 61, '2010-05-03', 'not hers')");
    ClientDetailsPanel* client = OpenClient(60);
    wxFrame* frame = static_cast<wxFrame*>(client->GetParent());
    ResearchesListCtrl* researches = client->GetLcResearches();
    ASSERT_NE(researches, nullptr);
    EXPECT_EQ(researches->GetItemCount(), 2);

    // The list's "Delete" entry reaches the editor, which deletes after asking.
    researches->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxCommandEvent remove(wxEVT_MENU, ContactsIds::PopupDelResearch);
    wxTEST_DIALOG(researches->ProcessWindowEvent(remove), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_EQ(researches->GetItemCount(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM researches WHERE contacts_id = 60"), "1");

    Click(client, ContactsIds::AddResearch);
    EXPECT_EQ(OpenResearchEditors(), 1);

    wxTEST_DIALOG(frame->ProcessCommand(ContactsIds::MenuClientSales),
                  ExpectHistory(wxString::FromUTF8("Sales history of client n\u00b0 0060")));
    wxTEST_DIALOG(frame->ProcessCommand(ContactsIds::MenuClientOrders),
                  ExpectHistory(wxString::FromUTF8("Orders history of client n\u00b0 0060")));
}

TEST_F(ClientEditorTest, SupplierHistoriesAreReachedFromTheEditor)
{
    Sql("INSERT INTO contacts (id, isSupplier, companyName) VALUES (70, 1, 'Books Ltd')");
    SupplierDetailsPanel* supplier = OpenSupplier(70);
    wxFrame* frame = static_cast<wxFrame*>(supplier->GetParent());
    ASSERT_NE(supplier->GetLcOrders(), nullptr);
    wxTEST_DIALOG(frame->ProcessCommand(ContactsIds::MenuSupplierOrders),
                  ExpectHistory(wxString::FromUTF8("Orders history of supplier n\u00b0 0070")));
    wxTEST_DIALOG(frame->ProcessCommand(ContactsIds::MenuSupplierDeliveries),
                  ExpectHistory(wxString::FromUTF8("Deliveries history of supplier n\u00b0 0070")));
}

TEST_F(ClientEditorTest, OpenLinesAndHeldBooksAreTheClientsAndALineOpensItsWholeOrder)
{
    Sql("INSERT INTO contacts (id, isClient, lastName) VALUES (60, 1, 'Rossi');"
        "INSERT INTO books (ISBN, title, price) VALUES ('2070360024', 'Two Hands', 12.5);"
        "INSERT INTO orders (id, contacts_id, orderStatus) VALUES (42, 60, 0);"
        "INSERT INTO orderdetails (id, co_id, books_ISBN, quantity) VALUES (1, 42, '2070360024', 2);"
        "INSERT INTO reserves (id, contacts_id, orders_id, books_ISBN, quantity, price) VALUES"
        " (200, 60, 42, '2070360024', 1, 0), (201, 61, 0, '2070360024', 1, 0)");
    ClientDetailsPanel* client = OpenClient(60);
    EXPECT_EQ(client->GetLcReserves()->GetItemCount(), 1) << "the books held for this client only";
    OrderItemsListCtrl* lines = client->GetLcOrderItems();
    ASSERT_EQ(lines->GetItemCount(), 1);
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, lines->GetId());
    activate.SetEventObject(lines);
    activate.m_itemIndex = 0;
    wxTEST_DIALOG(lines->ProcessWindowEvent(activate),
                  wxExpectDismissableModal<OrdersDlg>(wxID_CANCEL).Describe("Client order 0042"));
    EXPECT_EQ(lines->GetItemCount(), 1) << "the list reloads after the order dialog";
}

TEST_F(ClientEditorTest, EnvelopeButtonsOfferTheTemplatesOfTheirKind)
{
    Sql("INSERT INTO contacts (id, isClient, isSupplier, lastName, companyName, email) VALUES"
        " (60, 1, 0, 'Rossi', '', 'rossi@x.ch'), (70, 0, 1, '', 'Books Ltd', 'orders@books.test')");
    const struct
    {
        ContactDetailsPanel* panel;
        int button;
        bool supplier;
    } cases[] = {{OpenClient(60), ContactsIds::EmailButton, false}, {OpenSupplier(70), ContactsIds::SEmailButton, true}};
    for (const auto& c : cases)
    {
        wxString second;
        wxTEST_DIALOG(Click(c.panel, c.button), ExpectRun<MailTemplateSelectDlg>([&](MailTemplateSelectDlg* chooser) {
                          if (chooser->GetLbMailTemplates()->GetCount() > 1)
                              second = chooser->GetLbMailTemplates()->GetString(1);
                          return wxID_CANCEL;
                      }));
        EXPECT_EQ(second == "[order]", c.supplier) << c.button;
    }
}
