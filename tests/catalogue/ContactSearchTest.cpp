#include "catalogue/ClientDetailsFrame.h"
#include "catalogue/ClientSelectDlg.h"
#include "catalogue/ClientsListCtrl.h"
#include "catalogue/ClientsPanel.h"
#include "catalogue/ContactSearch.h"
#include "catalogue/ContactsIds.h"
#include "catalogue/SupplierDetailsFrame.h"
#include "catalogue/SuppliersListCtrl.h"
#include "tests/catalogue/ContactsFixture.h"

#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

namespace
{
// Clients: 1 has two addresses (the default one in 1000 Lausanne) and two phones; 2 has no
// address at all; 3 has a research, an open order and a book held; 4 is a supplier only.
// Suppliers: 10 has two addresses and two phones (defaults: France, 022), a pending line and
// an open order; 11 has no address or phone; 12 has a line already sent.
const char* const kFixture =
    "INSERT INTO countries (id, name, isDefault) VALUES (1, 'Switzerland', 1), (2, 'France', 0);"
    "INSERT INTO places (id, countries_id, place, postcode) VALUES (1, 1, 'Lausanne', '1000'),"
    " (2, 1, 'Geneva', '1200'), (3, 2, 'Paris', '75001');"
    "INSERT INTO contacts (id, isClient, lastName, firstName, companyName, email, note, hasOrderPending)"
    " VALUES (1, 1, 'Martin', 'Anne', '', 'anne@x.ch', 'Call first', 0), (2, 1, 'Blanc', 'Paul', '', '', '', 0),"
    " (3, 1, 'Zorn', 'Eva', 'School of Arts', 'eva@x.ch', '', 1), (4, 0, 'Martin', 'Supplier', '', '', '', 0);"
    "INSERT INTO contacts (id, isSupplier, companyName, accountNumber, email, hasOrderPending) VALUES"
    " (10, 1, 'Books Ltd', 'AC-77', 'orders@books.test', 1), (11, 1, 'Paper SA', '', '', 0),"
    " (12, 1, 'Old Press', 'AC-12', '', 0);"
    "INSERT INTO addresses (id, places_id, contacts_id, isDefault) VALUES (1, 2, 1, 0), (2, 1, 1, 1),"
    " (3, 1, 3, 0), (10, 1, 10, 0), (11, 3, 10, 1);"
    "INSERT INTO phones (id, contacts_id, phoneNumber, isDefault) VALUES (1, 1, '021 111', 0),"
    " (2, 1, '079 222', 1), (10, 10, '021 000', 0), (11, 10, '022 999', 1);"
    "INSERT INTO researches (id, contacts_id) VALUES (1, 3);"
    "INSERT INTO reserves (id, contacts_id, books_ISBN, quantity) VALUES (1, 3, '2070360024', 1);"
    "INSERT INTO orderdetails (id, contacts_id, co_id, po_id, books_ISBN, quantity) VALUES"
    " (1, 10, 0, 0, '2070360024', 1), (2, 12, 0, 9, '2070360024', 1)";

std::vector<int> Ids(const ArrayOfContactRows& rows)
{
    std::vector<int> ids;
    for (const auto& row : rows)
        ids.push_back(row->id);
    return ids;
}

const ContactRow* Find(const ArrayOfContactRows& rows, int id)
{
    for (const auto& row : rows)
        if (row->id == id)
            return row.get();
    return nullptr;
}
} // namespace

class ContactSearchTest : public ContactsFixture
{
protected:
    void SetUp() override
    {
        ContactsFixture::SetUp();
        Sql(kFixture);
        ClientsListCtrl::m_flagsSort = 0;
        SuppliersListCtrl::m_flagsSort = 0;
    }
};

TEST_F(ContactSearchTest, ClientCriteriaMatchAnyAddressAndPhoneAndListEachClientOnce)
{
    struct Case
    {
        const char* what;
        ClientCriteria criteria;
        std::vector<int> ids;
    };
    std::vector<Case> cases;
    cases.push_back({"nothing typed: every client once, suppliers left out", {}, {1, 2, 3}});
    ClientCriteria c;
    c.postcode = "12";
    cases.push_back({"a postcode of a non-default address", c, {1}});
    c = ClientCriteria();
    c.place = "Laus";
    cases.push_back({"a place", c, {1, 3}});
    c = ClientCriteria();
    c.phone = "021";
    cases.push_back({"a phone that is not the default one", c, {1}});
    c = ClientCriteria();
    c.number = "0003";
    cases.push_back({"a number with leading zeros", c, {3}});
    c = ClientCriteria();
    c.lastName = "Mart";
    c.firstName = "An";
    cases.push_back({"two prefixes together", c, {1}});
    c = ClientCriteria();
    c.company = "x' OR '1'='1";
    cases.push_back({"a quote cannot widen the search", c, {}});

    for (const Case& test : cases)
    {
        ArrayOfContactRows rows;
        ASSERT_TRUE(ContactSearch::LoadClients(ContactSearch::ClientCondition(test.criteria), "contacts.id", &rows).IsRead())
            << test.what;
        EXPECT_EQ(Ids(rows), test.ids) << test.what;
    }
}

TEST_F(ContactSearchTest, ClientRowsShowTheDefaultPostcodeAndTheirFlags)
{
    ArrayOfContactRows rows;
    ClientCriteria c;
    c.postcode = "1200"; // found through the other address...
    ASSERT_TRUE(ContactSearch::LoadClients(ContactSearch::ClientCondition(c), "", &rows).IsRead());
    ASSERT_EQ(rows.GetCount(), 1u);
    EXPECT_EQ(rows[0].Text(ContactRow::Postcode), "1000"); // ...shown with the default one

    ASSERT_TRUE(ContactSearch::LoadClients(ContactSearch::ClientCondition(ClientCriteria()), "", &rows).IsRead());
    EXPECT_EQ(Find(rows, 1)->flags, 0);
    EXPECT_EQ(Find(rows, 2)->Text(ContactRow::Postcode), "");
    EXPECT_EQ(Find(rows, 3)->Text(ContactRow::Postcode), "1000"); // no default address: one of its own
    EXPECT_EQ(Find(rows, 3)->flags, 2 | 4 | 8);
    EXPECT_EQ(Find(rows, 1)->Text(ContactRow::Note), "Call first");
}

TEST_F(ContactSearchTest, SupplierRowsShowDefaultCountryAndPhoneAndTheirFlags)
{
    ArrayOfContactRows rows;
    ASSERT_TRUE(ContactSearch::LoadSuppliers(ContactSearch::SupplierCondition(SupplierCriteria()), "contacts.id", &rows).IsRead());
    EXPECT_EQ(Ids(rows), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(rows[0].Text(ContactRow::Country), "France");
    EXPECT_EQ(rows[0].Text(ContactRow::Phone), "022 999");
    EXPECT_EQ(rows[0].Text(ContactRow::Account), "AC-77");
    EXPECT_EQ(rows[0].flags, 2 | 4);
    EXPECT_EQ(rows[1].Text(ContactRow::Country), "");
    EXPECT_EQ(rows[1].Text(ContactRow::Phone), "");
    EXPECT_EQ(rows[2].flags, 0) << "a line already on a purchase order is not pending";

    const struct
    {
        const char* what;
        SupplierCriteria criteria;
        std::vector<int> ids;
    } cases[] = {
        {"the country of a non-default address", {"", "", "", "Switz", "", ""}, {10}},
        {"a number with leading zeros", {"0011", "", "", "", "", ""}, {11}},
        {"company and account", {"", "Books", "AC", "", "", ""}, {10}},
        {"a phone", {"", "", "", "", "021", ""}, {10}},
    };
    for (const auto& test : cases)
    {
        ASSERT_TRUE(ContactSearch::LoadSuppliers(ContactSearch::SupplierCondition(test.criteria), "contacts.id", &rows).IsRead());
        EXPECT_EQ(Ids(rows), test.ids) << test.what;
    }
}

TEST_F(ContactSearchTest, StatusSortsCycleThroughTheFlagsAndKeepUnflaggedRowsLast)
{
    Sql("INSERT INTO contacts (id, isClient, lastName, hasOrderPending) VALUES (5, 1, 'Held', 0), (6, 1, 'Order', 1);"
        "INSERT INTO reserves (id, contacts_id, books_ISBN, quantity) VALUES (2, 5, '2070360024', 1);"
        "INSERT INTO researches (id, contacts_id) VALUES (2, 1)");
    ClientsListCtrl* clients = new ClientsListCtrl(m_frame, ContactsIds::ClientList);
    clients->SetSearchValues(ContactSearch::ClientCondition(ClientCriteria()), "contacts.id");
    EXPECT_TRUE(clients->GetValues().IsRead());
    // 1 research, 2 nothing, 3 all three, 5 held, 6 order. Each sort starts from the order the
    // previous one left, and rows it finds equal keep that order.
    const std::vector<int> expected[] = {{3, 6, 1, 5, 2}, {3, 5, 6, 1, 2}, {3, 1, 5, 6, 2}, {3, 6, 1, 5, 2}};
    for (const auto& order : expected)
    {
        clients->Sort(0);
        EXPECT_EQ(Ids(clients->GetRows()), order) << "m_flagsSort " << ClientsListCtrl::m_flagsSort;
    }
    EXPECT_TRUE(clients->GetValues().IsRead()); // a new load keeps the current sort
    EXPECT_EQ(Ids(clients->GetRows()), expected[3]);

    Sql("INSERT INTO contacts (id, isSupplier, companyName, hasOrderPending) VALUES (13, 1, 'Open', 1);"
        "INSERT INTO orderdetails (id, contacts_id, co_id, po_id, books_ISBN, quantity) VALUES"
        " (3, 11, 0, 0, '2070360024', 1)");
    SuppliersListCtrl* suppliers = new SuppliersListCtrl(m_frame, ContactsIds::SupplierList);
    suppliers->SetSearchValues(ContactSearch::SupplierCondition(SupplierCriteria()), "contacts.id");
    EXPECT_TRUE(suppliers->GetValues().IsRead());
    // 10 both, 11 pending, 12 nothing, 13 open order.
    suppliers->Sort(0);
    EXPECT_EQ(Ids(suppliers->GetRows()), (std::vector<int>{10, 13, 11, 12}));
    suppliers->Sort(0);
    EXPECT_EQ(Ids(suppliers->GetRows()), (std::vector<int>{10, 11, 13, 12}));
}

TEST_F(ContactSearchTest, PickerReturnsTheActivatedClientAfterItsNoteAndZeroWhenCancelled)
{
    {
        ClientSelectDlg dialog(m_frame, wxID_ANY, "Choose client");
        wxTEST_DIALOG(dialog.ShowModal(), wxExpectDismissableModal<ClientSelectDlg>(wxID_CANCEL));
        EXPECT_TRUE(dialog.GetChosen().IsNotFound());
    }
    ClientSelectDlg dialog(m_frame, wxID_ANY, "Choose client");
    ClientsPanel* page = dialog.GetPanel();
    Click(page, ContactsIds::ClientSearch);
    ClientsListCtrl* list = page->GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    const std::vector<int> ids = Ids(list->GetRows());
    const long withNote = static_cast<long>(std::find(ids.begin(), ids.end(), 1) - ids.begin());
    EXPECT_EQ(page->m_statusText, wxString::FromUTF8("N\u00b0 of results: 3"));

    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, ContactsIds::ClientList);
    activate.SetEventObject(list);
    activate.m_itemIndex = withNote;
    wxTEST_DIALOG(list->ProcessWindowEvent(activate), wxExpectModal<wxMessageDialog>(wxOK));
    ASSERT_TRUE(dialog.GetChosen().IsRead());
    EXPECT_EQ(dialog.GetChosen().Value(), 1);
    EXPECT_FALSE(wxWindow::FindWindowById(ContactsIds::ClientEditorWindow)) << "choosing opens no editor";
}

TEST_F(ContactSearchTest, AnOpenEditorKeepsItsRecordWhenAnotherRowIsOpened)
{
    ClientsListCtrl* clients = new ClientsListCtrl(m_frame, ContactsIds::ClientList);
    clients->SetSearchValues(ContactSearch::ClientCondition(ClientCriteria()), "contacts.id");
    EXPECT_TRUE(clients->GetValues().IsRead());
    clients->OpenRow(0);
    clients->OpenRow(2);
    auto* clientEditor = dynamic_cast<ClientDetailsFrame*>(wxWindow::FindWindowById(ContactsIds::ClientEditorWindow));
    ASSERT_NE(clientEditor, nullptr);
    EXPECT_EQ(clientEditor->GetPanel()->GetContactId(), 1);
    EXPECT_EQ(clientEditor->GetTitle(), wxString::FromUTF8("Client n\u00b0 0001"));

    SuppliersListCtrl* suppliers = new SuppliersListCtrl(m_frame, ContactsIds::SupplierList);
    suppliers->SetSearchValues(ContactSearch::SupplierCondition(SupplierCriteria()), "contacts.id");
    EXPECT_TRUE(suppliers->GetValues().IsRead());
    suppliers->OpenRow(1);
    suppliers->OpenRow(0);
    auto* supplierEditor = dynamic_cast<SupplierDetailsFrame*>(wxWindow::FindWindowById(ContactsIds::SupplierEditorWindow));
    ASSERT_NE(supplierEditor, nullptr);
    EXPECT_EQ(supplierEditor->GetPanel()->GetContactId(), 11);
    EXPECT_EQ(supplierEditor->GetPanel()->GetTcCompanyname()->GetValue(), "Paper SA");
}

TEST_F(ContactSearchTest, AFailedStatementOrAMissingConnectionIsNeverNoRecord)
{
    ClientsListCtrl* clients = new ClientsListCtrl(m_frame, ContactsIds::ClientList);
    SuppliersListCtrl* suppliers = new SuppliersListCtrl(m_frame, ContactsIds::SupplierList);
    clients->SetSearchValues(ContactSearch::ClientCondition(ClientCriteria()), "no_such_column");
    suppliers->SetSearchValues(ContactSearch::SupplierCondition(SupplierCriteria()), "no_such_column");
    for (const bool connected : {true, false})
    {
        SCOPED_TRACE(connected ? "a statement refused" : "no connection");
        if (!connected)
            ConnectionSource::Clear();
        for (int i = 0; i < 2; ++i)
        {
            CapturingLog::Get().Clear();
            const ReadOutcome read = i == 0 ? clients->GetValues() : suppliers->GetValues();
            EXPECT_TRUE(read.IsUnread());
            EXPECT_EQ(i == 0 ? clients->GetItemCount() : suppliers->GetItemCount(), 0);
            EXPECT_FALSE(Logged("No record found in the database"));
            EXPECT_TRUE(Logged(i == 0 ? "The clients could not be read" : "The suppliers could not be read"));
        }
    }
}
