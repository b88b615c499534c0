#include "catalogue/BookReserveDlg.h"
#include "tests/catalogue/CatalogueFixture.h"
#include "tests/support/ExpectRun.h"
#include "tests/support/NoDialogs.h"

#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Rows = std::vector<std::string>;

// Client 1 holds three copies of "Two Hands" (one damaged) and an emptied held book;
// client 2 has an emptied one too.
class HeldBookTest : public CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        Sql("INSERT INTO contacts (id, isClient, lastName) VALUES (1, 1, 'Lee'), (2, 1, 'Roe');"
            "INSERT INTO reserves (id, contacts_id, books_ISBN, quantity, damagedQuantity, price, orders_id,"
            " deliveries_id, date, note) VALUES (300, 1, '2070360024', 3, 1, 9.5, 11, 4, '2026-02-01', 'n'),"
            " (301, 1, '0140182675', 0, 0, 0, 0, 0, '2026-02-01', ''), (302, 2, '0140182675', 0, 0, 0, 0, 0, '2026-02-01', '')");
        // A dialog that no wxTEST_DIALOG expects fails the test instead of waiting for a user.
        m_noDialogs = std::make_unique<zavtest::NoDialogs>(__FILE__, __LINE__);
    }

    void TearDown() override
    {
        m_noDialogs.reset();
        CatalogueFixture::TearDown();
    }

    // Opens held book 300 (or a new one of the ISBN when `isbn` is given), types the
    // quantities, presses OK answering the transfer question when `answer` is not 0;
    // true when the dialog closed.
    bool Save(const char* quantity, const char* damaged, int answer, const wxString& isbn = wxString(),
              bool locked = false)
    {
        BookReserveDlg* dialog = new BookReserveDlg(m_frame, wxID_ANY, "Book held", 1, locked, isbn);
        if (isbn.empty())
            dialog->LoadValues(300);
        else
            dialog->LoadBookValues("A title");
        dialog->Show();
        if (quantity)
            dialog->GetTcQty()->ChangeValue(quantity);
        if (damaged)
            dialog->GetTcDamaged()->ChangeValue(damaged);
        if (answer != 0)
        {
            wxTEST_DIALOG(Click(dialog, wxID_OK), wxExpectModal<wxMessageDialog>(answer));
        }
        else
            Click(dialog, wxID_OK);
        const bool closed = !dialog->IsShown();
        dialog->Destroy();
        return closed;
    }

    static Rows HeldByClient1()
    {
        return zavtest::QueryRows("SELECT books_ISBN, quantity, damagedQuantity, price, orders_id, deliveries_id"
                                  " FROM reserves WHERE contacts_id = 1 ORDER BY id");
    }

    std::unique_ptr<zavtest::NoDialogs> m_noDialogs;
};
} // namespace

TEST_F(HeldBookTest, SavingWritesTheHeldBookAndMovesTheStockWhenAsked)
{
    const std::string held = "2070360024|3|1|9.50|11|4";
    const struct
    {
        const char* what;
        const char* isbn; // a new held book of this ISBN, else held book 300
        const char* quantity;
        const char* damaged;
        int answer; // to the transfer question; 0 when none is asked
        Rows rows;
        const char* stock;
    } cases[] = {
    {"new, from stock", "2070360024", nullptr, nullptr, wxYES, {held, "2070360024|1|0|0.00|0|0"}, "2"},
    {"new, stock untouched", "2070360024", nullptr, nullptr, wxNO, {held, "2070360024|1|0|0.00|0|0"}, "3"},
        {"decrease to stock", "", "1", nullptr, wxYES, {"2070360024|1|1|9.50|11|4"}, "5"},
        {"0 deletes, to stock", "", "0", nullptr, wxYES, {}, "6"},
        {"unchanged asks nothing", "", nullptr, nullptr, 0, {held}, "3"},
        {"damaged up to held", "", "3", "5", 0, {"2070360024|3|3|9.50|11|4"}, "3"},
    };
    for (const auto& c : cases)
    {
        TearDown();
        SetUp();
        EXPECT_TRUE(Save(c.quantity, c.damaged, c.answer, c.isbn)) << c.what;
        EXPECT_EQ(HeldByClient1(), c.rows) << c.what; // the emptied held book 301 went too
        EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2070360024'"), c.stock) << c.what;
        EXPECT_EQ(Value("SELECT COUNT(*) FROM reserves WHERE contacts_id = 2"), "1") << c.what;
    }
    // A count typed wrong is refused by name: the dialog stays and nothing moves.
    const struct
    {
        const char* quantity;
        const char* damaged;
        const char* said;
    } refused[] = {
        {"-2", nullptr, "Quantity: must be between 0 and 65535"},
        {"zz3", nullptr, "Quantity: not a number"},
        {"3", "-4", "Damaged qty: must be between 0 and 65535"},
        {"3", "1x", "Damaged qty: not a number"},
    };
    for (const auto& c : refused)
    {
        TearDown();
        SetUp();
        EXPECT_FALSE(Save(c.quantity, c.damaged, 0)) << c.said;
        EXPECT_TRUE(Logged(c.said)) << CapturingLog::Get().Dump();
        EXPECT_EQ(HeldByClient1(), Rows({held, "0140182675|0|0|0.00|0|0"})) << c.said;
        EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2070360024'"), "3") << c.said;
    }
}

TEST_F(HeldBookTest, StockNeverGoesBelowZero)
{
    EXPECT_TRUE(Save("2", nullptr, wxYES, "3161484100"));
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '3161484100'"), "0");
    EXPECT_EQ(Value("SELECT quantity FROM reserves WHERE books_ISBN = '3161484100'"), "2");
    EXPECT_EQ(Value("SELECT date FROM reserves WHERE books_ISBN = '3161484100'"),
              std::string(wxDateTime::Today().Format("%Y-%m-%d").utf8_str()));
    EXPECT_TRUE(Logged("negative stock quantity"));
}

TEST_F(HeldBookTest, BadInputOrAVanishedRowWritesNothing)
{
    const Rows before = HeldByClient1();
    EXPECT_FALSE(Save("70000", nullptr, 0));
    EXPECT_TRUE(Logged("Quantity: must be between 0 and 65535"));
    EXPECT_EQ(HeldByClient1(), before);

    BookReserveDlg* dialog = new BookReserveDlg(m_frame, wxID_ANY, "Book held", 1, false, wxString());
    dialog->LoadValues(300);
    dialog->Show();
    Sql("DELETE FROM reserves WHERE id = 300");
    Click(dialog, wxID_OK);
    EXPECT_TRUE(Logged("Book held n\xc2\xb0 0300 was deleted at another station: your changes were not saved"))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM reserves"), "2");
    dialog->Destroy();
}

// A till sells one of the three books while the dialog is open: the typed quantity would
// undo that sale, so nothing is written and the user reads which held book changed. The
// transfer question waits with nothing locked.
TEST_F(HeldBookTest, AHeldBookChangedElsewhereIsNotOverwritten)
{
    BookReserveDlg* dialog = new BookReserveDlg(m_frame, wxID_ANY, "Book held", 1, false, wxString());
    dialog->LoadValues(300);
    dialog->Show();
    Sql("UPDATE reserves SET quantity = 2 WHERE id = 300");
    dialog->GetTcQty()->ChangeValue("1");
    wxTEST_DIALOG(Click(dialog, wxID_OK), ExpectRun<wxMessageDialog>([](wxMessageDialog*) {
                      Sql("SET SESSION innodb_lock_wait_timeout = 1;"
                          "UPDATE reserves SET note = note WHERE id = 300;"
                          "UPDATE books SET quantity = quantity WHERE ISBN = '2070360024'");
                      return wxID_YES;
                  }));
    EXPECT_TRUE(Logged("Book held n\xc2\xb0 0300 was changed at another station (2 held now)\nChanges won't be saved"))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(HeldByClient1(), (Rows{"2070360024|2|1|9.50|11|4", "0140182675|0|0|0.00|0|0"}));
    EXPECT_EQ(Value("SELECT quantity FROM books WHERE ISBN = '2070360024'"), "3");
    dialog->Destroy();
}

TEST_F(HeldBookTest, LoadingShowsTheRowAndLockedQuantitiesAskNothing)
{
    BookReserveDlg* dialog = new BookReserveDlg(m_frame, wxID_ANY, "Book held", 1, true, wxString());
    dialog->LoadValues(300);
    EXPECT_FALSE(dialog->IsModified());
    EXPECT_EQ(dialog->GetTxTitle()->GetLabel(), "Two Hands");
    EXPECT_EQ(dialog->GetTxOrderno()->GetLabel(), "11");
    EXPECT_EQ(dialog->GetTxDeliveryno()->GetLabel(), "4");
    EXPECT_EQ(dialog->GetTxDate()->GetLabel(), "01-02-2026");
    EXPECT_EQ(dialog->GetTcQty()->GetValue(), "3");
    EXPECT_FALSE(dialog->GetTcQty()->IsEnabled());
    EXPECT_FALSE(dialog->GetTcDamaged()->IsEnabled());
    dialog->Show();
    dialog->GetTcNote()->SetValue("call first");
    EXPECT_TRUE(dialog->IsModified());
    Click(dialog, wxID_OK);
    EXPECT_EQ(Value("SELECT note FROM reserves WHERE id = 300"), "call first");
    dialog->Destroy();

    BookReserveDlg* fresh = new BookReserveDlg(m_frame, wxID_ANY, "New book held", 1, false, "3161484100");
    fresh->LoadBookValues("Blue Sea");
    EXPECT_TRUE(fresh->IsModified()); // its opener reloads even after Cancel
    EXPECT_EQ(fresh->GetTxOrderno()->GetLabel(), "[none]");
    fresh->Show();
    Click(fresh, wxID_CANCEL);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM reserves WHERE books_ISBN = '3161484100'"), "0");
    fresh->Destroy();
}
