#include "data/RecordFields.h"
#include "data/RowChanges.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "tests/data/data_fixture.h"
#include "tests/support/LostCommits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A form of the columns a, b and c: each letter a column's text, '-' for the row gone.
RowImage Form(const std::string& values)
{
    RowImage image;
    const char* names[] = {"a", "b", "c"};
    for (size_t i = 0; i < values.size(); ++i)
        image.Text(names[i], std::string(1, values[i]), std::string(1, char('A' + i)));
    return image;
}

std::string Indices(const std::vector<size_t>& columns)
{
    std::string text;
    for (size_t i : columns)
        text += char('a' + i);
    return text;
}

const char* KindName(RowDecision::Kind kind)
{
    switch (kind)
    {
    case RowDecision::Kind::Nothing:
        return "nothing";
    case RowDecision::Kind::Write:
        return "write";
    case RowDecision::Kind::Changed:
        return "changed";
    case RowDecision::Kind::Gone:
        return "gone";
    }
    return "?";
}
} // namespace

// The decision of a save from the form as read, as typed and the row now, column by column.
TEST(RowDecisionTest, AWriteIsWhatTheUserChangedWhereTheRowStillHoldsWhatWasRead)
{
    struct Case
    {
        const char* name;
        const char* read;
        const char* typed;
        const char* now; // "-": the row is gone
        const char* kind;
        const char* write;
        const char* changedBoth;
        const char* changedThere;
        const char* keepTyped; // the columns that keep what was typed when shown again
    };
    const Case cases[] = {
        {"nothing changed anywhere", "xyz", "xyz", "xyz", "nothing", "", "", "", ""},
        {"the user's change alone", "xyz", "Xyz", "xyz", "write", "a", "", "", "a"},
        {"another station's change alone", "xyz", "xyz", "xYz", "nothing", "", "", "b", ""},
        {"changes to different fields", "xyz", "Xyz", "xYz", "write", "a", "", "b", "a"},
        {"the same field changed alike", "xyz", "Xyz", "Xyz", "nothing", "", "", "", "a"},
        {"the same field changed otherwise", "xyz", "Xyz", "Qyz", "changed", "", "a", "", ""},
        {"one field clashes, another is the user's alone", "xyz", "XyZ", "Qyz", "changed", "c", "a", "", "c"},
        {"a clash beside another station's other change", "xyz", "Xyz", "QYz", "changed", "", "a", "b", ""},
        {"the row gone", "xyz", "Xyz", "-", "gone", "", "", "", ""},
        {"the row gone, nothing typed", "xyz", "xyz", "-", "gone", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RowImage read = Form(c.read);
        const RowImage typed = Form(c.typed);
        std::vector<ColumnNow> now;
        const std::string row = c.now;
        for (size_t i = 0; row != "-" && i < row.size(); ++i)
            now.push_back({row[i] == c.read[i], row[i] == c.typed[i]});
        const RowDecision decision = DecideRowSave(read, typed, row == "-" ? nullptr : &now);
        EXPECT_STREQ(KindName(decision.kind), c.kind);
        EXPECT_EQ(Indices(decision.write), c.write);
        EXPECT_EQ(Indices(decision.changedBoth), c.changedBoth);
        EXPECT_EQ(Indices(decision.changedThere), c.changedThere);
        std::vector<size_t> kept;
        for (size_t i = 0; i < decision.keepTyped.size(); ++i)
            if (decision.keepTyped[i])
                kept.push_back(i);
        EXPECT_EQ(Indices(kept), c.keepTyped);
    }
}

namespace
{
// A place's row saved through a KeyedSave as a window saves it: the place and the postcode are
// its fields.
class RowChangesTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Sql("INSERT INTO places (id, countries_id, place, postcode) VALUES (3, 0, 'Geneva', '1200')");
        m_save.Shows(PlaceForm("Geneva", "1200"));
    }

    static RowImage PlaceForm(const std::string& place, const std::string& postcode)
    {
        RowImage image;
        image.Text("places.place", wxString::FromUTF8(place), "Place").Text("places.postcode", postcode, "Postcode");
        return image;
    }

    UnitOutcome Save(const std::string& place, const std::string& postcode)
    {
        CapturingLog::Get().Clear();
        return m_save.SaveChanges(RowKey::ById("places", 3), PlaceForm(place, postcode), {}, "Changes won't be saved",
                                  L"Place n\u00b0 0003", "place");
    }

    static std::string Row() { return Value("SELECT CONCAT(place, '|', postcode) FROM places WHERE id = 3"); }

    KeyedSave m_save{[] { return TryWords{"The place", "saved again"}; }};
};
} // namespace

// A change of case or of trailing spaces is a change: compared byte for byte, not by the
// column's collation, it is written, and another station's such change is never written over.
TEST_F(RowChangesTest, TextIsComparedByteForByte)
{
    ASSERT_EQ(Save("GENEVA", "1200"), UnitOutcome::Stored);
    EXPECT_EQ(Row(), "GENEVA|1200");
    ASSERT_EQ(Save("GENEVA ", "1200"), UnitOutcome::Stored);
    EXPECT_EQ(Value("SELECT LENGTH(place) FROM places WHERE id = 3"), "7");

    Sql("UPDATE places SET place = 'geneva ' WHERE id = 3");
    EXPECT_EQ(Save("Gen\xc3\xa8ve", "1200"), UnitOutcome::NotStored);
    EXPECT_TRUE(m_save.MetOtherChange());
    EXPECT_TRUE(CapturingLog::Get().Contains(
        L"Place n\u00b0 0003 was changed at another station meanwhile, in Place, which you changed too"))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(Row(), "geneva |1200");
}

// Nothing typed and nothing to run with it: no unit of work, nothing told, whatever another
// station did meanwhile. A save whose row is gone is told and writes nothing, and so is every
// repeat of it.
TEST_F(RowChangesTest, NothingChangedRunsNothingAndAGoneRowIsToldAtEverySave)
{
    Sql("UPDATE places SET postcode = '1201' WHERE id = 3");
    EXPECT_EQ(Save("Geneva", "1200"), UnitOutcome::Stored);
    EXPECT_EQ(CapturingLog::Get().Dump(), "");
    EXPECT_EQ(Row(), "Geneva|1201");

    Sql("DELETE FROM places WHERE id = 3");
    for (int repeat = 0; repeat < 2; ++repeat)
    {
        EXPECT_EQ(Save("Carouge", "1200"), UnitOutcome::NotStored);
        EXPECT_TRUE(m_save.MetNoRow());
        EXPECT_TRUE(CapturingLog::Get().Contains(
            L"Place n\u00b0 0003 was deleted at another station: your changes were not saved"))
            << CapturingLog::Get().Dump();
        EXPECT_FALSE(CapturingLog::Get().Contains("Changes won't be saved")) << CapturingLog::Get().Dump();
        EXPECT_EQ(Value("SELECT COUNT(*) FROM places"), "0");
    }
}

// After a save stored, the form as saved is what the row holds as far as the window knows: a
// later save writes only what was typed since, and another station's change of a field the
// window still shows the old way is kept.
TEST_F(RowChangesTest, ALaterSaveCountsFromTheFormAsSaved)
{
    ASSERT_EQ(Save("Carouge", "1200"), UnitOutcome::Stored);
    Sql("UPDATE places SET place = 'Lancy' WHERE id = 3");
    ASSERT_EQ(Save("Carouge", "1227"), UnitOutcome::Stored);
    EXPECT_EQ(Row(), "Lancy|1227");
    EXPECT_TRUE(CapturingLog::Get().Contains(
        L"Place n\u00b0 0003 was changed at another station meanwhile, in Place: that change was kept"))
        << CapturingLog::Get().Dump();
}

// A form of other fields than the one the window read cannot be compared field by field: the
// save writes nothing and says so, never "stored" with nothing written.
TEST_F(RowChangesTest, AFormOfOtherFieldsThanTheOneReadWritesNothing)
{
    RowImage placeOnly;
    placeOnly.Text("places.place", "Carouge", "Place");
    for (const RowImage& shown : {RowImage(), placeOnly})
    {
        SCOPED_TRACE(shown.Columns().size());
        m_save.Shows(shown);
        EXPECT_EQ(Save("Carouge", "1227"), UnitOutcome::NotStored);
        EXPECT_TRUE(CapturingLog::Get().Contains("The window's fields do not match the row it read: nothing was saved"))
            << CapturingLog::Get().Dump();
        EXPECT_EQ(Row(), "Geneva|1200");
    }
}

namespace
{
struct Place
{
    wxString place;
    wxString postcode;
};

const RecordFields<Place>& PlaceFields()
{
    static const RecordFields<Place> fields =
        RecordFields<Place>().Text("places.place", "Place", &Place::place).Text("places.postcode", "Postcode", &Place::postcode);
    return fields;
}
} // namespace

// After a clash the window reads the row again and keeps what was typed in the fields no other
// station had changed. A third station that changes one of those before that read is shown and
// named too: the next save never writes over a value its user did not see.
TEST_F(RowChangesTest, AChangeMadeBeforeTheWindowReadsAgainIsShownNotKeptOver)
{
    Sql("UPDATE places SET place = 'Lancy' WHERE id = 3");
    Place typed{"Carouge", "1227"};
    const auto reload = [](Place* place) {
        Sql("UPDATE places SET postcode = '1213' WHERE id = 3"); // a third station, just before
        place->place = wxString::FromUTF8(Value("SELECT place FROM places WHERE id = 3"));
        place->postcode = wxString::FromUTF8(Value("SELECT postcode FROM places WHERE id = 3"));
        return ReadOutcome::Read();
    };
    CapturingLog::Get().Clear();
    EXPECT_EQ(PlaceFields().Save(m_save, RowKey::ById("places", 3), &typed, reload, {}, "Changes won't be saved",
                                 L"Place n\u00b0 0003", "place"),
              UnitOutcome::NotStored);
    EXPECT_EQ(typed.place, "Lancy");
    EXPECT_EQ(typed.postcode, "1213");
    EXPECT_TRUE(CapturingLog::Get().Contains("The window now shows what the other station stored in Place and Postcode"))
        << CapturingLog::Get().Dump();

    typed.postcode = "1227";
    ASSERT_EQ(PlaceFields().Save(m_save, RowKey::ById("places", 3), &typed, reload, {}, "Changes won't be saved",
                                 L"Place n\u00b0 0003", "place"),
              UnitOutcome::Stored);
    EXPECT_EQ(Row(), "Lancy|1227");
}

// A save whose answer was lost, found stored at its repeat: what that try ran with it is not
// run again, and what the user asked only since (a dialog's Delivery complete after a lost OK)
// runs once.
TEST_F(RowChangesTest, ARepeatFoundStoredRunsWhatWasAskedSinceOnce)
{
    const std::function<bool(ZAVTables&)> count = [](ZAVTables& tables) {
        return tables.GetDb() != nullptr &&
               tables.GetDb()->ExecSql("UPDATE places SET countries_id = countries_id + 1 WHERE id = 3");
    };
    const struct
    {
        bool firstAlso;
        bool repeatAlso;
        const char* runs;
    } cases[] = {{false, true, "1"}, {true, true, "1"}, {true, false, "1"}, {false, false, "0"}};
    zavtest::LostCommits lost;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.firstAlso ? "with" : "without") + ", then " + (c.repeatAlso ? "with" : "without"));
        Sql("UPDATE places SET place = 'Geneva', postcode = '1200', countries_id = 0 WHERE id = 3");
        KeyedSave save{[] { return TryWords{"The place", "saved again"}; }};
        save.Shows(PlaceForm("Geneva", "1200"));
        lost.Arm(zavtest::CommitLoss::AnswerLostServerDown);
        ASSERT_EQ(save.SaveChanges(RowKey::ById("places", 3), PlaceForm("Carouge", "1200"),
                                   c.firstAlso ? count : std::function<bool(ZAVTables&)>(), "Changes won't be saved",
                                   L"Place n\u00b0 0003", "place"),
                  UnitOutcome::Unknown);
        lost.Relay().LoseNextCommitAnswers(0);
        lost.Heal();
        ASSERT_EQ(save.SaveChanges(RowKey::ById("places", 3), PlaceForm("Carouge", "1200"),
                                   c.repeatAlso ? count : std::function<bool(ZAVTables&)>(), "Changes won't be saved",
                                   L"Place n\u00b0 0003", "place"),
                  UnitOutcome::Stored)
            << CapturingLog::Get().Dump();
        EXPECT_EQ(Row(), "Carouge|1200");
        EXPECT_EQ(Value("SELECT countries_id FROM places WHERE id = 3"), c.runs);
    }
}
