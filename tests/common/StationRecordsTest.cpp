// What a station keeps on its disk of the tries the server did not confirm: found under any name
// of the shop's server and not in a copy of the shop, told when it cannot be read or kept.
#include "common/HeldTries.h"
#include "data/UnitOfWorkDoor.h"
#include "data/ConnectionSource.h"
#include "data/ShopIdentity.h"
#include "data/ZAVTables.h"
#include "data/mysqlConnectInf.h"
#include "data/mysqlDb.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/DbFixture.h"
#include "tests/support/PrivateServer.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/Stations.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WithoutFileOverride.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <ctime>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using zavtest::Logged;

// What the user read, without the levels.
wxString LoggedText()
{
    wxString text;
    for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
        text += (text.empty() ? "" : "\n") + entry.text;
    return text;
}

// As the program's start reads it.
std::function<bool(wxString*)> ReadIdentity()
{
    return [](wxString* identity) {
        ZAVTables tables;
        return ReadShopIdentity(tables.GetDb(), identity);
    };
}

wxString ServerName(const wxString& host, unsigned port)
{
    return wxString::Format("%s:%u", host, port);
}

// What is left in the folder, but the slots a start makes for the tries of its keyed units;
// with `slots`, those too.
size_t Records(const std::string& folder, bool slots = false)
{
    wxArrayString names;
    if (wxDir::Exists(folder))
        wxDir::GetAllFiles(folder, &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    size_t count = 0;
    for (const wxString& name : names)
        count += slots || !name.EndsWith(".slot") ? 1 : 0;
    return count;
}

class StationRecordsTest : public zavtest::DbFixture
{
protected:
    void TearDown() override
    {
        HeldTries::SetPlace(wxString(), wxString(), wxString());
        DbFixture::TearDown();
    }

    // A program that logs into the shop through `parameters`, its records in `folder`.
    static void Start(const std::string& folder, const mysqlConnectInf& parameters)
    {
        HeldTries::SetPlace(wxString(), wxString(), wxString()); // the program before it ended
        ConnectionSource::SetParameters(parameters);
        HeldTries::SetPlace(folder, ServerName(parameters.host, parameters.port), parameters.database,
                            ReadIdentity());
        HeldTries::Ready();
    }
};
} // namespace

// A try kept at once after the start, before any look, is found by a start that reaches the
// same server by another name or through another port; a copy of the shop's database on another
// server, its identity row and the try's key with it, is another shop.
TEST_F(StationRecordsTest, ATryIsFoundUnderAnyNameOfItsServerAndNotInACopyOfTheShop)
{
    const mysqlConnectInf shop = zavtest::TestParameters();
    CommitRelay relay(shop.port);
    ASSERT_TRUE(relay.Started());
    PrivateServer copyServer("station-records-copy");
    ASSERT_TRUE(copyServer.Started());
    const std::string identity = zavtest::QueryValue("SELECT identity FROM shopidentity WHERE id = 1");
    ASSERT_EQ(identity.size(), 36u);
    mysqlConnectInf copy = shop;
    copy.port = copyServer.Port();
    // That server's own administrator: the shop's login may have a password there is not.
    copy.user = "root";
    copy.password.clear();
    {
        // The training shop, restored from a backup made once the try's key was stored.
        mysqlConnectInf server = copy;
        server.database.clear();
        mysqlDb db;
        ASSERT_TRUE(db.Open(&server));
        ASSERT_TRUE(db.ExecSql("CREATE DATABASE IF NOT EXISTS `" + copy.database + "`"));
        ASSERT_TRUE(db.ExecSql("CREATE TABLE IF NOT EXISTS `" + copy.database +
                               "`.shopidentity (id TINYINT UNSIGNED NOT NULL PRIMARY KEY, identity CHAR(36) NOT NULL)"));
        ASSERT_TRUE(db.ExecSql("CREATE TABLE IF NOT EXISTS `" + copy.database +
                               "`.doneactions (actionKey CHAR(32) NOT NULL PRIMARY KEY, doneAt DATETIME NOT NULL "
                               "DEFAULT CURRENT_TIMESTAMP, recordId INT UNSIGNED NOT NULL DEFAULT 0)"));
        ASSERT_TRUE(db.ExecSql("REPLACE INTO `" + copy.database + "`.shopidentity VALUES (1, '" + identity + "')"));
        ASSERT_TRUE(UnitOfWorkDoor::Commit(db));
    }
    mysqlConnectInf otherName = shop;
    otherName.host = "127.1"; // the same loopback address, by another name
    mysqlConnectInf otherPort = shop;
    otherPort.port = relay.Port();

    const struct
    {
        const char* what;
        mysqlConnectInf login;
        bool found;
    } cases[] = {
        {"another name of the server", otherName, true},
        {"another port that leads to it", otherPort, true},
        {"a copy of the shop on another server", copy, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        zavtest::TempFolder folder("zav-station");
        Start(folder.Path(), shop);
        const ActionKey key;
        HeldTries::Keep(key, {"The sale of 4.00 of 09:03", "rung again"});
        Sql("INSERT INTO doneactions (actionKey) VALUES ('" + key.Text() + "')");
        if (!c.found)
        {
            mysqlDb db;
            ASSERT_TRUE(db.Open(&copy));
            ASSERT_TRUE(db.ExecSql("INSERT INTO doneactions (actionKey) VALUES ('" + wxString(key.Text()) + "')"));
            ASSERT_TRUE(UnitOfWorkDoor::Commit(db));
        }
        ASSERT_EQ(Records(folder.Path()), 1u);

        // The program ends without a word from the server; the next start logs in by the case's way.
        Start(folder.Path(), c.login);
        CapturingLog::Get().Clear();
        HeldTries::LookForLeft();
        EXPECT_EQ(Logged("The sale of 4.00 of 09:03 was stored."), c.found) << CapturingLog::Get().Dump();
        EXPECT_EQ(Records(folder.Path()), c.found ? 0u : 1u);
    }
}

// A record that cannot be read is told by its file, with what it may concern, and stays until
// the user removes it; one older than the keys the server keeps is never told "not stored".
TEST_F(StationRecordsTest, ARecordThatCannotBeReadOrIsTooOldIsToldAsSuch)
{
    zavtest::TempFolder folder("zav-station");
    const mysqlConnectInf shop = zavtest::TestParameters();
    Start(folder.Path(), shop);
    wxString identity;
    ASSERT_TRUE(ReadIdentity()(&identity));
    const ActionKey key;
    const std::string whole = "key " + key.Text() + "\nserver " + std::string(ServerName(shop.host, shop.port).utf8_str()) +
                              "\ndatabase " + std::string(shop.database.utf8_str()) + "\nshop " +
                              std::string(identity.utf8_str()) + "\ntext The sale of 5.00 of 10:00\nagain rung again\n";
    const struct
    {
        const char* what;
        std::string bytes;
        mode_t mode;
        const char* reason; // empty for a record that reads
    } cases[] = {
        {"empty", "", 0600, "it is empty"},
        {"cut short", whole.substr(0, 40), 0600, "it is cut short"},
        {"its last line feed missing", whole.substr(0, whole.size() - 1), 0600, "it is cut short"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n", 18), 0600, "it is not text"},
        {"a field missing", whole.substr(0, whole.find("text ")), 0600, "its fields are not those of a try"},
        {"unreadable by this account", whole, 0000, "Permission denied"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString record = wxFileName(folder.Path(), key.Text() + ".held").GetFullPath();
        {
            wxFFile file(record, "wb");
            file.Write(c.bytes.data(), c.bytes.size());
        }
        chmod(record.fn_str(), c.mode);
        Start(folder.Path(), shop);
        for (int look = 0; look < 2; ++look)
        {
            CapturingLog::Get().Clear();
            {
                zavtest::WithoutFileOverride plainUser;
                HeldTries::LookForLeft();
            }
            const wxString told = wxString::Format("The record '%s' could not be read (%s): it may hold a try", record,
                                                   c.reason);
            EXPECT_EQ(LoggedText().StartsWith(told), look == 0) << CapturingLog::Get().Dump();
        }
        EXPECT_TRUE(wxFileExists(record)) << "left for the user";
        chmod(record.fn_str(), 0600);
        wxRemoveFile(record);
    }

    // Kept longer than the keys are: its key not found says nothing.
    const time_t old = time(nullptr) - time_t(kDoneActionDays + 1) * 24 * 60 * 60;
    wxFFile(wxFileName(folder.Path(), key.Text() + ".held").GetFullPath(), "wb")
        .Write(whole + "since " + std::to_string(static_cast<long long>(old)) + "\n");
    CapturingLog::Get().Clear();
    HeldTries::LookForLeft();
    EXPECT_FALSE(CapturingLog::Get().Contains("was not stored")) << CapturingLog::Get().Dump();
    EXPECT_TRUE(Logged("The sale of 5.00 of 10:00 was tried too long ago to tell whether it was stored: the server "
                       "keeps the keys of what it stored 90 days only. Check it before it is rung again."))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(Records(folder.Path()), 0u);
}

// A full disk, or a folder that cannot be made: the try is told as not kept, in the program's
// words, nothing is left half written, and it is still looked for while the program runs.
TEST_F(StationRecordsTest, ATryThatCannotBeKeptOnTheDiskIsToldAndLeavesNothing)
{
    zavtest::SmallDisk disk("zav-station-disk");
    if (!disk.Mounted())
        GTEST_SKIP() << "no file system of the test's own (mounting needs root)";
    ASSERT_TRUE(wxFFile(disk.Path() + "/taken", "w").IsOpened()); // a file where a folder is wanted
    const struct
    {
        const char* what;
        std::string folder;
        const char* reason;
    } cases[] = {
        {"a full disk", disk.Path() + "/held", "No space left on device"},
        {"a file where the folder goes", disk.Path() + "/taken/held", "Not a directory"},
    };
    const mysqlConnectInf shop = zavtest::TestParameters();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(wxFileName::Mkdir(disk.Path() + "/held", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        disk.Fill();
        Start(c.folder, shop);
        CapturingLog::Get().Clear();
        const ActionKey key;
        HeldTries::Keep(key, {"The sale of 6.00 of 11:00", "rung again"});
        EXPECT_EQ(LoggedText(),
                  wxString::Format("The sale of 6.00 of 11:00 could not be kept on this station's disk (%s): the sale "
                                   "of 6.00 of 11:00 will not be looked for if the program ends. Keep the program open "
                                   "until the server answers.",
                                   c.reason));
        EXPECT_EQ(Records(disk.Path() + "/held"), 0u) << "nothing half written";

        // Left, it is looked for in this run all the same.
        HeldTries::Leave(key, {"The sale of 6.00 of 11:00", "rung again"});
        CapturingLog::Get().Clear();
        HeldTries::LookForLeft();
        EXPECT_TRUE(Logged("The sale of 6.00 of 11:00 was not stored: it can be rung again."))
            << CapturingLog::Get().Dump();

        // A keyed unit, which keeps its try before its COMMIT, runs all the same: answered, it
        // says nothing of the disk; its outcome left unknown, the user reads it once.
        const auto store = [](ZAVTables& tables) {
            return tables.GetDb() && tables.GetDb()->ExecSql("INSERT INTO categories (name) VALUES ('on a full disk')");
        };
        CapturingLog::Get().Clear();
        EXPECT_EQ(RunKeyedUnitOfWork(ActionKey(), {"The category of 11:05", "stored again"}, store),
                  UnitOutcome::Stored);
        EXPECT_EQ(LoggedText(), "");
        {
            CommitRelay relay(zavtest::TestParameters().port);
            zavtest::ConnectThrough(relay);
            relay.LoseNextCommitAnswers(1);
            {
                ZAVTables warm;
            }
            relay.SetRefusing(true);
            EXPECT_EQ(RunKeyedUnitOfWork(ActionKey(), {"The category of 11:06", "stored again"}, store),
                      UnitOutcome::Unknown);
            int told = 0;
            for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
                told += entry.text.StartsWith("The category of 11:06 could not be kept on this station's disk") ? 1
                                                                                                              : 0;
            EXPECT_EQ(told, 1) << CapturingLog::Get().Dump();
            ConnectionSource::SetParameters(shop);
        }
        EXPECT_EQ(Records(disk.Path() + "/held", true), 0u) << "nothing half written, no slot half made";
        Sql("DELETE FROM categories");
        disk.Free();
    }
}

// A keyed unit whose outcome stays unknown while its record cannot be written (the disk
// filled after the start made the slot): the try stays in its slot, so the user is not told it
// will be lost, and the next start tells what became of it.
TEST_F(StationRecordsTest, AnUnknownTryWhoseRecordCannotBeWrittenStaysInItsSlot)
{
    zavtest::SmallDisk disk("zav-station-disk");
    if (!disk.Mounted())
        GTEST_SKIP() << "no file system of the test's own (mounting needs root)";
    const std::string folder = disk.Path() + "/held";
    const mysqlConnectInf shop = zavtest::TestParameters();
    Start(folder, shop);
    ASSERT_EQ(Records(folder, true), 1u) << "the start's slot";
    disk.Fill();
    CapturingLog::Get().Clear();
    {
        CommitRelay relay(shop.port);
        ASSERT_TRUE(relay.Started());
        zavtest::ConnectThrough(relay);
        relay.LoseNextCommitAnswers(1);
        {
            ZAVTables warm;
        }
        relay.SetRefusing(true);
        EXPECT_EQ(RunKeyedUnitOfWork(ActionKey(), {"The category of 11:07", "stored again"},
                                     [](ZAVTables& tables) {
                                         return tables.GetDb() && tables.GetDb()->ExecSql(
                                                                      "INSERT INTO categories (name) VALUES ('kept')");
                                     }),
                  UnitOutcome::Unknown);
    }
    EXPECT_FALSE(CapturingLog::Get().Contains("will not be looked for")) << CapturingLog::Get().Dump();

    // The program ends; the next start, the disk made room for.
    HeldTries::SetPlace(wxString(), wxString(), wxString());
    ConnectionSource::SetParameters(shop);
    disk.Free();
    Start(folder, shop);
    CapturingLog::Get().Clear();
    HeldTries::LookForLeft();
    EXPECT_TRUE(Logged("The category of 11:07 was stored.")) << CapturingLog::Get().Dump();
    EXPECT_EQ(Records(folder), 0u);
    Sql("DELETE FROM categories");
}

// A link planted in the station's records folder, under a slot's name, under the temporary
// name a record was once written under, or under a record's name: nothing is written through it
// (the file it leads to is unchanged), it is told once with why, and it stays for the user.
TEST_F(StationRecordsTest, ALinkPlantedAmongTheRecordsIsToldAndNeverWrittenThrough)
{
    const mysqlConnectInf shop = zavtest::TestParameters();
    const ActionKey key;
    const ActionKey other;
    const struct
    {
        const char* what;
        std::string name;
    } places[] = {
        {"a slot's name", "1.slot"},
        {"a record's temporary name", key.Text() + ".held.new"},
        {"a record's name", other.Text() + ".held"},
    };
    const struct
    {
        const char* what;
        bool symbolic;
        const char* reason;
    } links[] = {
        {"a hard link", false, "it has other names"},
        {"a symbolic link", true, "it is not a plain file"},
    };
    const std::string shopFile = "the shop's own file, outside the records\n";
    for (const auto& p : places)
        for (const auto& l : links)
        {
            SCOPED_TRACE(std::string(l.what) + " under " + p.what);
            zavtest::TempFolder folder("zav-station");
            zavtest::TempFolder outside("zav-outside");
            const std::string target = outside.Path() + "/kept.txt";
            ASSERT_TRUE(wxFFile(target, "wb").Write(shopFile));
            ASSERT_TRUE(wxFileName::Mkdir(folder.Path() + "/held"));
            const std::string planted = folder.Path() + "/held/" + p.name;
            ASSERT_EQ(l.symbolic ? symlink(target.c_str(), planted.c_str()) : link(target.c_str(), planted.c_str()), 0);

            Start(folder.Path() + "/held", shop);
            CapturingLog::Get().Clear();
            HeldTries::Keep(key, {"The sale of 7.00 of 12:00", "rung again"});
            EXPECT_TRUE(RunKeyedUnitOfWork(ActionKey(), {"The category of 12:01", "stored again"},
                                           [](ZAVTables& tables) {
                                               return tables.GetDb() &&
                                                      tables.GetDb()->ExecSql(
                                                          "INSERT INTO categories (name) VALUES ('planted')");
                                           }) == UnitOutcome::Stored);
            HeldTries::LookForLeft();
            HeldTries::LookForLeft();

            wxString kept;
            EXPECT_TRUE(wxFFile(target, "rb").ReadAll(&kept));
            EXPECT_EQ(kept, shopFile) << "nothing written through the link";
            struct stat info;
            EXPECT_EQ(lstat(planted.c_str(), &info), 0) << "left for the user";
            int told = 0;
            for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
                told += entry.text.Contains("'" + planted + "'") && entry.text.Contains("(" + wxString(l.reason) + ")")
                            ? 1
                            : 0;
            EXPECT_EQ(told, 1) << CapturingLog::Get().Dump();
            HeldTries::SetPlace(wxString(), wxString(), wxString());
            Sql("DELETE FROM categories");
        }
}
