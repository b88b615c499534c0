#include "common/PhonesListCtrl.h"
#include "common/ValueRow.h"
#include "tests/till/FaxColumns.h"
#include "tests/till/PrintRender.h"
#include "till/FaxOrderPrintout.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

using namespace printtest;

namespace
{
// On a 600 x 800 page the content is 520 wide: the columns of 20, 30, 10 and 20 percent
// start at 40, 144, 300 and 352.
ArrayOfValueRows ShopFaxColumns()
{
    return FaxColumns({{20, "ISBN"}, {30, "Title"}, {10, "Qty"}, {20, "Line ref."}});
}

wxFont ListFont(bool bold = false)
{
    return wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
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
    EXPECT_TRUE(DrawnAt(page.image, ListFont(true), "Title", 144, 200));
    EXPECT_TRUE(DrawnAt(page.image, ListFont(true), "Line ref.", 352, 200));
    const int row = 200 + 2 * h;
    EXPECT_TRUE(DrawnAt(page.image, ListFont(), "2070360024", 40, row));
    EXPECT_TRUE(DrawnAt(page.image, ListFont(), "A; B", 144, row)) << "the title keeps its semicolon";
    EXPECT_TRUE(DrawnAt(page.image, ListFont(), "3", 300, row));
    EXPECT_TRUE(DrawnAt(page.image, ListFont(), "0007-0123", 352, row));
    EXPECT_TRUE(DrawnAt(page.image, ListFont(), "1", 300, row + h));
    EXPECT_TRUE(IsBlank(page.image, wxRect(352, row + h, 100, h))) << "a missing field is empty";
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
    EXPECT_TRUE(DrawnAt(page.image, ListFont(), "[stock]", 352, 200 + 18 * h));
    frame->Destroy();
}
