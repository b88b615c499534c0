// What the program's start does with the station's disk: nothing on the way from the login's
// Return to the main window waits for a sync; what does waits for the window, and a disk that
// refuses what the station's records need is told once, in words.
#include "app/GB.h"
#include "app/ZAVApp.h"
#include "common/UnplacedFiles.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "tests/app/ShellTestSupport.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/SystemCalls.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/stopwatch.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// Set while the station's disk refuses every file lock, as a network home without them does.
std::atomic<bool> g_locksRefused{false};
} // namespace

// Every lock the program asks for comes here.
extern "C" int flock(int fd, int operation) noexcept
{
    if (g_locksRefused)
    {
        errno = ENOLCK;
        return -1;
    }
    return static_cast<int>(syscall(SYS_flock, fd, operation));
}

namespace
{
using shelltest::AppUnderTest;
using shelltest::ExpectLogin;

// Runs the program's events (its window's paints among them) until `done`, for ten seconds at
// most.
bool RunEventsUntil(const std::function<bool()>& done)
{
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    wxStopWatch watch;
    while (!done())
    {
        if (watch.Time() > 10000)
            return false;
        loop.DispatchTimeout(10);
        loop.Yield();
    }
    return true;
}

// The names in `dir` ending in `end`.
wxArrayString Named(const wxString& dir, const wxString& end)
{
    wxArrayString names;
    if (wxDir::Exists(dir))
        wxDir::GetAllFiles(dir, &names, "*" + end, wxDIR_FILES | wxDIR_HIDDEN);
    return names;
}

// A free slot a killed program left, as it made it.
void LeaveEndedSlot(const wxString& path)
{
    std::string block(4096, '\0');
    block.replace(0, 8, "zav-free");
    ASSERT_TRUE(wxFFile(path, "wb").Write(block.data(), block.size()));
}

class StationDiskTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CapturingLog::Get().Clear();
        shelltest::WriteServerSettings(shelltest::ServerLogin::Get().user);
        // The program's copy of its resources is made once a run, before any start counted here.
        ZAVApp::ResourcesDir();
        wxFileName::Rmdir(ZAVApp::DataDir() + "held", wxPATH_RMDIR_RECURSIVE);
        wxFileName::Rmdir(ZAVApp::UnplacedFilesDir(), wxPATH_RMDIR_RECURSIVE);
    }
    void TearDown() override { g_locksRefused = false; }

    shelltest::TempConfig m_config;
};

// A home as killed programs left it: the slots they made for their keyed units, and a list of
// the folders chosen for purchase-order files cut short. The start from the login's Return to
// the main window syncs nothing; it names the list, takes the killed programs' slots over,
// and makes its own slot once the window is drawn.
TEST_F(StationDiskTest, TheStartSyncsNothingOnTheWayToTheMainWindow)
{
    const wxString held = ZAVApp::DataDir() + "held";
    ASSERT_TRUE(wxFileName::Mkdir(held, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    for (const char* name : {"/1.slot", "/2.slot"})
        LeaveEndedSlot(held + name);
    const wxString list = ZAVApp::UnplacedFilesDir() + "/chosen-folders";
    ASSERT_TRUE(wxFileName::Mkdir(ZAVApp::UnplacedFilesDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFFile(list, "wb").Write(std::string("/srv/orders")));

    AppUnderTest app;
    const zavtest::SystemCalls calls = zavtest::CountSystemCalls(std::string(held.fn_str()), [&] {
        wxTEST_DIALOG(app->OnInit(), ExpectLogin(shelltest::ServerLogin::kPassword, wxID_OK));
    });
    if (!calls.traced)
        GTEST_SKIP() << "this system does not let a test trace its own threads";
    EXPECT_EQ(calls.syncs, 0) << "a sync between the login's Return and the main window";
    EXPECT_TRUE(CapturingLog::Get().Contains(
        wxString::Format("The list of the folders chosen for purchase-order files, '%s', could not be read (it is cut "
                         "short)",
                         list)))
        << CapturingLog::Get().Dump();
    EXPECT_EQ(Named(held, ".slot").GetCount(), 0u) << "the killed programs' slots taken over";
    // The server's first answer settles again what sends left, as the start did: the list is
    // not told a second time in the run.
    UnplacedFiles::Settle(ZAVApp::UnplacedFilesDir(), UnplacedFiles::ShopOf(GB::s_host, GB::s_port, GB::s_database));
    int listTold = 0;
    for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
        listTold += entry.text.Contains("'" + list + "'") ? 1 : 0;
    EXPECT_EQ(listTold, 1) << CapturingLog::Get().Dump();

    // Once the window is drawn, its own slot.
    EXPECT_TRUE(RunEventsUntil([&] { return Named(held, ".slot").GetCount() == 1; }));
    app->OnExit();
    EXPECT_EQ(Named(held, ".slot").GetCount(), 0u) << "its own slot gone as it ended";
}

// A home whose disk refuses file locks (a network home without them), or is full: once the
// window is up, the user reads once what the station cannot keep and what that means; a keyed
// unit then runs without a word more, and nothing half made is left.
TEST_F(StationDiskTest, ADiskThatRefusesWhatTheRecordsNeedIsToldOnceAtTheStart)
{
    zavtest::SmallDisk disk("zav-station-home");
    const struct
    {
        const char* what;
        bool refuseLocks;
        bool full;
        const char* told;
    } cases[] = {
        {"file locks refused", true, false, "This station's disk refuses file locks ('%s': No locks available)"},
        {"a full disk", false, true, "This station's disk is full ('%s': No space left on device)"},
    };
    wxString dataHome;
    wxGetEnv("XDG_DATA_HOME", &dataHome);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.full && !disk.Mounted())
        {
            std::cout << "no full disk of the test's own (mounting needs root)\n";
            continue;
        }
        if (c.full)
        {
            wxSetEnv("XDG_DATA_HOME", wxString(disk.Path()));
            ZAVApp::ResourcesDir();
            disk.Fill();
        }
        const wxString held = ZAVApp::DataDir() + "held";
        CapturingLog::Get().Clear();
        AppUnderTest app;
        g_locksRefused = c.refuseLocks;
        wxTEST_DIALOG(app->OnInit(), ExpectLogin(shelltest::ServerLogin::kPassword, wxID_OK));
        const wxString told = wxString::Format(c.told, held) +
                              ": what the server has not confirmed cannot be kept on it. A sale, a save or another "
                              "change whose answer is lost on its way is not looked for if the program ends before "
                              "the server answers, and no purchase order can be sent as a CSV file.";
        const auto timesTold = [&] {
            int times = 0;
            for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
                times += entry.text.StartsWith(told) ? 1 : 0;
            return times;
        };
        EXPECT_TRUE(RunEventsUntil([&] { return timesTold() > 0; })) << CapturingLog::Get().Dump();
        EXPECT_EQ(RunKeyedUnitOfWork(ActionKey(), {"The category of 12:10", "stored again"},
                                     [](ZAVTables& tables) {
                                         return tables.GetDb() &&
                                                tables.GetDb()->ExecSql("INSERT INTO categories (name) VALUES ('home')");
                                     }),
                  UnitOutcome::Stored);
        EXPECT_EQ(timesTold(), 1) << CapturingLog::Get().Dump();
        EXPECT_EQ(Named(held, "").GetCount(), 0u) << "nothing half made";
        app->OnExit();
        m_config.Open();
        shelltest::WriteServerSettings(shelltest::ServerLogin::Get().user);
        g_locksRefused = false;
        zavtest::ExecSql("DELETE FROM categories");
        if (c.full)
        {
            disk.Free();
            wxSetEnv("XDG_DATA_HOME", dataHome);
        }
    }
}
} // namespace
