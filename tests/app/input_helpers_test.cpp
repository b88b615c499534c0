#include "app/NotebookPanel.h"
#include "app/Isbn.h"
#include "app/ZAVApp.h"
#include "app/ZAVCalendarCtrl.h"
#include "app/ZAVFloatValidator.h"
#include "app/ZAVTextCtrl.h"
#include "tests/support/CommaLocale.h"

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
        float in;
        float out;
    } cases[] = {
        {1.024f, 1.00f},  {1.026f, 1.05f},   {-1.024f, -1.00f}, {-1.03f, -1.05f},
        {1.025f, 1.00f},  // held a little below 1.025
        {12.5f, 12.50f},  {12.57f, 12.55f},  {12.576f, 12.60f}, {0.0f, 0.0f},
        {1234567.03f, 1234567.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ZAVTextCtrl::Round(c.in), c.out) << c.in;
}

TEST_F(InputWidgetsTest, AmountFieldShowsTheRoundedValue)
{
    auto* field = new ZAVTextCtrl(m_frame, wxID_ANY);
    EXPECT_TRUE(field->HasFlag(wxTE_RIGHT));
    const struct
    {
        const char* typed;
        const char* shown;
    } cases[] = {{"12.5", "12.50"}, {"12.57", "12.55"}, {"12.576", "12.60"}, {"-0.01", "0.00"},
                 {"abc", "0.00"},   {"", "0.00"},       {"3.3 Frs", "3.30"}, {"1.2.3", "1.20"}};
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

    float value = 3.14159f;
    auto* field = new wxTextCtrl(m_frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 0, ZAVFloatValidator(&value));
    EXPECT_TRUE(field->GetValidator()->TransferToWindow());
    EXPECT_EQ(field->GetValue(), "3.14");
    field->ChangeValue("7.6");
    EXPECT_TRUE(field->GetValidator()->TransferFromWindow());
    EXPECT_FLOAT_EQ(value, 7.6f);
    zavtest::RestoreCLocale();
}

TEST(FloatValidatorTest, NumericTexts)
{
    const struct
    {
        const char* text;
        bool valid;
    } cases[] = {{"", true},     {"12.50", true}, {"-3", true},  {"1.2.3", true}, {"3-", false},
                 {"1,5", false}, {"abc", false},  {"--3", false}, {" 3", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ZAVFloatValidator::IsNumericText(c.text), c.valid) << c.text;
}

TEST_F(InputWidgetsTest, ValidatorMovesTheNumberBothWays)
{
    float value = 3.14159f;
    auto* field = new wxTextCtrl(m_frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 0, ZAVFloatValidator(&value));
    ASSERT_TRUE(field->GetValidator()->TransferToWindow());
    EXPECT_EQ(field->GetValue(), "3.14");
    field->ChangeValue("1.2.3");
    ASSERT_TRUE(field->GetValidator()->TransferFromWindow());
    EXPECT_FLOAT_EQ(value, 1.2f);
    field->ChangeValue("abc");
    ASSERT_TRUE(field->GetValidator()->TransferFromWindow());
    EXPECT_FLOAT_EQ(value, 0.0f);

    ZAVFloatValidator unbound;
    unbound.SetWindow(field);
    EXPECT_FALSE(unbound.TransferToWindow());
    EXPECT_FALSE(unbound.Validate(m_frame));
}

TEST_F(InputWidgetsTest, ValidationRefusesLettersUnlessTheFieldIsDisabled)
{
    float value = 0;
    auto* field = new wxTextCtrl(m_frame, wxID_ANY, "12a", wxDefaultPosition, wxDefaultSize, 0,
                                 ZAVFloatValidator(&value));
    wxTEST_DIALOG(EXPECT_FALSE(field->GetValidator()->Validate(m_frame)),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("'12a' should be numeric."));
    field->Disable();
    EXPECT_TRUE(field->GetValidator()->Validate(m_frame));
}

TEST_F(InputWidgetsTest, ValidatorLetsOnlyNumberKeysAndEditingKeysThrough)
{
    float value = 0;
    auto* field = new wxTextCtrl(m_frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 0, ZAVFloatValidator(&value));
    wxValidator::SuppressBellOnError(true);
    const struct
    {
        int key;
        bool passes;
    } cases[] = {{'7', true},       {'.', true},        {'-', true},      {'a', false},
                 {',', false},      {' ', false},       {WXK_BACK, true}, {WXK_DELETE, true},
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
