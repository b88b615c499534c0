#include "tests/common/TestList.h"
#include "tests/till/PrintRender.h"
#include "till/ListPrintout.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

using namespace printtest;

namespace
{
// A 600 x 800 page: content 520 wide; the list's columns take 50, 25 and 25 percent of it.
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
    EXPECT_TRUE(DrawnAt(page.image, bold, "Title", 40, 200));
    EXPECT_TRUE(DrawnAt(page.image, bold, "Author", 300, 200));
    EXPECT_TRUE(DrawnAt(page.image, bold, "Price", 430, 200));
    EXPECT_TRUE(RuleAt(page.image, 200 + h));
    const int firstRow = 200 + 2 * h;
    EXPECT_TRUE(DrawnAt(page.image, normal, "Book 0", 40, firstRow));
    EXPECT_TRUE(DrawnAt(page.image, normal, "Author", 300, firstRow + h));
    // The price column is right-aligned, ending one "M" short of its right edge.
    const int priceRight = 430 + 130 - TextSize(normal, "M").x;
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
    // Printable columns all zero wide, then no printable column at all.
    for (int i = 0; i < 3; ++i)
        m_list->SetColumnWidth(i, 0);
    ListPrintout zeroWide("list", m_list);
    Page page = RenderPage(zeroWide, 1);
    ASSERT_TRUE(page.printed);
    EXPECT_TRUE(RuleAt(page.image, 200 + h));
    EXPECT_TRUE(IsBlank(page.image, wxRect(0, 200, 600, h)));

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
