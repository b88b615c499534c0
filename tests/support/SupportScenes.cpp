// Tests that misbehave as a test may, under the test main every test program shares: each is
// run on its own by support_test, which checks how it ends. Run alone, they fail or hang.
#include "tests/support/PrivateServer.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/msgdlg.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace
{
std::string Setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Written whole under its name, so that a reader never sees half of it.
void WriteNote(const std::string& path, const std::string& text)
{
    {
        std::ofstream file(path + ".part");
        file << text;
    }
    std::rename((path + ".part").c_str(), path.c_str());
}
} // namespace

// What a test program makes and starts: its database and station login, another login, a
// server of its own started by a script in the background, and a keyring in a session bus of
// its own (a daemon that leaves its parent). Then it tells the driver what it made, and waits.
TEST(Scene, MakesAndStartsThenWaits)
{
    const zavtest::DbParams& db = zavtest::TestDb();
    const zavtest::DbParams& station = zavtest::StationDb();
    ASSERT_FALSE(station.user.empty());
    const std::string login = "zav_scene_" + zavtest::ProgramTag();
    zavtest::DropAtEnd("DROP USER IF EXISTS '" + login + "'@'%'");
    zavtest::ExecSql("CREATE USER '" + login + "'@'%'");
    PrivateServer server(wxString::FromUTF8(Setting("ZAV_SCENE_SERVER")));
    ASSERT_TRUE(server.Started());
    // The keyring has left its parent once it has told its address.
    const std::string keyring = Setting("ZAV_SCENE_NOTE") + ".keyring";
    ASSERT_EQ(0, std::system(("dbus-run-session -- sh -c 'printf scene | gnome-keyring-daemon --unlock "
                              "--components=secrets >/dev/null 2>&1; touch \"$0\"; exec sleep 600' '" +
                              keyring + "' >/dev/null 2>&1 &")
                                 .c_str()));
    for (int i = 0; i < 1200 && access(keyring.c_str(), F_OK) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    WriteNote(Setting("ZAV_SCENE_NOTE"), "keeper " + std::to_string(getppid()) + "\nprogram " +
                                             std::to_string(getpid()) + "\ndatabase " + db.database + "\nlogin " +
                                             station.user + "\nlogin " + login + "\n");
    // Until the driver ends it; a driver that never does gets the scene's end after a while.
    std::this_thread::sleep_for(std::chrono::seconds(120));
}

// A note file planted where an earlier version of the keeper looked for its notes, in the
// shared temporary folder under a name made of a process id, as another account could plant it.
TEST(Scene, FindsANotePlanted)
{
    const std::string folder = Setting("TMPDIR").empty() ? "/tmp" : Setting("TMPDIR");
    for (pid_t pid : {getpid(), getppid()})
    {
        std::ofstream planted(folder + "/zavtest-leftovers-" + std::to_string(pid) + ".sql");
        planted << "CREATE DATABASE IF NOT EXISTS " << Setting("ZAV_SCENE_PLANT") << ";\n";
    }
    EXPECT_FALSE(zavtest::TestDb().database.empty());
}

// A table whose first row fails, and whose rows each take a second of waits and work: the whole
// table takes longer than a failed test may stay blocked. Its last row fails too, to show that
// it ran and was told.
TEST(Scene, TableFailingInItsFirstRow)
{
    constexpr int kRows = 12;
    for (int row = 0; row < kRows; ++row)
    {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_TRUE(row != 0 && row != kRows - 1) << "row " << row << " of the table fails";
        for (int step = 0; step < 10; ++step)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::ifstream("/proc/self/stat").get();
        }
    }
}

TEST(Scene, AfterTheTable)
{
    SUCCEED();
}

// Fails, then waits on a pipe nobody writes to.
TEST(Scene, FailsThenBlocks)
{
    ADD_FAILURE() << "the scene fails, then waits for what will not come";
    int ends[2] = {-1, -1};
    ASSERT_EQ(0, pipe(ends));
    char byte = 0;
    EXPECT_EQ(0, read(ends[0], &byte, 1));
}

// Fails inside GTK's own loop of a message box that nobody answers.
TEST(Scene, FailsInsideAMessageBox)
{
    g_timeout_add(
        100,
        [](gpointer) -> gboolean {
            ADD_FAILURE() << "the scene fails while the message box is up";
            return G_SOURCE_REMOVE;
        },
        nullptr);
    wxMessageDialog(nullptr, "Nobody answers this", "Scene").ShowModal();
}
