#include "app/NotebookPanel.h"
#include "app/Isbn.h"
#include "app/ZAVApp.h"
#include "app/ZAVCalendarCtrl.h"
#include "app/ZAVFloatValidator.h"
#include "app/ZAVTextCtrl.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/MoneyLiterals.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace
{
class InputWidgetsTest : public testing::Test
{
protected:
    void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "test"); }
    void TearDown() override { m_frame->Destroy(); }

    wxFrame* m_frame = nullptr;
};

TEST(AmountRoundingTest, RoundsToTheNearestFiveCentimes)
{
    const struct
    {
        Money in;
        Money out;
    } cases[] = {
        {1.024_fr, 1.00_fr},  {1.026_fr, 1.05_fr},   {-1.024_fr, -1.00_fr}, {-1.03_fr, -1.05_fr},
        {1.025_fr, 1.05_fr},  {-1.025_fr, -1.05_fr}, // half-way goes away from zero, exactly
        {12.5_fr, 12.50_fr},  {12.57_fr, 12.55_fr},  {12.576_fr, 12.60_fr}, {0_fr, 0_fr},
        {1234567.03_fr, 1234567.05_fr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZAVTextCtrl::Round(c.in), c.out) << c.in.ToText();
}

TEST_F(InputWidgetsTest, AmountFieldShowsTheRoundedValue)
{
    auto* field = new ZAVTextCtrl(m_frame, wxID_ANY);
    EXPECT_TRUE(field->HasFlag(wxTE_RIGHT));
    const struct
    {
        const char* typed;
        const char* shown;
    } cases[] = {{"12.5", "12.50"},   {"12.57", "12.55"}, {"12.576", "12.60"}, {"-0.01", "0.00"},
                 {"30,03", "30.05"},  {" 7 ", "7.00"},
                 // What is no amount stays as typed, for the validator to refuse by name.
                 {"abc", "abc"},      {"3.3 Frs", "3.3 Frs"}, {"1.2.3", "1.2.3"}, {"", ""}};
    for (const auto& c : cases)
    {
        field->ChangeValue(c.typed);
        field->Format();
        EXPECT_EQ(field->GetValue(), c.shown) << c.typed;
    }
}

// A user locale that writes decimal commas must not change what the fields read or show.
TEST_F(InputWidgetsTest, AmountsKeepTheirPointInACommaDecimalLocale)
{
    if (!zavtest::UseCommaDecimalLocale())
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    auto* amount = new ZAVTextCtrl(m_frame, wxID_ANY);
    amount->ChangeValue("12.57");
    amount->Format();
    EXPECT_EQ(amount->GetValue(), "12.55");

    Money value = 3.14_fr;
    auto* field = new wxTextCtrl(m_frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 0, ZAVFloatValidator(&value));
    EXPECT_TRUE(field->GetValidator()->TransferToWindow());
    EXPECT_EQ(field->GetValue(), "3.14");
    field->ChangeValue("7.6");
    EXPECT_TRUE(field->GetValidator()->TransferFromWindow());
    EXPECT_EQ(value, 7.60_fr);
    zavtest::RestoreCLocale();
}

TEST_F(InputWidgetsTest, ValidatorMovesTheAmountBothWaysAndNeverTakesABadText)
{
    Money value = 3.14_fr;
    auto* field = new wxTextCtrl(m_frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 0, ZAVFloatValidator(&value));
    ASSERT_TRUE(field->GetValidator()->TransferToWindow());
    EXPECT_EQ(field->GetValue(), "3.14");
    field->ChangeValue("24,50");
    ASSERT_TRUE(field->GetValidator()->TransferFromWindow());
    EXPECT_EQ(value, 24.50_fr);
    for (const char* bad : {"1.2.3", "abc", "-1", "1e39"})
    {
        field->ChangeValue(bad);
        EXPECT_FALSE(field->GetValidator()->TransferFromWindow()) << bad;
        EXPECT_EQ(value, 24.50_fr) << bad;
    }

    ZAVFloatValidator unbound;
    unbound.SetWindow(field);
    EXPECT_FALSE(unbound.TransferToWindow());
    EXPECT_FALSE(unbound.Validate(m_frame));
}

TEST_F(InputWidgetsTest, ValidationNamesTheFieldUnlessItIsDisabled)
{
    Money value;
    auto* field = new wxTextCtrl(m_frame, wxID_ANY, "12a", wxDefaultPosition, wxDefaultSize, 0,
                                 ZAVFloatValidator(&value, "Price"));
    wxTEST_DIALOG(EXPECT_FALSE(field->GetValidator()->Validate(m_frame)),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Price: not a number"));
    field->Disable();
    EXPECT_TRUE(field->GetValidator()->Validate(m_frame));

    int quantity = 2;
    auto* count = new wxTextCtrl(m_frame, wxID_ANY, "70000", wxDefaultPosition, wxDefaultSize, 0,
                                 ZAVWholeValidator(&quantity, "Quantity"));
    wxTEST_DIALOG(EXPECT_FALSE(count->GetValidator()->Validate(m_frame)),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Quantity: must be between 0 and 65535"));
    EXPECT_FALSE(count->GetValidator()->TransferFromWindow());
    EXPECT_EQ(quantity, 2);
}

TEST_F(InputWidgetsTest, ValidatorLetsOnlyNumberKeysAndEditingKeysThrough)
{
    Money value;
    auto* field = new wxTextCtrl(m_frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 0, ZAVFloatValidator(&value));
    wxValidator::SuppressBellOnError(true);
    const struct
    {
        int key;
        bool passes;
    } cases[] = {{'7', true},       {'.', true},        {'-', true},      {'a', false},
                 {',', true},       {' ', false},       {WXK_BACK, true}, {WXK_DELETE, true},
                 {WXK_LEFT, true},  {WXK_RIGHT, true},  {WXK_TAB, true}};
    for (const auto& c : cases)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = c.key;
        event.SetEventObject(field);
        field->GetValidator()->ProcessEvent(event);
        EXPECT_EQ(event.GetSkipped(), c.passes) << c.key;
    }
    wxValidator::SuppressBellOnError(false);
}

TEST_F(InputWidgetsTest, CalendarStartsWeeksOnMondayWhateverTheCaller)
{
    auto* calendar = new ZAVCalendarCtrl(m_frame, wxID_ANY, wxDateTime::Today(), wxDefaultPosition,
                                         wxDefaultSize, wxCAL_SUNDAY_FIRST);
    EXPECT_TRUE(calendar->HasFlag(wxCAL_MONDAY_FIRST));
    EXPECT_FALSE(calendar->HasFlag(wxCAL_SUNDAY_FIRST));
    EXPECT_TRUE(calendar->HasFlag(wxCAL_SHOW_HOLIDAYS));
    EXPECT_EQ(calendar->GetHighlightColourBg(), wxColour(255, 128, 0));
    EXPECT_EQ(calendar->GetHolidayColourFg(), wxColour(255, 128, 0));
}

TEST(RuntimeClassTest, WidgetsCanBeCreatedByName)
{
    const struct
    {
        const char* name;
        wxClassInfo* info;
    } classes[] = {{"ZAVTextCtrl", wxCLASSINFO(ZAVTextCtrl)},
                   {"ZAVFloatValidator", wxCLASSINFO(ZAVFloatValidator)},
                   {"ZAVCalendarCtrl", wxCLASSINFO(ZAVCalendarCtrl)},
                   {"NotebookPanel", wxCLASSINFO(NotebookPanel)}};
    for (const auto& c : classes)
    {
        wxObject* object = wxCreateDynamicObject(c.name);
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->GetClassInfo(), c.info) << c.name;
        delete object;
    }
}

TEST(SortHelpersTest, StringsPutEmptyTextsLast)
{
    const struct
    {
        const char* a;
        const char* b;
        int order;
    } cases[] = {{"", "Zola", 1}, {"Zola", "", -1}, {"", "", 0}, {"Abe", "abe", -1},
                 {"Zola", "Abe", 1}, {"Abe", "Abe", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ZAVApp::SortString(c.a, c.b), c.order) << c.a << " / " << c.b;
}

TEST(SortHelpersTest, FlagsSortSetsWithTheirBitFirst)
{
    const struct
    {
        int a;
        int b;
        int red, yellow, green;
    } cases[] = {
        {0, 0, 0, 0, 0},   {2, 0, -1, -1, -1}, {0, 8, 1, 1, 1},  {2, 4, -1, 1, 0},
        {8, 2, 1, 0, -1},  {6, 6, 0, 0, 0},    {14, 2, 0, -1, -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ZAVApp::SortFlagsRed(c.a, c.b), c.red) << c.a << " / " << c.b;
        EXPECT_EQ(ZAVApp::SortFlagsYellow(c.a, c.b), c.yellow) << c.a << " / " << c.b;
        EXPECT_EQ(ZAVApp::SortFlagsGreen(c.a, c.b), c.green) << c.a << " / " << c.b;
    }
}

TEST(SortHelpersTest, NumbersAndDates)
{
    EXPECT_EQ(ZAVApp::SortInt(-5, 3), -1);
    EXPECT_EQ(ZAVApp::SortInt(7, 7), 0);
    EXPECT_EQ(ZAVApp::SortFloat(2.5f, 2.45f), 1);
    EXPECT_EQ(ZAVApp::SortMoney(2.50_fr, 2.45_fr), 1);
    const wxDateTime morning(14, wxDateTime::Dec, 2026, 9, 0);
    const wxDateTime evening(14, wxDateTime::Dec, 2026, 18, 0);
    EXPECT_EQ(ZAVApp::SortDate(morning, evening), -1);
    EXPECT_EQ(ZAVApp::SortDate(evening, morning), 1);
    EXPECT_EQ(ZAVApp::SortDate(morning, morning), 0);
    EXPECT_EQ(ZAVApp::SortDate(wxDefaultDateTime, morning), -1);
    EXPECT_EQ(ZAVApp::SortDate(wxDefaultDateTime, wxDefaultDateTime), 0);
}

// A typed or scanned code and the ISBN it is kept under, or the reason it is refused.
TEST(IsbnTest, ChecksDigitsAndKeeps979Whole)
{
    const char* const length = "Invalid ISBN\nCheck length";
    const char* const digit = "Invalid ISBN\nThe check digit is wrong: check the number";
    const char* const chars = "Invalid ISBN\nOnly digits, and X as the last of ten, are allowed";
    const char* const notBook = "Invalid ISBN\nThis EAN is not a book's (978 or 979)";
    const struct
    {
        const char* code;
        const char* isbn;    // "" when refused
        const char* problem; // the reason when refused
    } cases[] = {
        {"0306406152", "0306406152", ""},
        {"080442957X", "080442957X", ""},    // check character 10
        {"080442957x", "080442957X", ""},    // typed in lower case
        {"0306406153", "", digit},
        {"0804429579", "", digit},           // X expected
        {"08044295X7", "", chars},           // X only last
        {"9780306406157", "0306406152", ""}, // 978 becomes its ISBN-10
        {"9780123456786", "0123456789", ""},
        {"9780000000064", "000000006X", ""},
        {"9780306406158", "", digit},        // would be another book's ISBN
        {"9791032305690", "9791032305690", ""}, // 979 has no ISBN-10: kept whole
        {"9791032305691", "", digit},
        {"4006381333931", "", notBook},      // a valid EAN, but no book's
        {"978030640615X", "", chars},
        {"978030640615", "", length},
        {"97803064061570", "", length},
        {"", "", length},
    };
    for (const auto& c : cases)
    {
        wxString problem;
        EXPECT_EQ(Isbn::FromCode(c.code, &problem), c.isbn) << c.code;
        EXPECT_EQ(problem, c.problem) << c.code;
    }
    // The scanner's conversion is the same rule for thirteen digits.
    EXPECT_EQ(ZAVApp::EAN2ISBN("9782070360024"), "2070360024");
    EXPECT_EQ(ZAVApp::EAN2ISBN("9791032305690"), "9791032305690");
    EXPECT_EQ(ZAVApp::EAN2ISBN("9782070360020"), "");
}
} // namespace
