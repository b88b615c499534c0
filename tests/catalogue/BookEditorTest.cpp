#include "catalogue/BookDetailsFrame.h"
#include "catalogue/BookRecord.h"
#include "catalogue/BooksIds.h"
#include "catalogue/BookauthorsListCtrl.h"
#include "catalogue/BooksListCtrl.h"
#include "catalogue/BooksPanel.h"
#include "common/BookAuthorDlg.h"
#include "common/ValuesCtrls.h"
#include "orders/OrderItemsListCtrl.h"
#include "orders/OrdersListCtrl.h"
#include "tests/catalogue/CatalogueFixture.h"
#include "tests/catalogue/EditorExpectations.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace
{
class BookEditorTest : public CatalogueFixture
{
protected:
    BookDetailsFrame* Open(const wxString& isbn, bool stored = true)
    {
        BookDetailsFrame* frame = new BookDetailsFrame(m_frame, BooksIds::BooksEditorWindow, "Book " + isbn);
        if (stored)
            frame->GetPanel()->LoadValues(isbn);
        else
            frame->GetPanel()->SetIsbn(isbn);
        return frame;
    }

    static void Pick(ValuesComboBox* picker, int id)
    {
        picker->SetSelection(picker->GetItem(id));
        wxCommandEvent event(wxEVT_COMBOBOX, picker->GetId());
        event.SetEventObject(picker);
        picker->ProcessWindowEvent(event);
    }

    static std::string Stock(const char* isbn)
    {
        return Value(std::string("SELECT quantity FROM books WHERE ISBN = '") + isbn + "'");
    }
};
} // namespace

TEST_F(BookEditorTest, EveryColumnRoundTripsWholeAndALongerTextIsRefused)
{
    BookDetailsFrame* frame = Open("9999999999", false);
    BookDetailsPanel* panel = frame->GetPanel();
    EXPECT_EQ(panel->GetCbCategory()->GetValue(), "Novel *") << "a new book starts on the defaults";
    EXPECT_EQ(panel->GetCbShip()->GetValue(), "Parcel");
    EXPECT_EQ(panel->GetLcAuthors(), panel->GetLcBookauthors());

    // Letters outside Mac Roman, up to each column's last character.
    const wxString czech = wxString::FromUTF8("Čapek, Łukasz, Dvořák € ");
    const auto filled = [&](size_t length) {
        wxString text;
        while (text.length() < length)
            text += czech;
        return text.Left(length);
    };
    const wxString title = filled(255), note = filled(2048), keyword = filled(255), level = filled(63);
    panel->GetTcKeyword()->SetValue(keyword);
    panel->GetTcLevel()->SetValue(level);
    panel->GetTcEdition()->SetValue(L"2e \u00e9dition");
    panel->GetTcVolume()->SetValue("II");
    panel->GetTcPrice()->SetValue("24,35");
    panel->GetTcStock()->SetValue("3");
    Pick(panel->GetCbPublisher(), 2);
    Pick(panel->GetCbCategory(), 2);
    Pick(panel->GetCbDisplaycat(), 1);
    Pick(panel->GetCbBinding(), 2);
    Pick(panel->GetCbVat(), 2);
    Pick(panel->GetCbSupplier(), 6);
    panel->GetCbShip()->SetSelection(1);
    panel->GetChHide()->SetValue(true);
    panel->GetChToppick()->SetValue(true);
    // One character more than a column holds does not go in: the fields take what their
    // columns hold.
    panel->GetTcTitle()->SetValue(filled(256));
    EXPECT_EQ(panel->GetTcTitle()->GetValue(), title);
    panel->GetTcNote()->SetValue(filled(2049));
    EXPECT_EQ(panel->GetTcNote()->GetValue(), note);
    ASSERT_TRUE(panel->SaveValues());
    EXPECT_FALSE(panel->IsNew());

    const auto rows = zavtest::QueryRows(
        "SELECT CHAR_LENGTH(title), CHAR_LENGTH(keyword), CHAR_LENGTH(level), HEX(edition), volume,"
        " CHAR_LENGTH(note), price, quantity, reorderLevel, publishers_id, categories_id,"
        " displaycategories_id, bindings_id, vatrates_id, contacts_id, shippingCategory,"
        " hideInWebsite, toppick, list_authors_id FROM books WHERE ISBN = '9999999999'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], "255|255|63|326520C3A9646974696F6E|II|2048|24.35|3|0|2|2|1|2|2|6|1|1|1|0");
    frame->Destroy();

    BookDetailsFrame* again = Open("9999999999");
    BookDetailsPanel* loaded = again->GetPanel();
    EXPECT_EQ(loaded->GetTcTitle()->GetValue(), title);
    EXPECT_EQ(loaded->GetTcKeyword()->GetValue(), keyword);
    EXPECT_EQ(loaded->GetTcLevel()->GetValue(), level);
    EXPECT_EQ(loaded->GetTcNote()->GetValue(), note);
    EXPECT_EQ(loaded->GetTcEdition()->GetValue(), wxString(L"2e \u00e9dition"));
    EXPECT_EQ(loaded->GetTcPrice()->GetValue(), "24.35");
    EXPECT_EQ(loaded->GetTcStock()->GetValue(), "3");
    EXPECT_EQ(loaded->GetCbSupplier()->GetSelection(), loaded->GetCbSupplier()->GetItem(6));
    EXPECT_EQ(loaded->GetCbShip()->GetSelection(), 1);
    EXPECT_TRUE(loaded->GetChToppick()->GetValue());
    EXPECT_FALSE(loaded->IsModified()) << "loading is not an edit";
    again->Destroy();
}

TEST_F(BookEditorTest, APriceOrStockTypedWrongLeavesTheRowAsItWasAndTheEditorOpen)
{
    const std::string stored = "SELECT CONCAT(FORMAT(price, 2), '|', quantity) FROM books WHERE ISBN = '2070360024'";
    const std::string unchanged = Value(stored);
    BookDetailsFrame* frame = Open("2070360024");
    BookDetailsPanel* panel = frame->GetPanel();
    struct Case
    {
        wxTextCtrl* field;
        const char* typed;
        const char* said;
    };
    const Case cases[] = {
        {panel->GetTcPrice(), "abc12,5x", "Price (Frs): not a number"},
        {panel->GetTcPrice(), "24,50,1", "Price (Frs): not a number"},
        {panel->GetTcPrice(), "1e39", "Price (Frs): not a number"},
        {panel->GetTcPrice(), "inf", "Price (Frs): not a number"},
        {panel->GetTcPrice(), "nan", "Price (Frs): not a number"},
        {panel->GetTcPrice(), "-3", "Price (Frs): must not be negative"},
        {panel->GetTcPrice(), "100000000", "Price (Frs): must be between 0.00 and 99999999.99"},
        {panel->GetTcStock(), "zz3", "In stock: not a number"},
        {panel->GetTcStock(), "70000", "In stock: must be between 0 and 65535"},
        {panel->GetTcStock(), "-1", "In stock: must be between 0 and 65535"},
    };
    for (const Case& c : cases)
    {
        panel->GetTcPrice()->SetValue("24,50");
        panel->GetTcStock()->SetValue("4");
        c.field->SetValue(c.typed);
        CapturingLog::Get().Clear();
        EXPECT_FALSE(panel->SaveValues()) << c.typed;
        EXPECT_TRUE(Logged(c.said)) << c.typed << "\n" << CapturingLog::Get().Dump();
        EXPECT_EQ(Value(stored), unchanged) << c.typed;
    }
    // Closing with Yes keeps the window and what was typed.
    wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_EQ(wxWindow::FindWindowById(BooksIds::BooksEditorWindow), frame);
    EXPECT_EQ(panel->GetTcStock()->GetValue(), "-1");

    panel->GetTcStock()->SetValue("4");
    ASSERT_TRUE(panel->SaveValues());
    EXPECT_EQ(Value(stored), "24.50|4");
    frame->Destroy();
}

TEST_F(BookEditorTest, StockKeepsWhatOthersDidMeanwhile)
{
    struct Case
    {
        int loaded;
        const char* typed;
        int meanwhile; // sold (-) or checked in (+) by someone else after the load
        const char* stored;
    };
    const Case cases[] = {
        {8, "10", -3, "7"},       // the typed change is added to the current stock
        {8, "8", -3, "5"},        // unchanged field: the sale stays counted
        {8, "8", 0, "8"},
        {2, "0", -2, "0"},        // never below 0
        {65530, "65535", 3, "65535"}, // never wrapped past the column
    };
    for (const Case& c : cases)
    {
        Sql("UPDATE books SET quantity = " + std::to_string(c.loaded) + " WHERE ISBN = '2070360024'");
        BookDetailsFrame* frame = Open("2070360024");
        Sql("UPDATE books SET quantity = quantity + (" + std::to_string(c.meanwhile) +
            ") WHERE ISBN = '2070360024'");
        frame->GetPanel()->GetTcStock()->SetValue(c.typed);
        EXPECT_TRUE(frame->GetPanel()->SaveValues()) << c.typed;
        EXPECT_EQ(Stock("2070360024"), c.stored) << "loaded " << c.loaded << " typed " << c.typed
                                                  << " meanwhile " << c.meanwhile;
        frame->Destroy();
    }
}

TEST_F(BookEditorTest, AnIdWithoutItsTableEntryStaysUnlessTheUserPicks)
{
    Sql("UPDATE books SET publishers_id = 99, categories_id = 42 WHERE ISBN = '2070360024'");
    BookDetailsFrame* frame = Open("2070360024");
    BookDetailsPanel* panel = frame->GetPanel();
    panel->GetTcTitle()->SetValue("Two Hands, revised");
    Pick(panel->GetCbCategory(), 2);
    ASSERT_TRUE(panel->SaveValues());
    EXPECT_EQ(Value("SELECT CONCAT(publishers_id, '|', categories_id, '|', title) FROM books"
                    " WHERE ISBN = '2070360024'"),
              "99|2|Two Hands, revised");
    frame->Destroy();
}

TEST_F(BookEditorTest, ABookGoneMeanwhileIsNotWrittenAndTheEditorStaysOpen)
{
    BookDetailsFrame* frame = Open("2070360024");
    frame->GetPanel()->GetTcTitle()->SetValue("Changed");
    Sql("DELETE FROM books WHERE ISBN = '2070360024'");

    wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_TRUE(Logged("Book 2070360024 was deleted at another station: your changes were not saved"))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM books WHERE ISBN = '2070360024'"), "0");
    EXPECT_EQ(wxWindow::FindWindowById(BooksIds::BooksEditorWindow), frame)
        << "what was typed is not thrown away";
    EXPECT_EQ(frame->GetPanel()->GetTcTitle()->GetValue(), "Changed");

    wxTEST_DIALOG(frame->Close(), wxExpectModal<wxMessageDialog>(wxNO));
    wxTheApp->ProcessIdle(); // destruction is delayed to the next idle time
    EXPECT_EQ(wxWindow::FindWindowById(BooksIds::BooksEditorWindow), nullptr);
}

// What the editor does not write stays as the row holds it: the reorder level it never shows,
// and the author another station listed the book under while it was open.
TEST_F(BookEditorTest, ASaveLeavesTheColumnsTheEditorDoesNotWrite)
{
    Sql("UPDATE books SET reorderLevel = 4 WHERE ISBN = '2070360024'");
    BookDetailsFrame* frame = Open("2070360024");
    Sql("UPDATE books SET list_authors_id = 2 WHERE ISBN = '2070360024'");
    frame->GetPanel()->GetTcTitle()->SetValue("Two Hands, revised");
    ASSERT_TRUE(frame->GetPanel()->SaveValues()) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', title, reorderLevel, list_authors_id) FROM books WHERE ISBN = '2070360024'"),
              "Two Hands, revised|4|2");
    frame->Destroy();
}

TEST_F(BookEditorTest, AnUnknownIsbnLoadsNothing)
{
    BookDetailsFrame* frame = Open("0000000000");
    EXPECT_TRUE(Logged("Record can't be loaded\nChanges won't be saved"));
    EXPECT_FALSE(frame->GetPanel()->IsNew());
    EXPECT_EQ(frame->GetPanel()->GetTcTitle()->GetValue(), "");
    frame->Destroy();
}

// A stored book whose row does not fit the editor's fields (a column widened by hand) could
// not be read: it is never taken for a book that is not there, and its editor does not open.
TEST_F(BookEditorTest, ABookWhoseRowDoesNotFitTheEditorIsUnreadNotMissing)
{
    Sql("ALTER TABLE books MODIFY keyword VARCHAR(1100) NOT NULL DEFAULT '';"
        "UPDATE books SET keyword = REPEAT('k', 1100) WHERE ISBN = '2070360024'");
    BookRecord record;
    record.title = "as it was";
    EXPECT_TRUE(BookStore::Load("2070360024", &record).IsUnread());
    EXPECT_EQ(record.title, "as it was") << "nothing of the row taken";

    // Opened from the list, as the shop opens it.
    BooksPanel* page = new BooksPanel(m_frame, wxID_ANY);
    Click(page, BooksIds::Search);
    BooksListCtrl* list = page->GetList();
    long row = 0;
    while (row < list->GetItemCount() && list->GetISBN(static_cast<int>(row)) != "2070360024")
        ++row;
    ASSERT_LT(row, list->GetItemCount());
    CapturingLog::Get().Clear();
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activated.SetEventObject(list);
    activated.m_itemIndex = row;
    list->ProcessWindowEvent(activated);
    wxTheApp->ProcessIdle(); // a frame destroyed is gone
    wxLog::FlushActive();
    EXPECT_EQ(wxWindow::FindWindowById(BooksIds::BooksEditorWindow), nullptr);
    EXPECT_TRUE(Logged("A value read from the database does not fit the program's field (books.keyword): the "
                       "row was not read"))
        << CapturingLog::Get().Dump();
    EXPECT_TRUE(Logged("Book 2070360024 could not be read: it was not opened and nothing of it was changed"));
    EXPECT_FALSE(CapturingLog::Get().Contains("Record can't be loaded")) << CapturingLog::Get().Dump();
    Sql("UPDATE books SET keyword = '' WHERE ISBN = '2070360024';"
        "ALTER TABLE books MODIFY keyword VARCHAR(255) NOT NULL DEFAULT ''");
}

TEST_F(BookEditorTest, AuthorsListMarksTheListAuthorAndRemovesLinksOnly)
{
    BookDetailsFrame* frame = Open("2070360024");
    BookauthorsListCtrl* authors = frame->GetPanel()->GetLcAuthors();
    ASSERT_EQ(authors->GetItemCount(), 2);
    authors->Sort(1);
    EXPECT_EQ(authors->GetItemText(0, 1), "Jones");
    EXPECT_EQ(authors->GetItemText(0, 3), "!") << "the author has a note";
    EXPECT_EQ(authors->GetItemText(1, 1), "Smith *");
    EXPECT_EQ(authors->GetId(5), -1);

    authors->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    authors->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(authors->DeleteRow(), wxExpectModal<wxMessageDialog>(wxCANCEL));
    EXPECT_EQ(authors->GetItemCount(), 2) << "Cancel removes nothing";

    wxTEST_DIALOG(authors->DeleteRow(), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_EQ(authors->GetItemCount(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM book_has_author WHERE books_ISBN = '2070360024'"), "0");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM authors"), "3");
    EXPECT_EQ(Value("SELECT list_authors_id FROM books WHERE ISBN = '2070360024'"), "1");
    frame->Destroy();
}

TEST_F(BookEditorTest, AddingAnAuthorToANewBookStoresItFirstOnlyOnYes)
{
    BookDetailsFrame* frame = Open("1111111111", false);
    BookDetailsPanel* panel = frame->GetPanel();
    panel->GetTcTitle()->SetValue("Fresh");

    wxTEST_DIALOG(Click(panel, BooksIds::AddAuthor), wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM books WHERE ISBN = '1111111111'"), "0");

    wxTEST_DIALOG(Click(panel, BooksIds::AddAuthor), wxExpectModal<wxMessageDialog>(wxYES),
                  wxExpectDismissableModal<BookAuthorDlg>(wxID_CANCEL));
    EXPECT_EQ(Value("SELECT title FROM books WHERE ISBN = '1111111111'"), "Fresh");
    EXPECT_FALSE(panel->IsNew());
    EXPECT_TRUE(panel->IsModified()) << "closing asks again";
    frame->Destroy();
}

TEST_F(BookEditorTest, HistoryMenusOpenTheBooksHistories)
{
    BookDetailsFrame* frame = Open("2070360024");
    const struct
    {
        int menu;
        const char* title;
    } histories[] = {{BooksIds::MenuSalesHistory, "Sales history of book 2070360024"},
                     {BooksIds::MenuClientOrdersHistory, "Client orders history of book 2070360024"},
                     {BooksIds::MenuPurchaseOrdersHistory, "Purchase orders history of book 2070360024"},
                     {BooksIds::MenuDeliveriesHistory, "Deliveries history of book 2070360024"}};
    for (const auto& history : histories)
        wxTEST_DIALOG(frame->ProcessCommand(history.menu), ExpectHistory(history.title));
    EXPECT_NE(frame->GetPanel()->GetLcOrders(), nullptr) << "the book's open purchase orders";
}

TEST_F(BookEditorTest, ItsListsShowTheOpenBusinessOfThisBookOnly)
{
    Sql("INSERT INTO contacts (id, isClient, lastName) VALUES (1, 1, 'Lee');"
        "INSERT INTO orders (id, contacts_id, orderStatus) VALUES (10, 1, 0), (20, 5, 0), (21, 5, 1), (22, 6, 0);"
        "INSERT INTO orderdetails (id, co_id, po_id, contacts_id, books_ISBN, quantity, price) VALUES"
        " (100, 10, 0, 5, '2070360024', 1, 12.5), (101, 0, 20, 5, '2070360024', 2, 12.5),"
        " (102, 0, 21, 5, '2070360024', 1, 12.5), (103, 10, 0, 6, '3161484100', 1, 8.4),"
        " (104, 0, 22, 6, '3161484100', 1, 8.4);"
        "INSERT INTO reserves (id, contacts_id, orders_id, books_ISBN, quantity, price) VALUES"
        " (200, 1, 10, '2070360024', 1, 0), (201, 1, 10, '3161484100', 1, 0)");
    BookDetailsFrame* frame = Open("2070360024");
    BookDetailsPanel* panel = frame->GetPanel();
    EXPECT_EQ(panel->GetLcOrderspend()->GetItemCount(), 1) << "pending line 100";
    EXPECT_EQ(panel->GetLcOrders()->GetItemCount(), 1) << "open purchase order 20";
    EXPECT_EQ(panel->GetLcHelditems()->GetItemCount(), 1) << "held copy 200";
    frame->Destroy();
}

// A supplier's long name gives way before its number, and ends with a mark where it was cut;
// the editor stays unmodified and saves the same supplier.
TEST_F(BookEditorTest, PreferredSupplierBoxKeepsTheNumberOfALongName)
{
    const wxString name = wxString::FromUTF8("Diffusion Romande du Livre et de la Presse, département des nouveautés");
    Sql("INSERT INTO contacts (id, isSupplier, companyName) VALUES (7, 1, '" + std::string(name.utf8_str()) + "');"
        "UPDATE books SET contacts_id = 7 WHERE ISBN = '2070360024'");
    BookDetailsFrame* frame = Open("2070360024");
    frame->Show();
    frame->Layout();
    wxYield();
    ValuesComboBox* box = frame->GetPanel()->GetCbSupplier();
    const wxString shown = box->GetValue();
    const wxString cut = wxString::FromUTF8("\xE2\x80\xA6") + L" (n\u00b0 0007)";
    ASSERT_TRUE(shown.EndsWith(cut)) << shown;
    EXPECT_TRUE(name.StartsWith(shown.Left(shown.length() - cut.length()))) << shown;
    EXPECT_LE(box->GetTextExtent(shown).x, box->GetSize().x - box->GetSizeFromTextSize(0).x) << shown;
    EXPECT_EQ(box->GetString(box->GetItem(5)), L"Books Ltd (n\u00b0 0005)") << "a short name stays whole";
    EXPECT_FALSE(frame->GetPanel()->IsModified()) << "shortening the shown name is no edit";
    ASSERT_TRUE(frame->GetPanel()->SaveValues());
    EXPECT_EQ(Value("SELECT contacts_id FROM books WHERE ISBN = '2070360024'"), "7");
    frame->Destroy();
}

// A book stored without a VAT rate (as an older version let one be saved) opens with an empty
// VAT box, never another rate shown as its own, and is saved only once a rate is chosen.
TEST_F(BookEditorTest, ABookStoredWithoutAVatRateIsSavedOnlyWithOne)
{
    Sql("UPDATE books SET title = 'Two Hands', vatrates_id = 0 WHERE ISBN = '2070360024'");
    BookDetailsFrame* frame = Open("2070360024");
    BookDetailsPanel* panel = frame->GetPanel();
    wxComboBox* box = static_cast<wxComboBox*>(panel->FindWindow(BooksIds::EdVat));
    EXPECT_EQ(box->GetValue(), "");
    panel->GetTcTitle()->SetValue("Two Hands, typed");
    CapturingLog::Get().Clear();
    EXPECT_FALSE(panel->SaveValues());
    wxLog::FlushActive();
    EXPECT_TRUE(CapturingLog::Get().Contains("Book 2070360024 was not saved: no VAT rate is chosen"))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', title, vatrates_id) FROM books WHERE ISBN = '2070360024'"),
              "Two Hands|0");
    box->SetValue("7.70");
    EXPECT_TRUE(panel->SaveValues()) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', title, vatrates_id) FROM books WHERE ISBN = '2070360024'"),
              "Two Hands, typed|2");
    frame->Destroy();
}

// A text typed in a box that takes typed text is the entry whose whole text it is, or the save
// is refused naming the box and the text: never no entry. An empty picker is no entry; every
// book has a VAT rate and a shipping category. A refused save leaves the editor with what was
// typed.
TEST_F(BookEditorTest, ATypedTextIsTheEntryItNamesOrTheSaveIsRefused)
{
    struct Case
    {
        const char* box;
        int id;            // the box's control
        const char* typed;
        const char* stored; // publisher | VAT rate | supplier | shipping category; empty: refused
        const char* told;
    };
    const Case cases[] = {
        {"VAT rate, another entry's text", BooksIds::EdVat, "7.70", "1|2|5|2", ""},
        {"VAT rate, the default's text without its mark", BooksIds::EdVat, "2.50", "1|1|5|2", ""},
        {"VAT rate, unknown", BooksIds::EdVat, "8.10", "", "\"8.10\" is none of the VAT rates"},
        {"VAT rate, empty", BooksIds::EdVat, "", "", "no VAT rate is chosen\nChoose one from the list"},
        {"VAT rate, blank", BooksIds::EdVat, "  ", "", "no VAT rate is chosen\nChoose one from the list"},
        {"publisher, another entry's text", BooksIds::EdPublisher, "Penguin", "2|1|5|2", ""},
        {"publisher, unknown", BooksIds::EdPublisher, "Penguim", "", "\"Penguim\" is none of the publishers"},
        {"publisher, empty", BooksIds::EdPublisher, " ", "0|1|5|2", ""},
        {"supplier, another entry's text", BooksIds::EdSupplier, "Paper SA (n\xC2\xB0 0006)", "1|1|6|2", ""},
        {"supplier, its name alone", BooksIds::EdSupplier, "Paper SA", "", "\"Paper SA\" is none of the suppliers"},
        {"supplier, empty", BooksIds::EdSupplier, "", "1|1|0|2", ""},
        {"shipping, another entry's text", BooksIds::EdShip, "Letter", "1|1|5|1", ""},
        {"shipping, unknown", BooksIds::EdShip, "Lettre", "", "\"Lettre\" is none of the shipping categories"},
        {"shipping, empty", BooksIds::EdShip, "", "", "no shipping category is chosen"},
    };
    const std::string stored = "SELECT CONCAT_WS('|', publishers_id, vatrates_id, contacts_id, shippingCategory)"
                               " FROM books WHERE ISBN = '2070360024'";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.box);
        Sql("UPDATE books SET title = 'Two Hands', publishers_id = 1, vatrates_id = 1, contacts_id = 5,"
            " shippingCategory = 2 WHERE ISBN = '2070360024'");
        BookDetailsFrame* frame = Open("2070360024");
        BookDetailsPanel* panel = frame->GetPanel();
        wxComboBox* box = static_cast<wxComboBox*>(panel->FindWindow(c.id));
        box->SetValue(wxString::FromUTF8(c.typed));
        panel->GetTcTitle()->SetValue("Two Hands, typed");
        CapturingLog::Get().Clear();
        const bool saved = panel->SaveValues();
        wxLog::FlushActive();
        EXPECT_EQ(saved, *c.stored != '\0') << CapturingLog::Get().Dump();
        EXPECT_EQ(Value(stored), *c.stored ? c.stored : "1|1|5|2");
        if (*c.told)
        {
            EXPECT_TRUE(CapturingLog::Get().Contains("Book 2070360024 was not saved: " + wxString::FromUTF8(c.told)))
                << CapturingLog::Get().Dump();
            EXPECT_EQ(Value("SELECT title FROM books WHERE ISBN = '2070360024'"), "Two Hands");
            EXPECT_EQ(box->GetValue(), wxString::FromUTF8(c.typed));
            EXPECT_EQ(panel->GetTcTitle()->GetValue(), "Two Hands, typed");
            EXPECT_TRUE(panel->IsModified());
        }
        frame->Destroy();
    }
}
