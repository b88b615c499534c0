// Deletes whose COMMIT, or the server's answer to it, is lost on the way: the server is asked
// whether the rows are gone, and the user reads what became of the delete in the program's
// words, never an error for a delete that was stored, never the client library's text.
#include "catalogue/BookauthorsListCtrl.h"
#include "common/AddressPhoneStore.h"
#include "common/ValueEdits.h"
#include "deliveries/DeliveriesListCtrl.h"
#include "orders/OrderItemRow.h"
#include "orders/OrderLineEdits.h"
#include "orders/ResearchData.h"
#include "tests/common/CommonFixture.h"
#include "tests/support/LostCommits.h"

#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <functional>
#include <memory>

namespace
{
using zavtest::CommitLoss;

class LostDeleteTest : public CommonFixture
{
protected:
    void SetUp() override
    {
        CommonFixture::SetUp();
        Sql("INSERT INTO contacts (id, isClient, isSupplier, lastName, companyName) VALUES (1, 1, 0, 'Lee', ''),"
            " (2, 0, 1, '', 'Books SA');"
            "INSERT INTO books (ISBN, title, quantity) VALUES ('111', 'A', 0);"
            "INSERT INTO authors (id, lastName) VALUES (1, 'Zola');"
            "INSERT INTO book_has_author (books_ISBN, authors_id, authortypes_id) VALUES ('111', 1, 0);"
            "INSERT INTO deliveries (id, contacts_id, date, invoiceNumber) VALUES (5, 2, '2026-12-10', 'INV');"
            "INSERT INTO addresses (id, contacts_id, street1) VALUES (3, 1, 'Gasse 1');"
            "INSERT INTO phones (id, contacts_id, phoneNumber) VALUES (6, 1, '031');"
            "INSERT INTO researches (id, contacts_id, note) VALUES (42, 1, 'a note');"
            "INSERT INTO vatrates (id, rate) VALUES (7, 3.8);"
            "INSERT INTO reserves (id, contacts_id, books_ISBN, quantity) VALUES (201, 1, '111', 1);"
            "INSERT INTO orders (id, contacts_id, orderStatus) VALUES (11, 1, 0);"
            "INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN, quantity, price) VALUES"
            " (102, 11, 0, 2, '111', 1, 10)");
        m_lost = std::make_unique<zavtest::LostCommits>();
    }

    void TearDown() override
    {
        CommonFixture::TearDown();
        m_lost.reset();
    }

    std::unique_ptr<zavtest::LostCommits> m_lost;
};

struct Delete
{
    const char* name;
    const char* what; // as the user reads it
    std::function<void(wxWindow*)> run;
    const char* left; // counts what is still there
};

OrderItemRow Line(int id, int coId, int quantity, const char* isbn)
{
    OrderItemRow line;
    line.id = id;
    line.coId = coId;
    line.supplierId = 2;
    line.quantity = quantity;
    line.isbn = isbn;
    return line;
}
} // namespace

TEST_F(LostDeleteTest, ADeleteWhoseAnswerWasLostIsToldAsTheServerSaysItWent)
{
    const Delete deletes[] = {
        {"author link", "the author's link to the book",
         [](wxWindow* parent) {
             auto* list = new BookauthorsListCtrl(parent, wxID_ANY);
             list->m_isbn = "111";
             int listAuthor = 0;
             ASSERT_TRUE(list->GetValues(&listAuthor));
             list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
             wxTEST_DIALOG(list->DeleteRow(), wxExpectModal<wxMessageDialog>(wxOK));
             list->Destroy();
         },
         "SELECT COUNT(*) FROM book_has_author"},
        {"delivery", "Delivery n\xC2\xB0 0005",
         [](wxWindow* parent) {
             auto* list = new DeliveriesListCtrl(parent, wxID_ANY);
             list->SetDeliveriesType(0);
             ASSERT_TRUE(list->GetValues());
             list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
             wxTEST_DIALOG(list->DeleteRow(), wxExpectModal<wxMessageDialog>(wxID_OK));
             list->Destroy();
         },
         "SELECT COUNT(*) FROM deliveries"},
        {"address", "the address", [](wxWindow*) { AddressPhoneStore::DeleteAddresses({3}); },
         "SELECT COUNT(*) FROM addresses"},
        {"phone", "the phone", [](wxWindow*) { AddressPhoneStore::DeletePhones({6}); }, "SELECT COUNT(*) FROM phones"},
        {"research", "the research", [](wxWindow*) { (void)ResearchData::DeleteAll({42}); },
         "SELECT COUNT(*) FROM researches"},
        {"value", "the value", [](wxWindow*) { (void)ValueEdits::DeleteValue(9, 7); }, "SELECT COUNT(*) FROM vatrates"},
        {"held book", "Book held n\xC2\xB0 0201",
         [](wxWindow*) { OrderLineEdits::RemoveHeldBooks({Line(201, 0, 1, "111")}, false); },
         "SELECT COUNT(*) FROM reserves"},
        {"order line", "the order line",
         [](wxWindow*) { (void)OrderLineEdits::DeleteLines(7, {Line(102, 11, 1, "111")}, false); },
         "SELECT COUNT(*) FROM orderdetails"},
    };
    struct Loss
    {
        CommitLoss loss;
        const char* left;
        const char* before; // the words before what was deleted, and after it
        const char* after;
    };
    const Loss losses[] = {
        {CommitLoss::AnswerLost, "0", "The deletion of ", " was stored; the server's answer was lost on the way"},
        {CommitLoss::HeldBack, "1", "the server says ", " was not deleted: it can be tried again"},
        {CommitLoss::AnswerLostServerDown, "0", "did not confirm the deletion of ",
         " and cannot be asked now: it may have been deleted"},
    };
    for (const Loss& loss : losses)
        for (const Delete& d : deletes)
        {
            SCOPED_TRACE(std::string(d.name) + ", " + zavtest::Describe(loss.loss));
            m_lost->Arm(loss.loss);
            CapturingLog::Get().Clear();
            d.run(m_frame);
            m_lost->Heal();
            wxLog::FlushActive();
            const wxString log = CapturingLog::Get().Dump();
            EXPECT_EQ(Value(d.left), loss.left) << log;
            EXPECT_TRUE(log.Contains(loss.before + wxString::FromUTF8(d.what) + loss.after)) << log;
            EXPECT_FALSE(log.Contains("Lost connection to server during query")) << log;
            if (loss.loss != CommitLoss::HeldBack)
            {
                EXPECT_FALSE(log.Contains("An error occured")) << "the delete was stored\n" << log;
            }
            // What the next loss deletes again.
            Sql("DELETE FROM book_has_author; INSERT INTO book_has_author (books_ISBN, authors_id, authortypes_id)"
                " VALUES ('111', 1, 0);"
                "DELETE FROM deliveries; INSERT INTO deliveries (id, contacts_id, date, invoiceNumber)"
                " VALUES (5, 2, '2026-12-10', 'INV');"
                "DELETE FROM addresses; INSERT INTO addresses (id, contacts_id, street1) VALUES (3, 1, 'Gasse 1');"
                "DELETE FROM phones; INSERT INTO phones (id, contacts_id, phoneNumber) VALUES (6, 1, '031');"
                "DELETE FROM researches; INSERT INTO researches (id, contacts_id, note) VALUES (42, 1, 'a note');"
                "DELETE FROM vatrates; INSERT INTO vatrates (id, rate) VALUES (7, 3.8);"
                "DELETE FROM reserves; INSERT INTO reserves (id, contacts_id, books_ISBN, quantity)"
                " VALUES (201, 1, '111', 1);"
                "DELETE FROM orderdetails; INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN,"
                " quantity, price) VALUES (102, 11, 0, 2, '111', 1, 10)");
        }
}
