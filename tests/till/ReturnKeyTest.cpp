// The dialogs a cashier answers by Return many times a day, typed into by real keys under the
// display's window manager: Return in a field answers the dialog at once, as a click on OK does,
// and GTK never activates OK (it would show it pressed for a quarter of a second first).
#include "common/BookIsbnEntryDlg.h"
#include "tests/support/MoneyLiterals.h"
#include "tests/support/RealKeys.h"
#include "till/TransactionBooksDlg.h"
#include "till/TransactionsData.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

TEST(ReturnKey, EnterIsbnTakesTheIsbnTypedAtOnce)
{
    ASSERT_TRUE(zavtest::WindowManagerRuns()) << "no window manager runs on the display";
    BookIsbnEntryDlg entry(nullptr, wxID_ANY, "Enter ISBN");
    zavtest::ButtonActivations ok(entry.FindWindow(wxID_OK));
    EXPECT_EQ(zavtest::ShowModalAndType(entry, *entry.GetTcIsbn(), "9 7 8 0 3 0 6 4 0 6 1 5 7 Return"), wxID_OK);
    EXPECT_EQ(ok.Count(), 0) << "GTK pressed OK for the Return";
    EXPECT_EQ(entry.GetIsbn(), "0306406152");
}

// Return from each of the line's fields, after typing in it: what was typed is checked and taken.
// The cashier reaches a field as at the till, by Tab from the price, where the line opens, and
// types on at once: each key lands in the field that Tab reached.
TEST(ReturnKey, AddBookTakesTheLineFromAnyFieldAtOnce)
{
    ASSERT_TRUE(zavtest::WindowManagerRuns()) << "no window manager runs on the display";
    const struct
    {
        const char* field;
        const char* keys;
        Money price;
        int quantity;
        int discount;
    } cases[] = {
        {"price", "8 period 5 0 Return", 8.50_fr, 1, 0},
        {"quantity", "Tab 3 Return", 12.00_fr, 3, 0},
        {"discount", "Tab Tab 5 Return", 12.00_fr, 1, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        CartRow row;
        row.isbn = "0306406152";
        row.price = 12.00_fr;
        row.quantity = 1;
        TransactionBooksDlg editor(nullptr, wxID_ANY, "Add book", &row);
        zavtest::ButtonActivations ok(editor.FindWindow(wxID_OK));
        EXPECT_EQ(zavtest::ShowModalAndType(editor, *editor.GetTcPrice(), c.keys), wxID_OK);
        EXPECT_EQ(ok.Count(), 0) << "GTK pressed OK for the Return";
        EXPECT_EQ(row.price, c.price);
        EXPECT_EQ(row.quantity, c.quantity);
        EXPECT_EQ(row.discount, c.discount);
    }
}
