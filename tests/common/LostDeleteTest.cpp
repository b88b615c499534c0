// Deletes whose COMMIT, or the server's answer to it, is lost on the way: the server is asked
// by the delete's key, and the user reads what became of the delete in the program's words as
// the server knows it, never an error for a delete that was stored, never the client library's
// text.
#include "catalogue/BookauthorsListCtrl.h"
#include "common/AddressPhoneStore.h"
#include "common/ValueEdits.h"
#include "deliveries/DeliveriesListCtrl.h"
#include "orders/OrderItemRow.h"
#include "orders/OrderLineEdits.h"
#include "orders/OrdersDlg.h"
#include "orders/ResearchData.h"
#include "tests/common/CommonFixture.h"
#include "tests/support/LostCommits.h"

#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <atomic>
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
            "INSERT INTO authors (id, lastName) VALUES (1, 'Zola');");
        Restore();
        m_lost = std::make_unique<zavtest::LostCommits>();
    }

    void TearDown() override
    {
        if (m_lost)
            m_lost->Relay().BeforeStatement({});
        CommonFixture::TearDown();
        m_lost.reset();
    }

    // What each delete deletes, as it was before: order 11 holds line 102 alone, order 12 was
    // emptied earlier.
    static void Restore()
    {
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
            "DELETE FROM orders; INSERT INTO orders (id, contacts_id, orderStatus, note) VALUES (11, 1, 0, ''),"
            " (12, 1, 1, 'old note');"
            "DELETE FROM orderdetails; INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN,"
            " quantity, price) VALUES (102, 11, 0, 2, '111', 1, 10)");
    }

    std::unique_ptr<zavtest::LostCommits> m_lost;
};

// One delete as the user asks for it: `arm` loses its COMMIT, called once the window is open,
// just before the user's action.
using Arm = std::function<void()>;

struct Delete
{
    const char* name;
    const char* what; // as the user reads it
    std::function<void(wxWindow*, const Arm&)> run;
    const char* left;  // counts what is still there of what it deletes
    const char* there; // that count before the delete
    const char* other; // another station's change to what it deletes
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

// What became of the delete, as the server knows it.
struct Loss
{
    const char* name;
    std::function<void(zavtest::LostCommits&)> arm;
    bool changedMeanwhile; // another station changes the row while the program asks
    bool deleted;
    const char* before; // the words before what was deleted, and after it
    const char* after;
};
} // namespace

TEST_F(LostDeleteTest, ADeleteWhoseAnswerWasLostIsToldAsTheServerSaysItWent)
{
    const Delete deletes[] = {
        {"author link", "the author's link to the book",
         [](wxWindow* parent, const Arm& arm) {
             auto* list = new BookauthorsListCtrl(parent, wxID_ANY);
             list->m_isbn = "111";
             int listAuthor = 0;
             ASSERT_TRUE(list->GetValues(&listAuthor));
             list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
             arm();
             wxTEST_DIALOG(list->DeleteRow(), wxExpectModal<wxMessageDialog>(wxOK));
             list->Destroy();
         },
         "SELECT COUNT(*) FROM book_has_author", "1", "UPDATE book_has_author SET authortypes_id = 1"},
        {"delivery", "Delivery n\xC2\xB0 0005",
         [](wxWindow* parent, const Arm& arm) {
             auto* list = new DeliveriesListCtrl(parent, wxID_ANY);
             list->SetDeliveriesType(0);
             ASSERT_TRUE(list->GetValues());
             list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
             arm();
             wxTEST_DIALOG(list->DeleteRow(), wxExpectModal<wxMessageDialog>(wxID_OK));
             list->Destroy();
         },
         "SELECT COUNT(*) FROM deliveries", "1", "UPDATE deliveries SET invoiceNumber = 'OTHER'"},
        {"address", "the address",
         [](wxWindow*, const Arm& arm) {
             arm();
             AddressPhoneStore::DeleteAddresses({3});
         },
         "SELECT COUNT(*) FROM addresses", "1", "UPDATE addresses SET street1 = 'Gasse 2'"},
        {"phone", "the phone",
         [](wxWindow*, const Arm& arm) {
             arm();
             AddressPhoneStore::DeletePhones({6});
         },
         "SELECT COUNT(*) FROM phones", "1", "UPDATE phones SET phoneNumber = '032'"},
        {"research", "the research",
         [](wxWindow*, const Arm& arm) {
             arm();
             (void)ResearchData::DeleteAll({42});
         },
         "SELECT COUNT(*) FROM researches", "1", "UPDATE researches SET note = 'other'"},
        {"value", "the value",
         [](wxWindow*, const Arm& arm) {
             arm();
             (void)ValueEdits::DeleteValue(9, 7);
         },
         "SELECT COUNT(*) FROM vatrates", "1", "UPDATE vatrates SET rate = 2.5"},
        {"held book", "Book held n\xC2\xB0 0201",
         [](wxWindow*, const Arm& arm) {
             arm();
             OrderLineEdits::RemoveHeldBooks({Line(201, 0, 1, "111")}, false);
         },
         "SELECT COUNT(*) FROM reserves", "1", "UPDATE reserves SET note = 'other'"},
        {"order line", "the order line",
         [](wxWindow*, const Arm& arm) {
             arm();
             (void)OrderLineEdits::DeleteLines(7, {Line(102, 11, 1, "111")}, false);
         },
         "SELECT COUNT(*) FROM orderdetails", "1", "UPDATE orderdetails SET quantity = 2"},
        // The supplier and book editors' Delete: the order the line leaves empty goes with it.
        {"order line and its emptied order", "the order line",
         [](wxWindow*, const Arm& arm) {
             arm();
             (void)OrderLineEdits::DeleteLines(8, {Line(102, 11, 1, "111")}, true);
         },
         "SELECT (SELECT COUNT(*) FROM orderdetails) + (SELECT COUNT(*) FROM orders WHERE id = 11)", "2",
         "UPDATE orderdetails SET quantity = 2"},
        // A stored client order shown without lines, its note typed and saved on closing.
        {"emptied order", "Client order n\xC2\xB0 0012",
         [](wxWindow* parent, const Arm& arm) {
             OrdersDlg dialog(parent, wxID_ANY, "Client order 0012", nullptr, 12, OrdersDlg::StoredClientOrder, false);
             dialog.GetTcNote()->SetValue("new note");
             arm();
             wxTEST_DIALOG(Click(&dialog, wxID_CANCEL), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("Save changes?"));
         },
         "SELECT COUNT(*) FROM orders WHERE id = 12", "1", "UPDATE orders SET note = 'other' WHERE id = 12"},
    };
    const Loss losses[] = {
        {"answer lost after the COMMIT was applied", [](zavtest::LostCommits& lost) { lost.Arm(CommitLoss::AnswerLost); },
         false, true, "The deletion of ", " was stored; the server's answer was lost on the way"},
        {"COMMIT arriving just after the program asked", [](zavtest::LostCommits& lost) { lost.ArmLate(); }, false,
         true, "The deletion of ", " was stored; the server's answer was lost on the way"},
        {"COMMIT never reaching the server, the row changed meanwhile",
         [](zavtest::LostCommits& lost) { lost.Arm(CommitLoss::HeldBack); }, true, false, "the server says ",
         " was not deleted: it can be tried again"},
        {"answer lost, the server down", [](zavtest::LostCommits& lost) { lost.Arm(CommitLoss::AnswerLostServerDown); },
         false, true, "did not confirm the deletion of ", " and cannot be asked now: it may have been deleted"},
    };
    for (const Loss& loss : losses)
        for (const Delete& d : deletes)
        {
            SCOPED_TRACE(std::string(d.name) + ", " + loss.name);
            // Another station changes the row once the program asks about its delete: the first
            // statement read after the COMMIT.
            std::atomic<bool> committed{false};
            std::atomic<bool> changed{false};
            if (loss.changedMeanwhile)
                m_lost->Relay().BeforeStatement([&, other = std::string(d.other)](const std::string& text) {
                    if (text == "COMMIT" || text == "commit")
                        committed = true;
                    else if (committed && !changed && text.rfind("SELECT", 0) == 0)
                    {
                        changed = true;
                        Sql(other);
                    }
                });
            CapturingLog::Get().Clear();
            d.run(m_frame, [&] { loss.arm(*m_lost); });
            m_lost->Relay().BeforeStatement({});
            m_lost->Heal();
            wxLog::FlushActive();
            const wxString log = CapturingLog::Get().Dump();
            EXPECT_EQ(changed, loss.changedMeanwhile);
            EXPECT_EQ(Value(d.left), loss.deleted ? "0" : d.there) << log;
            EXPECT_TRUE(log.Contains(loss.before + wxString::FromUTF8(d.what) + loss.after)) << log;
            EXPECT_FALSE(log.Contains("Lost connection to server during query")) << log;
            if (loss.deleted)
            {
                EXPECT_FALSE(log.Contains("An error occured")) << "the delete was stored\n" << log;
            }
            Restore();
        }
}
