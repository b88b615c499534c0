#include "common/PhonesListCtrl.h"
#include "common/ValueRow.h"
#include "tests/till/FaxColumns.h"
#include "tests/till/PrintRender.h"
#include "till/FaxOrderPrintout.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <algorithm>
#include <vector>

using namespace printtest;

namespace
{
// The shop's columns of 20, 30, 10 and 20 percent, which leave a fifth of the line to none.
ArrayOfValueRows ShopFaxColumns()
{
    return FaxColumns({{20, "ISBN"}, {30, "Title"}, {10, "Qty"}, {20, "Line ref."}});
}

wxFont ListFont(bool bold = false)
{
    return wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
}

// Where each column starts on a 600 x 800 page, whose line is 520 wide from 40: the ISBN, the
// quantity and the line reference as wide as their heading or widest value and a letter's
// gap; the title the whole rest of the line.
std::vector<int> ColumnStarts(std::initializer_list<const char*> widestIsbnQtyRef)
{
    const std::vector<const char*> widest(widestIsbnQtyRef);
    const int gap = TextSize(ListFont(), "M").x;
    const auto need = [&](const char* heading, const char* value) {
        return std::max(TextSize(ListFont(true), heading).x, TextSize(ListFont(), value).x) + gap;
    };
    const int isbn = need("ISBN", widest[0]);
    const int qty = need("Qty", widest[1]);
    const int ref = need("Line ref.", widest[2]);
    const int title = 520 - isbn - qty - ref;
    return {40, 40 + isbn, 40 + isbn + title, 40 + isbn + title + qty};
}

wxArrayString Fields(std::initializer_list<const char*> texts)
{
    wxArrayString fields;
    for (const char* text : texts)
        fields.Add(text);
    return fields;
}
} // namespace

TEST(FaxOrderPrintoutTest, EachFieldStaysInItsColumnWhateverItHolds)
{
    const ArrayOfValueRows columns = ShopFaxColumns();
    const std::vector<wxArrayString> lines = {Fields({"2070360024", "A; B", "3", "0007-0123"}),
                                              Fields({"0140182675", "Blue", "1"})};
    FaxOrderPrintout printout("fax order");
    EXPECT_FALSE(printout.HasPage(1)) << "no lines, no page";
    printout.SetListHeader(&columns);
    printout.SetData(&lines, 12, "Books Ltd", nullptr);
    const Page page = RenderPage(printout, 1);
    ASSERT_TRUE(page.printed);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));

    const int h = TextSize(ListFont(), "M").y;
    const std::vector<int> at = ColumnStarts({"2070360024", "3", "0007-0123"});
    EXPECT_TRUE(DrawnAt(page.image, ListFont(true), "Title", at[1], 200));
    EXPECT_TRUE(DrawnAt(page.image, ListFont(true), "Line ref.", at[3], 200));
    const int row = 200 + 2 * h;
    EXPECT_TRUE(DrawnAt(page.image, ListFont(), "2070360024", 40, row));
    EXPECT_TRUE(DrawnAt(page.image, ListFont(), "A; B", at[1], row)) << "the title keeps its semicolon";
    EXPECT_TRUE(DrawnAt(page.image, ListFont(), "3", at[2], row));
    EXPECT_TRUE(DrawnAt(page.image, ListFont(), "0007-0123", at[3], row));
    EXPECT_TRUE(DrawnAt(page.image, ListFont(), "1", at[2], row + h));
    EXPECT_TRUE(IsBlank(page.image, wxRect(at[3], row + h, 100, h))) << "a missing field is empty";
    EXPECT_EQ(printout.GetColumnWidths().size(), 4u);
}

TEST(FaxOrderPrintoutTest, HeaderNamesAddresseeReferenceAndPhonesAboveAFixedHeading)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "fax");
    PhonesListCtrl* phones = new PhonesListCtrl(frame, wxID_ANY); // no contact: no phones
    const ArrayOfValueRows columns = ShopFaxColumns();
    const std::vector<wxArrayString> lines = {Fields({"2070360024", "Two Hands", "2", "[stock]"})};
    FaxOrderPrintout printout("fax order");
    printout.SetListHeader(&columns);
    printout.SetData(&lines, 12, "Books Ltd", phones);
    const Page page = RenderPage(printout, 1);
    ASSERT_TRUE(page.printed);

    const wxFont header = Swiss(10, true);
    const int h = TextSize(ListFont(), "M").y;
    EXPECT_TRUE(DrawnAt(page.image, header, "To: ", 40, 200 + 2 * h));
    EXPECT_TRUE(DrawnAt(page.image, header, "Books Ltd", 40 + TextSize(header, "To: ").x, 200 + 2 * h));
    EXPECT_TRUE(DrawnAt(page.image, header, "Subject: order", 40, 200 + 3 * h));
    EXPECT_TRUE(DrawnAt(page.image, header, "0012", 40 + TextSize(header, "Order reference: ").x, 200 + 4 * h));
    EXPECT_TRUE(DrawnAt(page.image, ListFont(true), "ISBN", 40, 200 + 16 * h));
    EXPECT_TRUE(DrawnAt(page.image, ListFont(), "[stock]", ColumnStarts({"2070360024", "2", "[stock]"})[3], 200 + 18 * h));
    frame->Destroy();
}
