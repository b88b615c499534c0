#include "tests/support/TwoStationSaves.h"

#include "tests/support/CapturingLog.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

namespace zavtest
{
namespace
{
std::string Literal(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
    {
        if (c == '\'' || c == '\\')
            quoted += c;
        quoted += c;
    }
    return quoted + "'";
}

std::string Stored(const TwoStationSave& save, const std::string& column)
{
    return QueryValue("SELECT " + column + " FROM " + save.table + " WHERE " + save.where);
}

void OtherStation(const TwoStationSave& save, const std::string& column, const std::string& value)
{
    ExecSql("UPDATE " + save.table + " SET " + column + " = " + Literal(value) + " WHERE " + save.where);
}

std::string Log()
{
    return std::string(CapturingLog::Get().Dump().utf8_str());
}

// Another station changes another field: both changes stay, and nothing is refused.
void AnotherField(wxWindow* parent, const TwoStationSave& save)
{
    SCOPED_TRACE("another station changed another field");
    ExecSql(save.reset);
    SavingWindow window = save.openWindow(parent);
    window.type(save.mine, save.typed);
    OtherStation(save, save.theirs, save.otherTheirs);
    CapturingLog::Get().Clear();
    window.save();
    EXPECT_EQ(Stored(save, save.mine), save.typed) << Log();
    EXPECT_EQ(Stored(save, save.theirs), save.otherTheirs) << "the other station's change stays\n" << Log();
    EXPECT_FALSE(CapturingLog::Get().Contains("nothing was saved")) << Log();
    window.close();
}

// Another station changes the field the user changed: nothing is written, the user is told,
// the window shows that station's value and keeps what was typed elsewhere; the next save
// writes what it shows.
void SameField(wxWindow* parent, const TwoStationSave& save)
{
    SCOPED_TRACE("another station changed the same field");
    ExecSql(save.reset);
    SavingWindow window = save.openWindow(parent);
    const std::string theirsBefore = Stored(save, save.theirs);
    window.type(save.mine, save.typed);
    window.type(save.theirs, save.typedTheirs);
    OtherStation(save, save.mine, save.otherMine);
    CapturingLog::Get().Clear();
    window.save();
    EXPECT_EQ(Stored(save, save.mine), save.otherMine) << "never written over\n" << Log();
    EXPECT_EQ(Stored(save, save.theirs), theirsBefore) << "nothing written\n" << Log();
    EXPECT_TRUE(CapturingLog::Get().Contains(", which you changed too: nothing was saved"))
        << Log();
    ASSERT_TRUE(window.open()) << Log();
    EXPECT_EQ(window.shown(save.mine), save.otherMine) << "the other station's value shown";
    EXPECT_EQ(window.shown(save.theirs), save.typedTheirs) << "what was typed elsewhere kept";

    CapturingLog::Get().Clear();
    window.save();
    EXPECT_EQ(Stored(save, save.mine), save.otherMine) << Log();
    EXPECT_EQ(Stored(save, save.theirs), save.typedTheirs) << "the next save writes what the window shows\n" << Log();
    EXPECT_FALSE(CapturingLog::Get().Contains("at another station")) << Log();
    window.close();
}

// Another station deletes the row: told, nothing written, the window keeps what was typed.
void RowDeleted(wxWindow* parent, const TwoStationSave& save)
{
    SCOPED_TRACE("another station deleted the row");
    ExecSql(save.reset);
    SavingWindow window = save.openWindow(parent);
    window.type(save.mine, save.typed);
    ExecSql(save.remove);
    CapturingLog::Get().Clear();
    window.save();
    EXPECT_TRUE(CapturingLog::Get().Contains("was deleted at another station: your changes were not saved")) << Log();
    EXPECT_EQ(QueryValue("SELECT COUNT(*) FROM " + save.table + " WHERE " + save.where), "0") << Log();
    ASSERT_TRUE(window.open()) << "the window stays with what was typed\n" << Log();
    EXPECT_EQ(window.shown(save.mine), save.typed);
    window.close();
}
} // namespace

SavingWindow TextFields(std::map<std::string, std::function<wxTextCtrl*()>> fields)
{
    const auto field = [fields](const std::string& column) { return fields.at(column)(); };
    SavingWindow window;
    window.type = [field](const std::string& column, const std::string& value) {
        field(column)->SetValue(wxString::FromUTF8(value));
    };
    window.shown = [field](const std::string& column) { return std::string(field(column)->GetValue().utf8_str()); };
    return window;
}

void RunTwoStationSaves(wxWindow* parent, const std::vector<TwoStationSave>& saves)
{
    for (const TwoStationSave& save : saves)
    {
        SCOPED_TRACE(save.window);
        AnotherField(parent, save);
        SameField(parent, save);
        RowDeleted(parent, save);
    }
}
} // namespace zavtest
