#include "app/GB.h"
#include "deliveries/CheckInRow.h"
#include "till/LabelPrintout.h"
#include "till/LineShares.h"
#include "till/ZAVPrintout.h"
#include "tests/till/PrintRender.h"

#include "tests/support/MoneyLiterals.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/dc.h>

#include <functional>
#include <vector>

using namespace printtest;

namespace
{
// A page that runs the given drawing after the base's page preparation.
class Sheet : public ZAVPrintout
{
public:
    explicit Sheet(std::function<void(Sheet&, wxDC*)> draw) : ZAVPrintout("sheet"), m_draw(draw) {}
    bool OnPrintPage(int) override
    {
        wxDC* dc = InitDC();
        if (!dc)
            return false;
        m_draw(*this, dc);
        return true;
    }

private:
    std::function<void(Sheet&, wxDC*)> m_draw;
};

class PrintoutTest : public testing::Test
{
protected:
    void TearDown() override
    {
        GB::s_logo.reset();
        GB::s_labellogo.reset();
        GB::s_header.reset();
        GB::s_labelHeader.reset();
    }
};

int LineHeight(const wxFont& font, const wxString& letter = "M")
{
    return TextSize(font, letter).y;
}
} // namespace

TEST_F(PrintoutTest, ClippingHelpersCutFromTheEndWithAnEllipsisAndAlignInTheirColumn)
{
    const wxFont font = Swiss(10);
    const int m = TextSize(font, "M").x;
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    const wxString cut = "123" + ellipsis;
    const int cutWide = TextSize(font, cut).x;
    const int fiveWide = TextSize(font, "12345").x;
    enum Helper { Left, Right, Center };
    struct Case
    {
        const char* what;
        Helper helper;
        wxString text;
        int width;
        bool clip;
        wxString drawn;
        int x; // where the drawn text starts, the column starting at 100
    };
    const wxString amount = "1234567.50";
    const int amountWide = TextSize(font, amount).x;
    const wxString title = "Les Mondes";
    const Case cases[] = {
        {"left, too wide: the longest prefix that fits with the mark", Left, amount, cutWide, true,
         cut, 100},
        {"left, one pixel short of the mark's room: a character less", Left, amount, cutWide - 1,
         true, "12" + ellipsis, 100},
        {"left, exactly as wide as the column: whole, no mark", Left, amount, amountWide, true,
         amount, 100},
        {"left, cut after a space: the mark follows the word", Left, title,
         TextSize(font, "Les " + ellipsis).x, true, "Les" + ellipsis, 100},
        {"left, room for the mark alone", Left, amount, TextSize(font, ellipsis).x, true, ellipsis,
         100},
        {"right, clipped: characters dropped from the end", Right, amount, cutWide + m, true, cut,
         100},
        {"right, unclipped: ends one M short, starts left of the column", Right, amount, fiveWide,
         false, amount, 100 + fiveWide - m - amountWide},
        {"centre, unclipped and too wide: starts left of the column", Center, amount, fiveWide,
         false, amount, 100 + (fiveWide - amountWide) / 2},
        {"centre, clipped", Center, amount, cutWide, true, cut, 100},
    };
    for (const Case& c : cases)
    {
        Sheet sheet([&](Sheet& s, wxDC* dc) {
            dc->SetFont(font);
            if (c.helper == Left)
                s.DrawString(dc, c.text, 100, 50, c.width);
            else if (c.helper == Right)
                s.DrawStringRight(dc, c.text, 100, 50, c.width, c.clip);
            else
                s.DrawStringCenter(dc, c.text, 100, 50, c.width, c.clip);
        });
        const Page page = RenderPage(sheet, 1);
        EXPECT_TRUE(DrawnAt(page.image, font, c.drawn, c.x, 50)) << c.what;
        if (c.drawn != c.text)
        {
            const int drawnWide = TextSize(font, c.drawn).x;
            EXPECT_TRUE(IsBlank(page.image, wxRect(c.x + drawnWide + 1, 40, 300, 40))) << c.what;
        }
    }

    Sheet empty([&](Sheet& s, wxDC* dc) { s.DrawString(dc, "", 100, 50, 0); s.DrawString(dc, "W", 100, 50, 0); });
    EXPECT_TRUE(IsBlank(RenderPage(empty, 1).image, wxRect(0, 0, 600, 800)));
}

TEST_F(PrintoutTest, PageHeaderStartsBelowAThirdOfTheLogo)
{
    GB::s_header = std::make_unique<wxArrayString>();
    GB::s_header->Add("The Book Corner");
    GB::s_header->Add("Rue du Lac 3");
    Sheet sheet([](Sheet& s, wxDC* dc) { s.DrawHeader(dc); });
    const wxFont base = Swiss(7);
    const int h = LineHeight(base, "The Book Corner");

    Page page = RenderPage(sheet, 1);
    EXPECT_TRUE(DrawnAt(page.image, base, "The Book Corner", 40, 40));
    EXPECT_TRUE(DrawnAt(page.image, base, "Rue du Lac 3", 40, 40 + h));

    wxImage logo(30, 300);
    logo.SetRGB(wxRect(0, 0, 30, 300), 0, 0, 0);
    GB::s_logo = std::make_unique<wxBitmap>(logo);
    page = RenderPage(sheet, 1);
    EXPECT_TRUE(DrawnAt(page.image, base, "The Book Corner", 40, 140));
    // The logo stands at (40, 40) at a third of its size.
    EXPECT_FALSE(IsBlank(page.image, wxRect(41, 41, 8, 98)));
    EXPECT_TRUE(IsBlank(page.image, wxRect(51, 40, 20, 99)));
}

TEST_F(PrintoutTest, LabelHeaderDrawsFourLinesAndReturnsThePositionBelow)
{
    GB::s_labelHeader = std::make_unique<wxArrayString>();
    for (const char* line : {"Line A", "Line B", "Line C", "Line D", "Line E", "Line F"})
        GB::s_labelHeader->Add(line);
    int position = -1;
    Sheet sheet([&](Sheet& s, wxDC* dc) { s.DrawLabelHeader(dc, &position); });
    const wxFont base = Swiss(7);
    const int h = LineHeight(base, "Line A");

    const Page page = RenderPage(sheet, 1);
    // Inside the label's margin of 10, at its top too.
    EXPECT_TRUE(IsBlank(page.image, wxRect(0, 0, 600, 10)));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(DrawnAt(page.image, base, GB::s_labelHeader->Item(i), 10, 10 + i * h)) << i;
    EXPECT_TRUE(IsBlank(page.image, wxRect(0, 10 + 4 * h, 600, 200)));
    EXPECT_EQ(position, 10 + 5 * h);

    GB::s_labelHeader.reset();
    position = -1;
    RenderPage(sheet, 1);
    EXPECT_EQ(position, -1) << "without header lines the position is left alone";
}

TEST_F(PrintoutTest, PreviewShrinksThePageOntoItsBitmap)
{
    double scale = 0;
    Sheet sheet([&](Sheet&, wxDC* dc) { dc->GetUserScale(&scale, &scale); });
    // The toolkit's preview hands a bitmap smaller than the printer page.
    wxBitmap bitmap(300, 400, 24);
    wxMemoryDC dc(bitmap);
    sheet.SetDC(&dc);
    sheet.SetPPIScreen(96, 96);
    sheet.SetPPIPrinter(192, 192);
    sheet.SetPageSizePixels(1200, 1600);
    ASSERT_TRUE(sheet.OnPrintPage(1));
    // 300 / 1200 of the printer's doubled resolution.
    EXPECT_DOUBLE_EQ(scale, 0.5);
    sheet.SetDC(nullptr);
    EXPECT_FALSE(sheet.OnPrintPage(1)) << "no device context, no page";
}

// ---- labels ----

namespace
{
CheckInRow LabelRecord()
{
    CheckInRow row;
    row.price = 12.50_fr;
    row.supplierId = 12;
    row.date = wxDateTime(3, wxDateTime::Mar, 2009);
    row.isbn = "2070360024";
    row.category = "Novels";
    row.displayCategory = "Window 2";
    row.coId = 345;
    row.qty = 2;
    row.treatment = "Mail";
    row.clientTitle = "Mrs";
    row.clientName = "Ada Lovelace";
    row.street1 = "Rue Haute 4";
    row.postcode = "1200";
    row.place = "Geneva";
    row.country = "Switzerland";
    return row;
}

const wxSize kLabel(400, 300);
const int kW = 400 - 20;
const int kHl = 300 - 20;
const wxString kCode = "0012090303-0345-2070360024-1250-2-Mail";

Page RenderLabel(const CheckInRow& row, int kind)
{
    LabelPrintout label("label");
    label.SetData(&row, kind);
    return RenderPage(label, 1, kLabel);
}

int CodeY()
{
    return kHl - LineHeight(Swiss(6, true)) + 10;
}
} // namespace

TEST_F(PrintoutTest, LabelHasOnePageOnceItHasARecord)
{
    LabelPrintout label("label");
    EXPECT_FALSE(label.HasPage(1));
    const CheckInRow row;
    label.SetData(&row, 0);
    EXPECT_TRUE(label.HasPage(1));
    EXPECT_FALSE(label.HasPage(2));
    int from = 0, to = 0, selFrom = 0, selTo = 0;
    label.GetPageInfo(&from, &to, &selFrom, &selTo);
    EXPECT_EQ((std::vector<int>{from, to, selFrom, selTo}), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(PrintoutTest, StockLabelShowsPriceCategoriesIsbnAndStockCode)
{
    const Page page = RenderLabel(LabelRecord(), 0);
    ASSERT_TRUE(page.printed);

    const wxFont priceFont = Swiss(12, true);
    const wxFont code = Swiss(6, true);
    const int priceX = 10 + kW - TextSize(priceFont, "M").x - TextSize(priceFont, "12.50 Frs").x;
    EXPECT_TRUE(DrawnAt(page.image, priceFont, "12.50 Frs", priceX, 10));

    // Without label header or logo the lines start two label lines (plus 10) down.
    const int h = LineHeight(Swiss(7));
    const int y = 2 * h + 10;
    EXPECT_TRUE(DrawnAt(page.image, code, "Novels", 10, y));
    EXPECT_FALSE(DrawnAt(page.image, code, "Novels", 11, y)) << "a pixel off is elsewhere";
    EXPECT_TRUE(DrawnAt(page.image, code, "Window 2", 10, y + h));
    EXPECT_TRUE(DrawnAt(page.image, code, "ISBN 2070360024", 10, y + 2 * h));
    const int codeX = 10 + kW - TextSize(code, "M").x - TextSize(code, "0012090303").x;
    EXPECT_TRUE(DrawnAt(page.image, code, "0012090303", codeX, y + 2 * h));
    EXPECT_TRUE(IsBlank(page.image, wxRect(0, y + 3 * h, 400, 300)));
}

TEST_F(PrintoutTest, StockLabelLinesGoBelowATallLabelHeader)
{
    GB::s_labelHeader = std::make_unique<wxArrayString>();
    for (const char* line : {"The Book Corner", "Rue du Lac 3", "Geneva", "022 000 00 00"})
        GB::s_labelHeader->Add(line);
    const int headerBottom = 10 + 5 * LineHeight(Swiss(7), "The Book Corner");
    ASSERT_GT(headerBottom, 2 * LineHeight(Swiss(7)) + 10);
    const Page page = RenderLabel(LabelRecord(), 0);
    EXPECT_TRUE(DrawnAt(page.image, Swiss(6, true), "Novels", 10, headerBottom));
}

TEST_F(PrintoutTest, ClientCollectLabelShowsNameTickWordsAndCollectionCode)
{
    const wxFont nine = Swiss(9);
    const wxFont eight = Swiss(8);
    const int wI = TextSize(nine, "I").x;
    const int hI = LineHeight(nine, "I");
    const int h8 = LineHeight(eight, "I");

    // The label's lines start below its top margin of 10.
    const Page page = RenderLabel(LabelRecord(), 1);
    EXPECT_TRUE(IsBlank(page.image, wxRect(0, 0, 400, 10)));
    EXPECT_TRUE(DrawnAt(page.image, nine, "Mrs", 10, 10));
    EXPECT_TRUE(DrawnAt(page.image, nine, "Ada Lovelace", 10 + wI + TextSize(nine, "Mrs").x, 10));
    const char* const ticks[] = {"Email", "Tel", "Fax", "Post"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(DrawnAt(page.image, eight, ticks[i], 20, 10 + hI + (i + 1) * h8)) << ticks[i];
    EXPECT_TRUE(DrawnAt(page.image, Swiss(6, true), kCode, 10, CodeY()));

    // Any kind but 0 and 2 is a client-collect label; a stock line has no collection code.
    CheckInRow anonymous = LabelRecord();
    anonymous.clientTitle.clear();
    anonymous.clientName.clear();
    anonymous.coId = 0;
    const Page plain = RenderLabel(anonymous, 7);
    EXPECT_TRUE(DrawnAt(plain.image, eight, "Email", 20, 10 + h8));
    EXPECT_TRUE(IsBlank(plain.image, wxRect(0, CodeY() - 2, 400, 30)));
}

TEST_F(PrintoutTest, AddressLabelShowsNameAndPostalAddress)
{
    const wxFont nine = Swiss(9);
    const int wI = TextSize(nine, "I").x;
    const int hI = LineHeight(nine, "I");

    const Page page = RenderLabel(LabelRecord(), 2);
    EXPECT_TRUE(IsBlank(page.image, wxRect(0, 0, 400, 10)));
    EXPECT_TRUE(DrawnAt(page.image, nine, "Mrs", 20, 10));
    EXPECT_TRUE(DrawnAt(page.image, nine, "Ada Lovelace", 20 + wI + TextSize(nine, "Mrs").x, 10));
    EXPECT_TRUE(DrawnAt(page.image, nine, "Rue Haute 4", 20, 10 + hI));
    EXPECT_TRUE(DrawnAt(page.image, nine, "1200", 20, 10 + 2 * hI));
    EXPECT_TRUE(DrawnAt(page.image, nine, "Geneva", 20 + wI + TextSize(nine, "1200").x, 10 + 2 * hI));
    EXPECT_TRUE(DrawnAt(page.image, nine, "Switzerland", 20, 10 + 3 * hI));
    EXPECT_TRUE(DrawnAt(page.image, Swiss(6, true), kCode, 10, CodeY()));

    // Without a name the first street follows the title; no client order, no code.
    CheckInRow contact = LabelRecord();
    contact.clientName.clear();
    contact.coId = 0;
    const Page plain = RenderLabel(contact, 2);
    const int afterTitle = 20 + wI + TextSize(nine, "Mrs").x;
    EXPECT_TRUE(DrawnAt(plain.image, nine, "Rue Haute 4", afterTitle, 10));
    EXPECT_TRUE(DrawnAt(plain.image, nine, "1200", afterTitle, 10 + hI));
    EXPECT_TRUE(IsBlank(plain.image, wxRect(0, CodeY() - 2, 400, 30)));
}

// ---- the columns' share of a printed line ----

TEST(LineSharesTest, WholeColumnsFirstThenCodesThenTextsShareTheRest)
{
    const CellFit W = CellFit::Whole, C = CellFit::Code, T = CellFit::Text;
    struct Case
    {
        const char* what;
        std::vector<ColumnNeed> columns;
        int line;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"texts share what the whole column leaves by their percents",
         {{W, 100, 0, 10}, {T, 50, 0, 60}, {T, 50, 0, 40}}, 500, {100, 240, 160}},
        {"a text whose share is below its least keeps its least",
         {{W, 100, 0, 10}, {T, 50, 0, 90}, {T, 100, 0, 10}}, 500, {100, 300, 100}},
        {"a short text takes its widest value, the title all the rest",
         {{W, 100, 0, 10}, {T, 150, 400, 40}, {T, 40, 80, 30}}, 500, {100, 320, 80}},
        {"a code takes its widest value where the line has room; the text the rest",
         {{C, 50, 150, 10}, {T, 50, 0, 10}}, 500, {150, 350}},
        {"codes short of room: the one that wants less is whole, the other takes what is left",
         {{W, 100, 0, 10}, {C, 50, 120, 10}, {C, 50, 2000, 10}, {T, 100, 0, 10}}, 500, {100, 120, 180, 100}},
        // A column's floor (its heading and one-word values) follows its percent, then its
        // heading; a code's usual length follows its heading.
        {"a line too short takes the room of every text, a title's with the others', in proportion to it",
         {{W, 100, 0, 10}, {T, 200, 0, 10, 40, 40}, {T, 100, 0, 10, 60, 60}}, 300, {100, 120, 80}},
        {"texts take from each in proportion to its room above its floor",
         {{W, 100, 0, 10}, {T, 200, 0, 10, 50, 50}, {T, 150, 0, 10, 50, 50}}, 300, {100, 110, 90}},
        {"a code of usual length keeps its line while the texts give up their start",
         {{C, 80, 300, 10, 40, 0, 200}, {T, 150, 0, 10, 100, 50}}, 300, {200, 100}},
        {"then the texts down to their headings, before a code of usual length gives way",
         {{C, 80, 300, 10, 40, 0, 200}, {T, 150, 0, 10, 100, 50}}, 215, {165, 50}},
        // A name's readable start (its last value) gives way after the codes' usual length.
        {"a name keeps its readable start while a code can still give way above its least line",
         {{C, 80, 300, 10, 40, 0, 200}, {T, 150, 0, 10, 100, 50, 0, 90}}, 215, {125, 90}},
        {"then the names down to their headings, once the codes are down to their least line",
         {{C, 80, 300, 10, 40, 0, 200}, {T, 150, 0, 10, 100, 50, 0, 90}}, 150, {80, 70}},
        {"then the codes down to their headings",
         {{W, 300, 0, 10}, {C, 100, 400, 10, 40}, {T, 200, 0, 10, 50, 50}}, 400, {300, 50, 50}},
        {"shorter than the headings, the codes and texts narrow before the whole columns",
         {{W, 300, 0, 10}, {C, 100, 400, 10, 80}, {T, 200, 0, 10, 100, 100}}, 400, {300, 44, 55}},
        {"whole columns alone wider than the line shrink alike",
         {{W, 300, 0, 10}, {W, 300, 0, 10}}, 300, {150, 150}},
        {"numbers alone widen by their percents to fill the line",
         {{W, 100, 0, 25}, {W, 100, 0, 75}}, 600, {150, 450}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareLine(c.columns, c.line), c.widths) << c.what;
}
