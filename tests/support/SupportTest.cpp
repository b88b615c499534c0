// The test support itself: however a test program ends (a failure, its keeper killed, the
// runner above its display stopped), nothing it started keeps running and what it made on the
// test server is gone by the next run; a failed test runs on while it runs; notes found on disk
// are never run. The misbehaving tests are support_scenes', each run on its own here.
#include "tests/support/FailFast.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

const std::string kWithDisplay = ZAV_SOURCE_DIR "/tests/support/with-display";
// Far above what each step takes on a busy machine: reached only when a step never comes.
constexpr std::chrono::seconds kLongWait{120};

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// ---- Processes, as /proc tells them ----

struct Process
{
    pid_t pid = 0;
    std::string start; // the start time, which tells it from a later process of the same id
    std::string name;
};

// The fields of /proc/<pid>/stat after the name, the state first; empty when it is gone.
std::vector<std::string> StatFields(pid_t pid)
{
    return failfast::StatFields("/proc/" + std::to_string(pid) + "/stat");
}

bool Alive(const Process& process)
{
    const std::vector<std::string> fields = StatFields(process.pid);
    return fields.size() > 19 && fields[0] != "Z" && fields[19] == process.start;
}

// Every process below `root`, zombies left out.
std::vector<Process> Below(pid_t root)
{
    std::map<pid_t, std::vector<std::string>> all;
    if (DIR* proc = opendir("/proc"))
    {
        while (const dirent* entry = readdir(proc))
            if (const pid_t pid = failfast::ProcessId(entry->d_name); pid > 0)
                all[pid] = StatFields(pid);
        closedir(proc);
    }
    std::set<pid_t> found{root};
    for (bool grew = true; grew;)
    {
        grew = false;
        for (const auto& [pid, fields] : all)
            if (fields.size() > 19 && fields[0] != "Z" && found.count(failfast::ProcessId(fields[1])) &&
                found.insert(pid).second)
                grew = true;
    }
    std::vector<Process> below;
    for (pid_t pid : found)
        if (pid != root)
            below.push_back({pid, all[pid][19], ReadFile("/proc/" + std::to_string(pid) + "/comm")});
    for (Process& process : below)
        if (!process.name.empty() && process.name.back() == '\n')
            process.name.pop_back();
    return below;
}

std::string Names(const std::vector<Process>& processes)
{
    std::string names;
    for (const Process& process : processes)
        names += (names.empty() ? "" : ", ") + process.name + " (" + std::to_string(process.pid) + ")";
    return names;
}

// Starts a program with more settings in its environment, its output in a file.
pid_t Start(const std::vector<std::string>& command, const std::map<std::string, std::string>& settings,
            const std::string& output)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    for (const auto& [name, value] : settings)
        setenv(name.c_str(), value.c_str(), 1);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(out, 2);
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(127);
}

// The exit status of a program started above, once it ended; -1 when it did not end within
// the wait (it is then killed).
int Ended(pid_t child, std::chrono::seconds within = kLongWait)
{
    const Clock::time_point until = Clock::now() + within;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0)
    {
        if (Clock::now() > until)
        {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> Databases(const std::string& like)
{
    return zavtest::QueryRows("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE '" +
                              like + "'");
}

std::vector<std::string> Logins(const std::string& like)
{
    return zavtest::QueryRows("SELECT User FROM mysql.user WHERE User LIKE '" + like + "'");
}

// What the next run of scripts/test does first.
std::string DropWhatEndedProgramsLeft()
{
    std::string said;
    if (FILE* output = popen("bash -c '. \"$0\" && drop_ended_test_programs' " ZAV_SOURCE_DIR
                             "/scripts/lib/servers.sh 2>&1",
                             "r"))
    {
        char buffer[512];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, output)) > 0)
            said.append(buffer, n);
        if (pclose(output) != 0)
            said += "(it failed)";
    }
    return said;
}

// ---- A test program ended from outside ----

// How a run ends a test program from outside, and what does it.
struct Ending
{
    const char* how;
    // The processes above the test program: the display's script, or a runner above it.
    std::vector<std::string> (*command)(const std::string& folder);
    // Given what the scene noted, the process to signal, and the signal.
    pid_t (*whom)(pid_t started, const std::map<std::string, std::string>& note);
    int signal;
};

std::vector<std::string> SceneCommand()
{
    return {kWithDisplay, SUPPORT_SCENES, "--gtest_filter=Scene.MakesAndStartsThenWaits"};
}

TEST(EndedFromOutside, NothingKeepsRunningAndNothingStaysOnTheServerAfterTheNextRun)
{
    const Ending endings[] = {
        {"the test keeper killed", [](const std::string&) { return SceneCommand(); },
         [](pid_t, const std::map<std::string, std::string>& note) {
             const auto keeper = note.find("keeper");
             return keeper == note.end() ? 0 : failfast::ProcessId(keeper->second);
         },
         SIGKILL},
        {"the runner above the display stopped",
         [](const std::string& folder) {
             // A runner of its own, with one test: the scene.
             std::ofstream tests(folder + "/CTestTestfile.cmake");
             tests << "add_test(scene";
             for (const std::string& word : SceneCommand())
                 tests << " \"" << word << "\"";
             tests << ")\nset_tests_properties(scene PROPERTIES ENVIRONMENT ZAV_TEST_WM=openbox WORKING_DIRECTORY \""
                   << wxGetCwd().utf8_string() << "\")\n";
             return std::vector<std::string>{CTEST_COMMAND, "--test-dir", folder};
         },
         [](pid_t started, const std::map<std::string, std::string>&) { return started; }, SIGTERM},
    };
    for (const Ending& ending : endings)
    {
        SCOPED_TRACE(ending.how);
        zavtest::TempFolder folder("support-ended");
        ASSERT_FALSE(folder.Path().empty());
        const std::string notePath = folder.Path() + "/note";
        const pid_t started = Start(ending.command(folder.Path()),
                                    {{"ZAV_SCENE_NOTE", notePath},
                                     {"ZAV_SCENE_SERVER", "scene-server"},
                                     {"ZAV_TEST_WM", "openbox"}},
                                    folder.Path() + "/output");
        ASSERT_GT(started, 0);
        // What the scene made and started, once it says so.
        std::map<std::string, std::string> note;
        std::vector<std::string> logins;
        for (const Clock::time_point until = Clock::now() + kLongWait; note.empty() && Clock::now() < until;)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::istringstream lines(ReadFile(notePath));
            for (std::string key, value; lines >> key >> value;)
                if (key == "login")
                    logins.push_back(value);
                else
                    note[key] = value;
            if (waitpid(started, nullptr, WNOHANG) != 0)
                break;
        }
        const std::vector<Process> running = Below(started);
        if (note.empty())
        {
            kill(started, SIGKILL);
            Ended(started);
            FAIL() << "the scene never said it was ready:\n" << ReadFile(folder.Path() + "/output");
        }
        for (const char* kind : {"mariadbd", "Xvfb", "openbox", "gnome-keyring-d", "support_scenes"})
            EXPECT_NE(Names(running).find(kind), std::string::npos) << kind << " not among " << Names(running);
        ASSERT_EQ(1u, Databases(note["database"]).size());
        ASSERT_EQ(2u, logins.size());

        const pid_t whom = ending.whom(started, note);
        ASSERT_GT(whom, 1) << "no process to end";
        kill(whom, ending.signal);
        // Everything ends in its own time: the wait is for what never would.
        std::vector<Process> left = running;
        for (const Clock::time_point until = Clock::now() + kLongWait; !left.empty() && Clock::now() < until;)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            waitpid(started, nullptr, WNOHANG);
            std::vector<Process> still;
            for (const Process& process : left)
                if (Alive(process))
                    still.push_back(process);
            left = still;
        }
        EXPECT_TRUE(left.empty()) << "left running: " << Names(left) << "\n" << ReadFile(folder.Path() + "/output");
        for (const Process& process : left)
            kill(process.pid, SIGKILL);
        Ended(started, std::chrono::seconds(10));

        const std::string said = DropWhatEndedProgramsLeft();
        EXPECT_TRUE(Databases(note["database"]).empty()) << said;
        for (const std::string& login : logins)
            EXPECT_TRUE(Logins(login).empty()) << login << ": " << said;
    }
}

// ---- What the next run drops, and what it keeps ----

// A tag of this test's own for each case, as a test program's own is made.
std::string CaseTag(int row)
{
    const std::string& mine = zavtest::ProgramTag();
    return std::to_string(row) + "0" + mine;
}

TEST(LeftOnTheServer, OnlyWhatProgramsThatEndedLeftIsDropped)
{
    // A process that has ended: its id, and a start time no process of that id has now.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string owner = failfast::Owner();
    ASSERT_FALSE(owner.empty());
    auto replaced = [&owner](const std::string& field, const std::string& value) {
        const size_t at = owner.find(field + "=");
        const size_t end = owner.find(' ', at);
        return owner.substr(0, at) + field + "=" + value + (end == std::string::npos ? "" : owner.substr(end));
    };
    struct Case
    {
        const char* what;
        bool database;       // the program's database is there
        std::string comment; // its comment
        bool dropped;
    };
    const Case cases[] = {
        {"its program runs", true, "zavtest-owner " + owner, false},
        {"its program ended", true, "zavtest-owner " + replaced("pid", std::to_string(gone)), true},
        {"another process has its program's id now", true, "zavtest-owner " + replaced("start", "1"), true},
        {"its program ran in another boot, or on another machine", true,
         "zavtest-owner " + replaced("boot", "00000000-0000-0000-0000-000000000000"), false},
        {"its program ran in another container", true, "zavtest-owner " + replaced("pidns", "1"), false},
        {"its database names no program", true, "", false},
        {"its database is gone, dropped last by a program that ended", false, "", true},
    };
    int row = 0;
    for (const Case& c : cases)
    {
        const std::string tag = CaseTag(++row);
        zavtest::DropAtEnd("DROP DATABASE IF EXISTS zavtest_" + tag);
        zavtest::DropAtEnd("DROP DATABASE IF EXISTS `zavtest-" + tag + "`");
        zavtest::DropAtEnd("DROP USER IF EXISTS 'zav_case_" + tag + "'@'%'");
        std::string sql = "CREATE DATABASE `zavtest-" + tag + "`; CREATE USER 'zav_case_" + tag + "'@'%'";
        if (c.database)
            sql += "; CREATE DATABASE zavtest_" + tag + " COMMENT '" + c.comment + "'";
        zavtest::ExecSql(sql);
    }
    // Names that only look like the suite's are never touched.
    zavtest::DropAtEnd("DROP DATABASE IF EXISTS zavtest_" + std::to_string(getpid()) + "x1234567");
    zavtest::ExecSql("CREATE DATABASE zavtest_" + std::to_string(getpid()) + "x1234567");

    const std::string said = DropWhatEndedProgramsLeft();
    row = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string tag = CaseTag(++row);
        EXPECT_EQ(c.dropped, Databases("zavtest-" + tag).empty()) << said;
        EXPECT_EQ(c.dropped, Logins("zav\\_case\\_" + tag).empty()) << said;
        if (c.database)
        {
            EXPECT_EQ(c.dropped, Databases("zavtest\\_" + tag).empty()) << said;
        }
    }
    EXPECT_EQ(1u, Databases("zavtest\\_" + std::to_string(getpid()) + "x1234567").size());
    // The driver's own database: its program runs.
    EXPECT_EQ(1u, Databases(zavtest::TestDb().database).size());
}

// ---- Notes found on disk ----

TEST(KeeperNotes, AFileFoundUnderTheirOldNameIsNeverRun)
{
    zavtest::TempFolder folder("support-planted");
    ASSERT_FALSE(folder.Path().empty());
    const std::string planted = "zavplanted_" + zavtest::ProgramTag();
    zavtest::DropAtEnd("DROP DATABASE IF EXISTS " + planted);
    const pid_t scene = Start({SUPPORT_SCENES, "--gtest_filter=Scene.FindsANotePlanted"},
                              {{"ZAV_SCENE_PLANT", planted}, {"TMPDIR", folder.Path()}}, folder.Path() + "/output");
    EXPECT_EQ(0, Ended(scene)) << ReadFile(folder.Path() + "/output");
    EXPECT_TRUE(Databases(planted).empty()) << "the planted note was run";
}

// ---- A failed test ----

// The scenes of a failed test, run side by side: each takes seconds of waiting.
class FailedTest : public testing::Test
{
protected:
    struct Scene
    {
        pid_t pid = 0;
        std::string output;
    };

    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<zavtest::TempFolder>("support-failed");
        for (const char* scene : {"Scene.TableFailingInItsFirstRow:Scene.AfterTheTable", "Scene.FailsThenBlocks",
                                  "Scene.FailsInsideAMessageBox"})
        {
            Scene& started = s_scenes[scene];
            started.output = s_folder->Path() + "/" + std::to_string(s_scenes.size());
            started.pid = Start({SUPPORT_SCENES, std::string("--gtest_filter=") + scene}, {}, started.output);
        }
    }

    static void TearDownTestSuite()
    {
        for (auto& [name, scene] : s_scenes)
            if (scene.pid > 0)
                Ended(scene.pid);
        s_scenes.clear();
        s_folder.reset();
    }

    // How the scene ended: its exit status and all it wrote.
    static std::pair<int, std::string> Outcome(const std::string& scene)
    {
        Scene& started = s_scenes.at(scene);
        const int status = Ended(started.pid);
        started.pid = 0;
        return {status, ReadFile(started.output)};
    }

    static std::unique_ptr<zavtest::TempFolder> s_folder;
    static std::map<std::string, Scene> s_scenes;
};

std::unique_ptr<zavtest::TempFolder> FailedTest::s_folder;
std::map<std::string, FailedTest::Scene> FailedTest::s_scenes;

TEST_F(FailedTest, RunsEveryRowOfItsTableAndTheTestsAfterIt)
{
    const auto [status, output] = Outcome("Scene.TableFailingInItsFirstRow:Scene.AfterTheTable");
    EXPECT_EQ(1, status) << output;
    EXPECT_NE(output.find("row 0 of the table fails"), std::string::npos) << output;
    EXPECT_NE(output.find("row 11 of the table fails"), std::string::npos) << output;
    EXPECT_NE(output.find("[       OK ] Scene.AfterTheTable"), std::string::npos) << output;
    EXPECT_EQ(output.find("the test program ends here"), std::string::npos) << output;
}

TEST_F(FailedTest, BlockedAfterItFailedEndsSayingSo)
{
    const auto [status, output] = Outcome("Scene.FailsThenBlocks");
    EXPECT_EQ(1, status) << output;
    EXPECT_NE(output.find("Scene.FailsThenBlocks failed "), std::string::npos) << output;
    EXPECT_NE(output.find("and its thread has not run for 10 s"), std::string::npos) << output;
    EXPECT_NE(output.find("the test program ends here"), std::string::npos) << output;
}

TEST_F(FailedTest, InsideAMessageBoxEndsAtOnce)
{
    const auto [status, output] = Outcome("Scene.FailsInsideAMessageBox");
    EXPECT_EQ(1, status) << output;
    EXPECT_NE(output.find("Scene.FailsInsideAMessageBox failed while GTK's dialog \"Nobody answers this\" ran its "
                          "own loop, which nobody answers: the test program ends here"),
              std::string::npos)
        << output;
}
} // namespace
