// The book editor's and the held-book dialog's saves whose COMMIT, or the server's answer to
// it, is lost on the way: both write a change as a difference (a stock, a held quantity).
#include "catalogue/BookDetailsFrame.h"
#include "catalogue/BookReserveDlg.h"
#include "catalogue/BooksIds.h"
#include "data/UnitOfWork.h"
#include "tests/catalogue/CatalogueFixture.h"
#include "common/HeldTries.h"
#include "tests/support/LostCommits.h"
#include "tests/support/TempFolder.h"

#include <wx/dir.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>

namespace
{
using zavtest::CommitLoss;

class LostEditorSaveTest : public CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        m_lost = std::make_unique<zavtest::LostCommits>();
    }

    void TearDown() override
    {
        CatalogueFixture::TearDown();
        m_lost.reset();
    }

    static bool Closed(wxWindow* window) { return window->IsBeingDeleted() || wxPendingDelete.Member(window); }

    std::unique_ptr<zavtest::LostCommits> m_lost;
};

struct Expected
{
    bool held;     // the window holds what was tried until the repeat
    bool repeated; // the window stays open for the user to save again
};

Expected Case(CommitLoss loss)
{
    return {loss == CommitLoss::AnswerLostServerDown, loss != CommitLoss::AnswerLost};
}

wxString StoredText(const wxString& what)
{
    return "The " + what + " was stored; the server's answer was lost on the way";
}

wxString FirstTold(CommitLoss loss, const wxString& what)
{
    switch (loss)
    {
    case CommitLoss::AnswerLost:
        return StoredText(what);
    case CommitLoss::AnswerLostServerDown:
    case CommitLoss::HeldBackServerDown:
        return "The database server did not confirm the " + what + ": it may have been stored.";
    case CommitLoss::HeldBack:
        break;
    }
    return "the server says the " + what + " was not stored: it can be tried again.";
}

const CommitLoss kLosses[] = {CommitLoss::AnswerLost, CommitLoss::AnswerLostServerDown, CommitLoss::HeldBack};
} // namespace

// A stock typed from 60000 to 60005 is saved on closing, and again while the editor stays
// open: 5 are added once, and the editor closes once the save is known stored.
TEST_F(LostEditorSaveTest, AStockChangeSavedAgainAfterALostAnswerIsAddedOnce)
{
    for (const CommitLoss loss : kLosses)
    {
        SCOPED_TRACE(zavtest::Describe(loss));
        const Expected e = Case(loss);
        Sql("UPDATE books SET quantity = 60000 WHERE ISBN = '2070360024'");
        auto* frame = new BookDetailsFrame(m_frame, BooksIds::BooksEditorWindow, "Book 2070360024");
        BookDetailsPanel* panel = frame->GetPanel();
        ASSERT_TRUE(panel->LoadValues("2070360024"));
        panel->GetTcStock()->SetValue("60005");
        CapturingLog::Get().Clear();
        m_lost->Arm(loss);

        wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes?"));
        EXPECT_TRUE(Logged(FirstTold(loss, "book").utf8_str())) << CapturingLog::Get().Dump();
        EXPECT_EQ(Closed(frame), !e.repeated);
        if (e.repeated)
        {
            EXPECT_EQ(panel->IsHeld(), e.held);
            // Held, a later edit could never be stored by a repeat that finds the try stored.
            EXPECT_EQ(panel->GetTcStock()->IsEnabled(), !e.held);
            EXPECT_EQ(panel->GetTcStock()->GetValue(), "60005") << "what was typed stays";
            m_lost->Heal();
            CapturingLog::Get().Clear();
            wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes again?"));
            EXPECT_TRUE(Closed(frame));
            EXPECT_EQ(Logged(StoredText("book").utf8_str()), e.held) << CapturingLog::Get().Dump();
        }
        EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2070360024'"), "60005");
        wxTheApp->ProcessIdle();
    }
}

// A held book's quantity changed from 2 to 3, the copy taken from the stock: saved again after
// a lost answer, it is taken once, the question is not asked again of a try held, and the
// dialog closes.
TEST_F(LostEditorSaveTest, AHeldQuantityChangedAgainAfterALostAnswerTakesTheStockOnce)
{
    for (const CommitLoss loss : kLosses)
    {
        SCOPED_TRACE(zavtest::Describe(loss));
        const Expected e = Case(loss);
        Sql("DELETE FROM reserves; UPDATE books SET quantity = 5 WHERE ISBN = '2070360024';"
            "INSERT INTO contacts (id, isClient, lastName) VALUES (1, 1, 'Lee') ON DUPLICATE KEY UPDATE id = 1;"
            "INSERT INTO reserves (id, contacts_id, books_ISBN, quantity, damagedQuantity, price, date)"
            " VALUES (710, 1, '2070360024', 2, 0, 9.5, '2026-02-01')");
        auto* dialog = new BookReserveDlg(m_frame, wxID_ANY, "Book held", 1, false, wxString());
        ASSERT_TRUE(dialog->LoadValues(710));
        dialog->Show();
        dialog->GetTcQty()->ChangeValue("3");
        CapturingLog::Get().Clear();
        m_lost->Arm(loss);

        wxTEST_DIALOG(Click(dialog, wxID_OK),
                      wxExpectModal<wxMessageDialog>(wxYES).Describe("Quantities changed\nTransfer from stock?"));
        EXPECT_TRUE(Logged(FirstTold(loss, "held book").utf8_str())) << CapturingLog::Get().Dump();
        EXPECT_EQ(dialog->IsShown(), e.repeated);
        if (e.repeated)
        {
            EXPECT_EQ(dialog->IsHeld(), e.held);
            EXPECT_EQ(dialog->GetTcQty()->IsEnabled(), !e.held);
            m_lost->Heal();
            CapturingLog::Get().Clear();
            if (e.held)
                Click(dialog, wxID_OK); // the try is repeated as it was: nothing is asked
            else
                wxTEST_DIALOG(Click(dialog, wxID_OK), wxExpectModal<wxMessageDialog>(wxYES));
            EXPECT_FALSE(dialog->IsShown());
            EXPECT_FALSE(Logged("was changed at another station")) << CapturingLog::Get().Dump();
            EXPECT_EQ(Logged(StoredText("held book").utf8_str()), e.held) << CapturingLog::Get().Dump();
        }
        EXPECT_EQ(Value("SELECT CONCAT(r.quantity, '|', b.quantity) FROM reserves r JOIN books b"
                        " ON b.ISBN = r.books_ISBN WHERE r.id = 710"),
                  "3|4");
        dialog->Destroy();
    }
}

// The editor and the dialog holding a save the server may have stored are left only with the
// user's word: No keeps the window holding it; left, the try stays on disk and the next look
// tells what became of it.
TEST_F(LostEditorSaveTest, AHeldWindowIsLeftOnlyWithTheUsersWordAndTheTryIsToldLater)
{
    zavtest::TempFolder folder("zav-held-editor");
    HeldTries::SetPlace(folder.Path(), "127.0.0.1:1", "shop");
    const auto records = [&folder] {
        wxArrayString names;
        wxDir::GetAllFiles(folder.Path(), &names, "*.held", wxDIR_FILES);
        return names.GetCount();
    };
    struct Window
    {
        const char* tried;
        std::function<wxWindow*(wxWindow*)> holdSave;
        std::function<void(wxWindow*, int)> leave; // answering "Leave it?"
        std::function<bool(wxWindow*)> held;
        const char* stock; // the book's stock before
        const char* stored;
        const char* storedValue;
    };
    const Window windows[] = {
        {"The change of book 2070360024",
         [](wxWindow* parent) {
             auto* frame = new BookDetailsFrame(parent, BooksIds::BooksEditorWindow, "Book 2070360024");
             frame->GetPanel()->LoadValues("2070360024");
             frame->GetPanel()->GetTcStock()->SetValue("60005");
             wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxYES).Describe("Save changes?"));
             return frame;
         },
         [](wxWindow* window, int answer) {
             wxTEST_DIALOG(window->Close(), wxExpectModal<wxMessageDialog>(wxNO).Describe("Save changes?"),
                           wxExpectModal<wxMessageDialog>(answer).Describe("Leave it?"));
         },
         [](wxWindow* window) {
             return static_cast<BookDetailsFrame*>(window)->GetPanel()->IsHeld() && !Closed(window);
         },
         "60000", "SELECT quantity FROM books WHERE ISBN = '2070360024'", "60005"},
        {"The change of Book held n\u00b0 0710",
         [](wxWindow* parent) {
             auto* dialog = new BookReserveDlg(parent, wxID_ANY, "Book held", 1, false, wxString());
             dialog->LoadValues(710);
             dialog->Show();
             dialog->GetTcQty()->ChangeValue("3");
             wxTEST_DIALOG(Click(dialog, wxID_OK), wxExpectModal<wxMessageDialog>(wxYES).Describe("Transfer?"));
             return dialog;
         },
         [](wxWindow* window, int answer) {
             wxTEST_DIALOG(Click(window, wxID_CANCEL), wxExpectModal<wxMessageDialog>(answer).Describe("Leave it?"));
         },
         [](wxWindow* window) { return static_cast<BookReserveDlg*>(window)->IsHeld() && window->IsShown(); },
         "5", "SELECT CONCAT(r.quantity, '|', b.quantity) FROM reserves r JOIN books b ON b.ISBN = r.books_ISBN",
         "3|4"},
    };
    for (const Window& w : windows)
    {
        SCOPED_TRACE(w.tried);
        Sql(std::string("DELETE FROM reserves; UPDATE books SET quantity = ") + w.stock + " WHERE ISBN = '2070360024';"
            "INSERT INTO contacts (id, isClient, lastName) VALUES (1, 1, 'Lee') ON DUPLICATE KEY UPDATE id = 1;"
            "INSERT INTO reserves (id, contacts_id, books_ISBN, quantity, damagedQuantity, price, date)"
            " VALUES (710, 1, '2070360024', 2, 0, 9.5, '2026-02-01')");
        m_lost->Arm(CommitLoss::AnswerLostServerDown);
        wxWindow* window = w.holdSave(m_frame);
        ASSERT_TRUE(w.held(window));

        EXPECT_EQ(records(), 1u) << "kept on disk while the window holds it";
        w.leave(window, wxNO);
        EXPECT_TRUE(w.held(window)) << "No keeps the window as it was";
        EXPECT_EQ(records(), 1u);
        w.leave(window, wxYES);
        EXPECT_FALSE(w.held(window));
        EXPECT_EQ(records(), 1u);

        m_lost->Heal();
        CapturingLog::Get().Clear();
        HeldTries::LookForLeft();
        EXPECT_TRUE(Logged((wxString(w.tried) + " was stored.").utf8_str())) << CapturingLog::Get().Dump();
        EXPECT_EQ(records(), 0u);
        EXPECT_EQ(Value(w.stored), w.storedValue);
        if (!Closed(window))
            window->Destroy();
        wxTheApp->ProcessIdle();
    }
    HeldTries::SetPlace(wxString(), wxString(), wxString());
}
