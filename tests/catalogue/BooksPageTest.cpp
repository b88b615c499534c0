#include "app/GB.h"
#include "tests/support/MoneyLiterals.h"
#include "catalogue/BookSearch.h"
#include "catalogue/BooksIds.h"
#include "catalogue/BooksListCtrl.h"
#include "catalogue/BooksPanel.h"
#include "catalogue/BookSelectDlg.h"
#include "common/BookIsbnEntryDlg.h"
#include "common/ValuesCtrls.h"
#include "orders/OrdersData.h"
#include "tests/catalogue/CatalogueFixture.h"
#include "tests/catalogue/EditorExpectations.h"
#include "tests/support/PrintToFile.h"

#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>
#include <vector>

using BooksPageTest = CatalogueFixture;

namespace
{
std::vector<wxString> FoundIsbns(const BookCriteria& criteria)
{
    ArrayOfBookRows rows;
    EXPECT_TRUE(BookSearch::Load(BookSearch::Condition(criteria), wxString(), &rows).IsRead());
    std::vector<wxString> isbns;
    for (size_t i = 0; i < rows.GetCount(); ++i)
        isbns.push_back(rows[i].isbn);
    std::sort(isbns.begin(), isbns.end());
    return isbns;
}

BookCriteria With(wxString BookCriteria::*field, const char* value)
{
    BookCriteria criteria;
    criteria.*field = wxString::FromUTF8(value);
    return criteria;
}

void SetText(wxWindow* page, int id, const wxString& text)
{
    wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(page->FindWindow(id));
    ASSERT_NE(field, nullptr);
    field->SetValue(text); // sends the text event the page listens to
}
} // namespace

TEST_F(BooksPageTest, SearchFindsEachBookOnceByAnyOfItsFields)
{
    const wxString twoHands = "2070360024", policeman = "0140182675", blueSea = "3161484100";
    struct Case
    {
        const char* what;
        BookCriteria criteria;
        std::vector<wxString> expected;
    };
    const Case cases[] = {
        {"nothing given: every book, the two-author one once", BookCriteria(), {policeman, twoHands, blueSea}},
        {"its other author's last name", With(&BookCriteria::author, "Jon"), {twoHands}},
        {"an author's first name", With(&BookCriteria::author, "Flann"), {policeman}},
        {"a quote in the author", With(&BookCriteria::author, "O'Bri"), {policeman}},
        {"a quote finding nothing", With(&BookCriteria::title, "O'"), {}},
        {"keyword inside the keywords", With(&BookCriteria::keyword, "ston"), {twoHands}},
        {"keyword inside the title", With(&BookCriteria::keyword, "Police"), {policeman}},
        {"title only at its start", With(&BookCriteria::title, "Hands"), {}},
        {"title prefix", With(&BookCriteria::title, "Two"), {twoHands}},
        {"ISBN typed with hyphens", With(&BookCriteria::isbn, "2-07-036"), {twoHands}},
        {"ISBN prefix, typed as stored", With(&BookCriteria::isbn, "207036"), {twoHands}},
        {"level prefix", With(&BookCriteria::level, "A"), {twoHands, blueSea}},
        {"category", With(&BookCriteria::category, "Poetry"), {policeman}},
        {"binding", With(&BookCriteria::binding, "Hard"), {policeman, blueSea}},
        {"display category", With(&BookCriteria::displayCategory, "Shelf"), {twoHands, blueSea}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoundIsbns(c.criteria), c.expected) << c.what;

    BookCriteria both = With(&BookCriteria::author, "Smith");
    both.binding = "Hard";
    EXPECT_TRUE(FoundIsbns(both).empty()) << "criteria are joined by AND";
}

TEST_F(BooksPageTest, RowsShowTheListAuthorAndBinding)
{
    ArrayOfBookRows rows;
    ASSERT_TRUE(BookSearch::Load(BookSearch::Condition(With(&BookCriteria::author, "Jones")), "", &rows).IsRead());
    ASSERT_EQ(rows.GetCount(), 1u);
    EXPECT_EQ(rows[0].author, "Smith, Anna");
    EXPECT_EQ(rows[0].binding, "Paperback");
    EXPECT_EQ(rows[0].price, 12.50_fr);
    EXPECT_EQ(rows[0].stock, 3);

    ASSERT_TRUE(BookSearch::Load(BookSearch::Condition(With(&BookCriteria::isbn, "316")), "", &rows).IsRead());
    ASSERT_EQ(rows.GetCount(), 1u);
    EXPECT_EQ(rows[0].author, "") << "a book without list author";
}

TEST_F(BooksPageTest, AScannedEanSearchesItsIsbnAndAWrongOneFindsNothing)
{
    Sql("INSERT INTO books (ISBN, title) VALUES ('9791032305690', 'Sans ISBN-10')");
    BooksPanel* page = new BooksPanel(m_frame, wxID_ANY);
    page->SetPanelType(0);
    page->LoadValues();
    wxTextCtrl* isbn = dynamic_cast<wxTextCtrl*>(page->FindWindow(BooksIds::Isbn));
    SetText(page, BooksIds::Isbn, "9782070360024");
    EXPECT_EQ(isbn->GetValue(), "2070360024");

    Click(page, BooksIds::Search);
    ASSERT_EQ(page->GetList()->GetItemCount(), 1);
    EXPECT_EQ(page->GetList()->GetISBN(0), "2070360024");
    EXPECT_EQ(page->m_statusText, wxString(L"N\u00b0 of results: 1"));

    // A 979 EAN is the book's ISBN itself; one typed by hand with hyphens is found too.
    for (const char* typed : {"9791032305690", "979-10-323-0569-0"})
    {
        SetText(page, BooksIds::Isbn, typed);
        Click(page, BooksIds::Search);
        ASSERT_EQ(page->GetList()->GetItemCount(), 1) << typed;
        EXPECT_EQ(page->GetList()->GetISBN(0), "9791032305690") << typed;
    }

    // A misread code says so, stays to be corrected and finds nothing (not another book).
    const char* const wrongDigit = "Invalid ISBN\nThe check digit is wrong: check the number";
    for (const char* typed : {"9782070360020", "2070360025", "978-2-07-036002-0"})
    {
        CapturingLog::Get().Clear();
        SetText(page, BooksIds::Isbn, typed);
        EXPECT_EQ(isbn->GetValue(), typed);
        Click(page, BooksIds::Search);
        EXPECT_TRUE(Logged(wrongDigit)) << typed;
        EXPECT_EQ(page->GetList()->GetItemCount(), 1) << "the last search's rows stay: " << typed;
        EXPECT_EQ(page->GetList()->GetISBN(0), "9791032305690");
    }
    // A start of an ISBN still searches by prefix.
    SetText(page, BooksIds::Isbn, "978207036002");
    EXPECT_EQ(isbn->GetValue(), "978207036002");
    SetText(page, BooksIds::Isbn, "207036");
    Click(page, BooksIds::Search);
    EXPECT_EQ(page->GetList()->GetItemCount(), 1);
}

TEST_F(BooksPageTest, PercentAndUnderscoreMatchOnlyThemselves)
{
    Sql("INSERT INTO books (ISBN, title, keyword) VALUES ('0306406152', '100% Swiss', 'a_b'),"
        " ('080442957X', '1000 Swiss', 'axb')");
    EXPECT_EQ(FoundIsbns(With(&BookCriteria::title, "100%")), std::vector<wxString>({"0306406152"}));
    EXPECT_EQ(FoundIsbns(With(&BookCriteria::title, "100_")), std::vector<wxString>());
    EXPECT_EQ(FoundIsbns(With(&BookCriteria::keyword, "_")), std::vector<wxString>({"0306406152"}));
    EXPECT_EQ(FoundIsbns(With(&BookCriteria::title, "%")), std::vector<wxString>());
    EXPECT_EQ(FoundIsbns(BookCriteria()).size(), 5u) << "an empty search still lists every book";
}

TEST_F(BooksPageTest, EnterInASearchFieldRunsTheSearch)
{
    BooksPanel* page = new BooksPanel(m_frame, wxID_ANY);
    page->SetPanelType(0);
    page->LoadValues();
    SetText(page, BooksIds::Isbn, "2070360024");
    auto* field = dynamic_cast<wxTextCtrl*>(page->FindWindow(BooksIds::Isbn));
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->HasFlag(wxTE_PROCESS_ENTER)) << "the field hands Enter on";
    wxCommandEvent enter(wxEVT_TEXT_ENTER, BooksIds::Isbn);
    enter.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(page->GetList()->GetItemCount(), 1);
}

TEST_F(BooksPageTest, AChoiceSearchesBySelectedEntryWithoutDefaultMarkOrByTypedText)
{
    BooksPanel* page = new BooksPanel(m_frame, wxID_ANY);
    page->SetPanelType(0);
    page->LoadValues();
    ValuesComboBox* category = dynamic_cast<ValuesComboBox*>(page->FindWindow(BooksIds::Category));
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->GetSelection(), wxNOT_FOUND) << "the choices start with nothing selected";

    category->SetSelection(category->GetItem(1)); // "Novel *", the table's default
    Click(page, BooksIds::Search);
    EXPECT_EQ(page->GetList()->GetItemCount(), 2);

    category->SetSelection(wxNOT_FOUND);
    category->SetValue("Poe");
    Click(page, BooksIds::Search);
    ASSERT_EQ(page->GetList()->GetItemCount(), 1);
    EXPECT_EQ(page->GetList()->GetISBN(0), "0140182675");
}

TEST_F(BooksPageTest, SearchWithoutResultSaysSoAndSortingSurvivesNewSearches)
{
    BooksPanel* page = new BooksPanel(m_frame, wxID_ANY);
    page->SetPanelType(0);
    SetText(page, BooksIds::Title, "Nothing like it");
    Click(page, BooksIds::Search);
    EXPECT_EQ(page->GetList()->GetItemCount(), 0);
    EXPECT_TRUE(Logged("No record found in the database"));
    EXPECT_EQ(page->m_statusText, wxString(L"N\u00b0 of results: 0"));

    SetText(page, BooksIds::Title, "");
    BooksListCtrl* list = page->GetList();
    list->Sort(1); // by title
    list->Sort(1); // again: still ascending
    Click(page, BooksIds::Search);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0, 1), "Blue Sea");
    EXPECT_EQ(list->GetItemText(2, 1), "Two Hands");
    EXPECT_EQ(list->GetItemText(0, 5), "8.40");
}

TEST_F(BooksPageTest, PageModesKeepOnlyTheirButtons)
{
    BooksPanel* main = new BooksPanel(m_frame, wxID_ANY);
    main->SetPanelType(0);
    for (int id : {int(BooksIds::New), int(BooksIds::Delete), int(BooksIds::Order), 5100})
        EXPECT_EQ(main->FindWindow(id), nullptr) << id;
    EXPECT_NE(main->FindWindow(BooksIds::Search), nullptr);

    BookSelectDlg dialog(m_frame, wxID_ANY, "Select book");
    BooksPanel* picker = dialog.GetPanel();
    EXPECT_EQ(picker->FindWindow(BooksIds::Delete), nullptr);
    EXPECT_EQ(picker->FindWindow(BooksIds::Order), nullptr);
    EXPECT_NE(picker->FindWindow(BooksIds::New), nullptr);

    Click(picker, 5100);
    EXPECT_EQ(picker->GetChosenIsbn(), "") << "OK without a selection chooses nothing";
    Click(picker, BooksIds::Search);
    picker->GetList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    const wxString second = picker->GetList()->GetISBN(1);
    dialog.Show();
    Click(picker, 5100);
    EXPECT_EQ(picker->GetChosenIsbn(), second);
}

TEST_F(BooksPageTest, OrderingTheSameBookTwiceGivesTwoDraftLines)
{
    GB::s_clientOrder.reset();
    BooksPanel* page = new BooksPanel(m_frame, wxID_ANY);
    Click(page, BooksIds::Search);
    BooksListCtrl* list = page->GetList();
    list->Order(false);
    EXPECT_FALSE(GB::s_clientOrder) << "nothing selected: no draft";

    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list->Order(false);
    EXPECT_TRUE(Logged("Book added to order"));
    list->Order(false);
    ASSERT_TRUE(GB::s_clientOrder);
    ASSERT_EQ(GB::s_clientOrder->lines.GetCount(), 2u);
    EXPECT_EQ(GB::s_clientOrder->lines[0].isbn, list->GetISBN(0));
    EXPECT_EQ(GB::s_clientOrder->lines[1].isbn, list->GetISBN(0));
    EXPECT_FALSE(GB::s_clientOrder->isStock);

    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list->Order(true);
    EXPECT_TRUE(Logged("Books added to order"));
    ASSERT_TRUE(GB::s_stockOrder);
    EXPECT_TRUE(GB::s_stockOrder->isStock);
    EXPECT_EQ(GB::s_stockOrder->lines.GetCount(), 2u);
    GB::s_clientOrder.reset();
    GB::s_stockOrder.reset();
}

TEST_F(BooksPageTest, NewBookChecksTheIsbnIsFreeAndNeedsAConnection)
{
    BooksPanel* page = new BooksPanel(m_frame, wxID_ANY);

    wxTEST_DIALOG(page->NewValue(), EnterIsbn("2070360024"));
    EXPECT_TRUE(Logged("Record already exists in database"));
    EXPECT_EQ(wxWindow::FindWindowById(BooksIds::BooksEditorWindow), nullptr);

    CapturingLog::Get().Clear();
    ConnectionSource::Clear();
    wxTEST_DIALOG(page->NewValue(), EnterIsbn("123456789X"));
    EXPECT_FALSE(Logged("Record already exists in database"));
    EXPECT_TRUE(Logged("Book 123456789X was not created: there is no connection to the database server"));
    EXPECT_EQ(wxWindow::FindWindowById(BooksIds::BooksEditorWindow), nullptr);
}

TEST_F(BooksPageTest, ActivatingARowOpensOneEditorOnly)
{
    BooksPanel* page = new BooksPanel(m_frame, wxID_ANY);
    Click(page, BooksIds::Search);
    BooksListCtrl* list = page->GetList();
    auto activate = [list](long row) {
        wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
        event.SetEventObject(list);
        event.m_itemIndex = row;
        list->ProcessWindowEvent(event);
    };
    activate(0);
    wxWindow* editor = wxWindow::FindWindowById(BooksIds::BooksEditorWindow);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetLabel(), "Book " + list->GetISBN(0));

    activate(1);
    EXPECT_EQ(wxWindow::FindWindowById(BooksIds::BooksEditorWindow), editor) << "no second editor";
    int editors = 0;
    for (wxWindow* window : wxTopLevelWindows)
        editors += window->GetId() == BooksIds::BooksEditorWindow ? 1 : 0;
    EXPECT_EQ(editors, 1);

    // A history entry goes from the frame to the panel, which opens the history once.
    wxCommandEvent history(wxEVT_MENU, BooksIds::MenuSalesHistory);
    wxTEST_DIALOG(editor->ProcessWindowEvent(history), ExpectHistory("Sales history of book " + list->GetISBN(0)));
    editor->Destroy();
}

// The books list as the shop prints it, through GTK's own printing to a PDF, in a window as
// narrow as a laptop's: every ISBN, price and stock reads whole under its whole heading, and
// the level column holds the books' levels.
TEST_F(BooksPageTest, PrintedListShowsCodesAndNumbersWhole)
{
    Sql("INSERT INTO books (ISBN, title, level, vatrates_id, price, quantity) VALUES"
        " ('9791090636071', 'Le Tour du monde en quatre-vingts jours, édition illustrée', 'Secondary', 1, 12345.50, 120)");
    BooksPanel* page = new BooksPanel(m_frame, wxID_ANY);
    page->SetPanelType(0);
    m_frame->SetClientSize(700, 400);
    m_frame->Show();
    m_frame->Layout();
    Click(page, BooksIds::Search);
    ASSERT_EQ(page->GetList()->GetItemCount(), 4);

    wxString folder = wxFileName::CreateTempFileName("zav-books-print");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    const wxString pdf = folder + "/books.pdf";
    GB::s_printData = std::make_unique<wxPrintData>();
    GB::s_printData->SetPaperId(wxPAPER_A4);
    zavtest::PrintToPdf(*GB::s_printData, pdf);
    {
        const zavtest::GtkPrintDialogAnswer answer;
        ASSERT_TRUE(page->GetList()->Print());
    }
    EXPECT_EQ(zavtest::PdfPages(pdf), 1);
    const wxString text = zavtest::PdfText(pdf);
    for (const char* whole : {"ISBN", "Title", "Author", "Level", "Binding", "Price", "Stock", "9791090636071",
                              "2070360024", "12345.50", "120", "Secondary", "A1", "B2"})
        EXPECT_NE(text.find(wxString::FromUTF8(whole)), wxString::npos) << whole << " is cut or missing\n" << text;
    GB::s_printData.reset();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
