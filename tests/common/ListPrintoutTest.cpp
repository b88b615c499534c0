#include "tests/common/TestList.h"
#include "tests/till/PrintRender.h"
#include "till/ListPrintout.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <algorithm>

using namespace printtest;

namespace
{
// A 600 x 800 page: content 520 wide. On paper the price takes what its values need and the
// texts share the rest by their declared 40 and 30 percent, whatever their widths on screen.
class ListPrintoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "lists");
        m_list = new TestList(m_frame, "Tests/",
                              {{"Title", 40}, {"Author", 30}, {"Price", 30, true, true, true}, {"St", -20}});
        m_list->SetColumnWidth(0, 200);
        m_list->SetColumnWidth(1, 100);
        m_list->SetColumnWidth(2, 100);
        h = TextSize(Swiss(10), "M").y;
        rowsFirst = (static_cast<int>(800.0f - 240) - 2 * h) / h;
        rowsOther = (720 - 2 * h) / h;
    }
    void TearDown() override { m_frame->Destroy(); }

    void FillRows(int count)
    {
        std::vector<std::vector<wxString>> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({wxString::Format("Book %d", i), "Author", wxString::Format("%d.50", i), "S"});
        m_list->SetRows(rows);
    }

    static bool RuleAt(const wxImage& page, int y)
    {
        return !IsBlank(page, wxRect(45, y, 1, 1)) && !IsBlank(page, wxRect(555, y, 1, 1));
    }

    wxFrame* m_frame = nullptr;
    TestList* m_list = nullptr;
    int h = 0;
    int rowsFirst = 0;
    int rowsOther = 0;
};
} // namespace

TEST_F(ListPrintoutTest, FirstPageHasHeadingRowsAndClosingRule)
{
    FillRows(3);
    ListPrintout printout("list", m_list);
    const Page page = RenderPage(printout, 1);
    ASSERT_TRUE(page.printed);

    const wxFont bold = Swiss(10, true);
    const wxFont normal = Swiss(10);
    const int m = TextSize(normal, "M").x;
    const int price = std::max(TextSize(bold, "Price").x, TextSize(normal, ZAVListCtrl::kLongestNumber).x) + m;
    // Every text whole, the texts share the rest of the line as their list declared them.
    const int titleWhole = TextSize(normal, "Book 0").x + m;
    const int authorWhole = TextSize(bold, "Author").x + m;
    const int rest = 520 - price - titleWhole - authorWhole;
    const int title = titleWhole + static_cast<int>(rest * 40 / 70);
    const int author = authorWhole + static_cast<int>(rest * 30 / 70);
    EXPECT_TRUE(DrawnAt(page.image, bold, "Title", 40, 200));
    EXPECT_TRUE(DrawnAt(page.image, bold, "Author", 40 + title, 200));
    EXPECT_TRUE(DrawnAt(page.image, bold, "Price", 40 + title + author, 200));
    EXPECT_TRUE(RuleAt(page.image, 200 + h));
    const int firstRow = 200 + 2 * h;
    EXPECT_TRUE(DrawnAt(page.image, normal, "Book 0", 40, firstRow));
    EXPECT_TRUE(DrawnAt(page.image, normal, "Author", 40 + title, firstRow + h));
    // The price column is right-aligned, ending one "M" short of its right edge.
    const int priceRight = 40 + title + author + price - m;
    EXPECT_TRUE(DrawnAt(page.image, normal, "2.50", priceRight - TextSize(normal, "2.50").x,
                        firstRow + 2 * h));
    EXPECT_TRUE(IsBlank(page.image, wxRect(0, firstRow + 3 * h, 600, 20)));
    // Below the empty slots, at the same height on every page.
    EXPECT_TRUE(RuleAt(page.image, firstRow + (rowsFirst + 1) * h));
}

TEST_F(ListPrintoutTest, PagesFollowTheRowsPerPage)
{
    FillRows(rowsFirst + rowsOther + 1);
    ListPrintout printout("list", m_list);
    int from = 0, to = 0, selFrom = 0, selTo = 0;
    printout.GetPageInfo(&from, &to, &selFrom, &selTo);
    EXPECT_EQ((std::vector<int>{from, to, selFrom, selTo}), (std::vector<int>{1, 1000, 1, 1000}));

    EXPECT_TRUE(printout.HasPage(1));
    RenderPage(printout, 1);
    EXPECT_TRUE(printout.HasPage(2));
    EXPECT_TRUE(printout.HasPage(3));
    EXPECT_FALSE(printout.HasPage(4));

    // Later pages start at 40 without the page header; page 3 holds the last row alone.
    const Page second = RenderPage(printout, 2);
    EXPECT_TRUE(DrawnAt(second.image, Swiss(10, true), "Title", 40, 40));
    EXPECT_TRUE(DrawnAt(second.image, Swiss(10), wxString::Format("Book %d", rowsFirst), 40, 40 + 2 * h));
    const Page third = RenderPage(printout, 3);
    EXPECT_TRUE(DrawnAt(third.image, Swiss(10), wxString::Format("Book %d", rowsFirst + rowsOther), 40,
                        40 + 2 * h));
    EXPECT_TRUE(IsBlank(third.image, wxRect(0, 40 + 3 * h, 600, 20)));
    EXPECT_TRUE(RuleAt(third.image, 40 + 2 * h + (rowsOther + 1) * h));
}

TEST_F(ListPrintoutTest, SelectedRowsAloneArePrinted)
{
    FillRows(10);
    m_list->Select({3, 7});
    ListPrintout printout("list", m_list);
    const Page page = RenderPage(printout, 1);
    EXPECT_TRUE(DrawnAt(page.image, Swiss(10), "Book 3", 40, 200 + 2 * h));
    EXPECT_TRUE(DrawnAt(page.image, Swiss(10), "Book 7", 40, 200 + 3 * h));
    EXPECT_TRUE(IsBlank(page.image, wxRect(0, 200 + 4 * h, 600, 3 * h)));
    EXPECT_FALSE(printout.HasPage(2));
}

TEST_F(ListPrintoutTest, ListsWithoutWidthStillPrintTheirFrame)
{
    FillRows(2);
    // Printable columns all shrunk to nothing on screen still print, sharing the line alike;
    // then no printable column at all.
    for (int i = 0; i < 3; ++i)
        m_list->SetColumnWidth(i, 0);
    ListPrintout zeroWide("list", m_list);
    Page page = RenderPage(zeroWide, 1);
    ASSERT_TRUE(page.printed);
    EXPECT_TRUE(RuleAt(page.image, 200 + h));
    EXPECT_TRUE(DrawnAt(page.image, Swiss(10, true), "Title", 40, 200));
    EXPECT_TRUE(DrawnAt(page.image, Swiss(10), "Book 1", 40, 200 + 3 * h));

    TestList* bare = new TestList(m_frame, "Tests/", {{"Status", -16}});
    bare->SetRows({{"x"}});
    ListPrintout nothing("list", bare);
    page = RenderPage(nothing, 1);
    ASSERT_TRUE(page.printed);
    EXPECT_TRUE(RuleAt(page.image, 200 + h));
    EXPECT_TRUE(RuleAt(page.image, 200 + 2 * h + (rowsFirst + 1) * h));

    // A page narrower than its margins draws no column at all.
    m_list->SetColumnWidth(0, 200);
    ListPrintout narrow("list", m_list);
    EXPECT_TRUE(RenderPage(narrow, 1, wxSize(60, 800)).printed);

    ListPrintout none("list", nullptr);
    EXPECT_FALSE(none.HasPage(1));
}

// A books list squeezed on screen, as a narrow window leaves it: on paper its ISBN, price and
// stock show whole under whole headings, found by what the list declared, a short text takes
// what its value needs and the title the rest, whatever the screen squeezed them to.
TEST_F(ListPrintoutTest, CodesAndNumbersPrintWholeAndTextsShareTheRest)
{
    TestList* books = new TestList(m_frame, "Tests/",
                                   {{"ISBN", 10, true, false, true, ColumnHolds::Isbn},
                                    {"Title", 25, true, false, true, ColumnHolds::Title},
                                    {"Level", 15},
                                    {"Price", 10, true, true, false, ColumnHolds::Amount},
                                    {"Stock", 8, true, true, true, ColumnHolds::Number}});
    const int onScreen[] = {40, 300, 5, 20, 10};
    for (int i = 0; i < 5; ++i)
        books->SetColumnWidth(i, onScreen[i]);
    const wxString title = "Le Tour du monde en quatre-vingts jours et autres voyages extraordinaires";
    books->SetRows({{"9782950340012", title, "Secondary", "1234.50", "12"}});
    ListPrintout printout("list", books);
    // A page 700 wide: a line of 620.
    const Page page = RenderPage(printout, 1, wxSize(700, 800));
    ASSERT_TRUE(page.printed);

    const wxFont bold = Swiss(10, true);
    const wxFont normal = Swiss(10);
    const int m = TextSize(normal, "M").x;
    const auto need = [&](const char* heading, const char* longest) {
        return std::max(TextSize(bold, heading).x, TextSize(normal, longest).x) + m;
    };
    const int isbn = need("ISBN", ZAVListCtrl::kLongestIsbn);
    const int price = need("Price", ZAVListCtrl::kLongestAmount);
    const int stock = need("Stock", ZAVListCtrl::kLongestNumber);
    const int left = 620 - isbn - price - stock;
    // The level takes what its value needs, the title all the rest.
    const int level = need("Level", "Secondary");
    const int titleWidth = left - level;
    const int levelAt = 40 + isbn + titleWidth;
    const int priceAt = levelAt + level;
    const int stockAt = priceAt + price;
    ASSERT_GT(titleWidth, TextSize(normal, ZAVListCtrl::kTitleShownAtLeast).x);
    EXPECT_TRUE(DrawnAt(page.image, bold, "Title", 40 + isbn, 200));
    EXPECT_TRUE(DrawnAt(page.image, bold, "Level", levelAt, 200));
    EXPECT_TRUE(DrawnAt(page.image, bold, "Price", priceAt, 200));
    EXPECT_TRUE(DrawnAt(page.image, bold, "Stock", stockAt, 200));
    const int row = 200 + 2 * h;
    EXPECT_TRUE(DrawnAt(page.image, normal, "9782950340012", 40, row));
    EXPECT_TRUE(DrawnAt(page.image, normal, "1234.50", priceAt + price - m - TextSize(normal, "1234.50").x, row));
    EXPECT_TRUE(DrawnAt(page.image, normal, "12", stockAt + stock - m - TextSize(normal, "12").x, row));
    EXPECT_TRUE(DrawnAt(page.image, normal, "Secondary", levelAt, row));
}

// The print preview draws the page on a bitmap a fraction of its size, where each letter is
// rounded to its few pixels: the list is laid out there as on paper, its columns as wide and
// its texts cut alike, whatever the zoom.
TEST_F(ListPrintoutTest, ThePreviewLaysTheListOutAsThePaperDoes)
{
    TestList* books = new TestList(m_frame, "Tests/",
                                   {{"ISBN", 10, true, false, true, ColumnHolds::Isbn},
                                    {"Title", 25, true, false, true, ColumnHolds::Title},
                                    {"Author", 15, true, false, true, ColumnHolds::Name},
                                    {"Level", 15},
                                    {"Binding", 15},
                                    {"Price", 10, true, true, false, ColumnHolds::Amount},
                                    {"Stock", 8, true, true, true, ColumnHolds::Number}});
    books->SetRows({{"9791090636071", "Le Tour du monde en quatre-vingts jours", "Rossier, Jean-Daniel",
                     "8-12 years", "Paperback", "12345.50", "120"}});
    const wxSize a4(794, 1123);
    ListPrintout paper("list", books);
    ASSERT_TRUE(RenderPage(paper, 1, a4).printed);
    for (double zoom : {0.3, 0.45, 0.7})
    {
        ListPrintout preview("list", books);
        ASSERT_TRUE(RenderPreview(preview, 1, a4, zoom).printed);
        EXPECT_EQ(preview.GetColumnWidths(), paper.GetColumnWidths()) << "zoom " << zoom;
    }
}
