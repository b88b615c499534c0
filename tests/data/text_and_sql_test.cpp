#include "data/DbValue.h"
#include "data/wxSQL.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

TEST(MacRomanText, RoundTripsAccentsAndQuotes)
{
    const wxString text = wxString::FromUTF8("é°ü “x” n°");
    const std::string bytes = ToMacRoman(text);
    EXPECT_EQ(bytes, std::string("\x8e\xa1\x9f \xd2x\xd3 n\xa1"));
    EXPECT_EQ(FromMacRoman(bytes), text);
}

TEST(MacRomanText, MissingCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(ToMacRoman(wxString::FromUTF8("a中b")), "a?b");
}

TEST(ColumnText, BuffersHoldAnyTextAndCutOnlyWholeCharacters)
{
    char column[TextBytes(3)];
    EXPECT_EQ(TextChars(sizeof column), 3u);
    // Four characters of four bytes each still fit: the server is the one to refuse them.
    const wxString wide = wxString::FromUTF8("\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A");
    SetText(column, wide);
    EXPECT_EQ(GetText(column), wide);
    SetText(column, wxString::FromUTF8("中"));
    EXPECT_EQ(GetText(column), wxString::FromUTF8("中"));

    char small[4];
    SetText(small, wxString::FromUTF8("éabcdef"));
    EXPECT_EQ(GetText(small), wxString::FromUTF8("éa"));
    SetText(small, wxString::FromUTF8("a€"));
    EXPECT_EQ(GetText(small), "a"); // "€" is three bytes: left out whole
    SetText(small, "");
    EXPECT_EQ(GetText(small), "");
    // A value fetched cut in the middle of a character loses only that character.
    EXPECT_EQ(FromDbText(std::string("ab\xC3")), "ab");
    EXPECT_EQ(FromDbText(std::string("\xC3\xA9\xE2\x82")), wxString::FromUTF8("é"));
}

// A text the server sends reads as the toolkit's strict UTF-8 reading gives it, and as 8-bit
// when that refuses it, whatever the bytes: well-formed forms of one to four bytes, long texts,
// and malformed ones (overlong, surrogates, beyond U+10FFFF, broken or stray continuations, NUL).
TEST(ColumnText, ServerBytesReadAsTheToolkitsStrictConversion)
{
    const auto reference = [](const std::string& bytes) {
        const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
        return text.empty() ? FromMacRoman(bytes) : text;
    };
    std::vector<std::string> cases = {
        "plain", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC 12", "\xF0\x9F\x93\x9A" " book", "\xF4\x8F\xBF\xBF",
        "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80",
        "a\x80" "b", "\xC3(", std::string("a\0b", 3), std::string(300, 'x') + "\xC3\xA9",
        std::string(400, 'y') + "\xE9z"};
    // And random bytes, most of them beside a lead byte or a continuation, ending whole.
    std::mt19937 random(20261215);
    const unsigned char pool[] = {'a', 'Z', ' ', 0x00, 0x7F, 0x80, 0xBF, 0xC2, 0xC3, 0xDF,
                                  0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0xA9, 0x9F, 0x8F};
    for (int n = 0; n < 2000; ++n)
    {
        std::string bytes;
        for (size_t length = random() % 12; length > 0; --length)
            bytes += static_cast<char>(pool[random() % sizeof pool]);
        cases.push_back(bytes + "z");
    }
    for (const std::string& bytes : cases)
        EXPECT_EQ(FromDbText(bytes), reference(bytes)) << testing::PrintToString(bytes);
}

TEST(DateBuffer, ClearedIsInvalidAndDatesRoundTrip)
{
    MYSQL_TIME value = {};
    EXPECT_FALSE(GetDate(value).IsValid());
    SetDate(value, wxDateTime(24, wxDateTime::May, 2010, 13, 5, 9), true);
    EXPECT_EQ(GetDate(value).Format("%Y-%m-%d %H:%M:%S"), "2010-05-24 13:05:09");
    SetDate(value, wxDateTime(1, wxDateTime::Mar, 2010, 13, 5, 9));
    EXPECT_EQ(GetDate(value).Format("%Y-%m-%d %H:%M:%S"), "2010-03-01 00:00:00");
}

namespace
{
struct SqlCase
{
    const char* what;
    wxString actual;
    const char* expected;
};
} // namespace

TEST(SqlBuilder, FragmentsHaveTheirExactSpacingQuotingAndEscaping)
{
    const wxString two = wxSQL::WhereInt(wxSQL::WhereInt("", "a", 1), "b", 2);
    const SqlCase cases[] = {
        {"first int term", wxSQL::WhereInt("", "c", 7), "  c = 7"},
        {"zero still added", wxSQL::WhereInt("", "c", 0), "  c = 0"},
        {"second term", wxSQL::WhereInt("w", "c", 7), "w AND  c = 7"},
        {"finished clause", wxSQL::NewWhere("S", two), "S WHERE    a = 1 AND  b = 2"},
        {"int with operator is quoted", wxSQL::WhereInt("", "c", ">", 5), "  c > '5'"},
        {"empty value drops out", wxSQL::Where("w", "c", ""), "w"},
        {"empty value on empty text", wxSQL::Where("", "c", ""), ""},
        {"apostrophe", wxSQL::Where("", "c", "O'Brien"), "  c = 'O\\'Brien'"},
        {"trailing backslash", wxSQL::Where("", "c", "a\\"), "  c = 'a\\\\'"},
        {"controls and double quote", wxSQL::Where("", "c", wxString("\"\n\r\x1a", 4)),
         "  c = '\\\"\\n\\r\\Z'"},
        {"NUL", wxSQL::Where("", "c", wxString("a\0b", 3)), "  c = 'a\\0b'"},
        {"raw column operand", wxSQL::Where("", "q", "<>", "d", true), "  q <> d"},
        {"literal operand is a value", wxSQL::Where("", "q", "<>", "x"), "  q <> 'x'"},
        {"starts with", wxSQL::WhereLike("", "c", "abc"), "  c LIKE 'abc%'"},
        {"contains", wxSQL::WhereLike2("w", "c", "a'b"), "w AND  c LIKE '%a\\'b%'"},
        {"percent and underscore are themselves", wxSQL::WhereLike("", "c", "10%_a\\"),
         "  c LIKE '10\\\\%\\\\_a\\\\\\\\%'"},
        {"empty LIKE drops out", wxSQL::WhereLike2("w", "c", ""), "w"},
        {"date", wxSQL::WhereDate("", "c", wxDateTime(1, wxDateTime::Mar, 2010)), "  c = '2010-03-01'"},
        {"double", wxSQL::WhereDouble("", "c", 7.6), "  c = 7.600000"},
        {"float", wxSQL::WhereFloat("", "c", 2.5f), "  c = 2.500000"},
        {"rate", wxSQL::WhereRate("", "c", Rate::FromHundredths(760)), "  c = 7.60"},
        {"add condition", wxSQL::AddWhere("w", "x = 1"), "w AND  x = 1"},
        {"empty condition", wxSQL::AddWhere("w", ""), "w"},
        {"first set", wxSQL::Set("", "c", "7"), "  SET  c = '7'"},
        {"second set", wxSQL::Set(wxSQL::Set("", "c", "7"), "d", "x'y"), "  SET  c = '7' , d = 'x\\'y'"},
        {"empty set value", wxSQL::Set("s", "c", ""), "s"},
        {"set int is quoted", wxSQL::SetInt("", "c", -3), "  SET  c = '-3'"},
        {"set float", wxSQL::SetFloat("", "c", 7.6f), "  SET  c = '7.600000'"},
        {"set amount", wxSQL::SetMoney("", "c", Money::FromCents(2445)), "  SET  c = '24.45'"},
        {"server adds", wxSQL::SetAddMoney("", "c", Money::FromCents(-295)), "  SET  c = c + (-2.95)"},
        {"update", wxSQL::NewUpdate("t", wxSQL::SetInt("", "c", 7)), "UPDATE t   SET  c = '7'"},
        {"select", wxSQL::AddField(wxSQL::NewSelect("books"), "contacts.id"), "SELECT books.* ,contacts.id"},
        {"from", wxSQL::NewFrom("S", "books"), "S FROM (books)"},
        {"add from", wxSQL::AddFrom("S FROM (books)", "authors"), "S FROM (books,authors)"},
        {"left join", wxSQL::LeftJoin("L", "t", "a", "b"), "L LEFT JOIN t ON a = b"},
        {"order", wxSQL::NewOrder("S", "x"), "S ORDER BY  x"},
        {"group", wxSQL::GroupBy("S", "k"), "S GROUP BY k"},
        {"sum", wxSQL::Sum("", "q"), "SELECT SUM(q) "},
    };
    for (const SqlCase& c : cases)
        EXPECT_EQ(c.actual, wxString(c.expected)) << c.what;
}

// Numbers in statements must not follow a comma-decimal user locale.
TEST(SqlBuilder, NumbersUseAPointInACommaDecimalLocale)
{
    if (!zavtest::UseCommaDecimalLocale())
        GTEST_SKIP() << "no comma-decimal locale on this machine";
    EXPECT_EQ(wxSQL::WhereDouble("", "c", 7.6), "  c = 7.600000");
    EXPECT_EQ(wxSQL::SetFloat("", "c", 0.05f), "  SET  c = '0.050000'");
    zavtest::RestoreCLocale();
}
