#include "tests/support/FailFast.h"
#include "tests/support/TestDatabase.h"

#include "data/TypedNumber.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace failfast
{
namespace
{
using Clock = std::chrono::steady_clock;

// Below the runner's 300 s of a program registered without ZAV_TEST_TIME_LIMIT
// (cmake/ZavTargets.cmake sets it, with the runner's limit above it), so that a stuck program
// ends itself with the name of its test and leaves its keeper the time to end what it started.
constexpr int kOwnLimitSeconds = 270;
// What a failed test may still take to end by itself: its bounded waits are shorter.
constexpr std::chrono::seconds kAfterFailure{10};
// What a process left running gets to end when asked, before it is killed.
constexpr std::chrono::seconds kAskedToEnd{5};

// ---- The keeper: the parent that outlives the test program ----

volatile sig_atomic_t g_testProgram = 0;

void PassOn(int)
{
    if (g_testProgram > 0)
        kill(g_testProgram, SIGTERM);
}

// The parent of every process alive, zombies left out.
std::map<pid_t, pid_t> Parents()
{
    std::map<pid_t, pid_t> parents;
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return parents;
    while (const dirent* entry = readdir(proc))
    {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        std::ifstream file(std::string("/proc/") + entry->d_name + "/stat");
        std::string stat;
        std::getline(file, stat);
        // The name in parentheses may hold spaces and parentheses of its own.
        const size_t name = stat.rfind(')');
        char state = 0;
        long parent = 0;
        if (name != std::string::npos && std::sscanf(stat.c_str() + name + 1, " %c %ld", &state, &parent) == 2 &&
            state != 'Z')
            parents[static_cast<pid_t>(pid)] = static_cast<pid_t>(parent);
    }
    closedir(proc);
    return parents;
}

std::vector<pid_t> Descendants()
{
    const std::map<pid_t, pid_t> parents = Parents();
    std::set<pid_t> found{getpid()};
    for (bool grew = true; grew;)
    {
        grew = false;
        for (const auto& [pid, parent] : parents)
            if (found.count(parent) != 0 && found.insert(pid).second)
                grew = true;
    }
    found.erase(getpid());
    return std::vector<pid_t>(found.begin(), found.end());
}

std::string NameOf(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(file, name);
    return name + " (" + std::to_string(pid) + ")";
}

void Reap()
{
    while (waitpid(-1, nullptr, WNOHANG) > 0)
    {
    }
}

// Signals what is left, then waits for it to end.
bool Ended(int signal, Clock::duration within)
{
    for (pid_t pid : Descendants())
    {
        kill(pid, signal);
        kill(pid, SIGCONT); // a frozen server ends only once it runs again
    }
    const Clock::time_point until = Clock::now() + within;
    for (;;)
    {
        Reap();
        if (Descendants().empty())
            return true;
        if (Clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void EndWhatIsLeft()
{
    Reap();
    const std::vector<pid_t> left = Descendants();
    if (left.empty())
        return;
    std::string names;
    for (pid_t pid : left)
        names += (names.empty() ? "" : ", ") + NameOf(pid);
    std::fprintf(stderr, "The test program left running: %s; they are ended.\n", names.c_str());
    if (!Ended(SIGTERM, kAskedToEnd) && !Ended(SIGKILL, kAskedToEnd))
        std::fprintf(stderr, "Still running after SIGKILL: %zu processes.\n", Descendants().size());
}

[[noreturn]] void Keep(pid_t testProgram, pid_t parent)
{
    prctl(PR_SET_NAME, "test keeper", 0, 0, 0);
    g_testProgram = testProgram;
    struct sigaction passOn = {};
    passOn.sa_handler = PassOn; // no SA_RESTART: the wait below goes round again
    sigemptyset(&passOn.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &passOn, nullptr);
    // A runner or a display script that ends takes the test program along.
    prctl(PR_SET_PDEATHSIG, SIGTERM, 0, 0, 0);
    if (getppid() != parent)
        PassOn(SIGTERM);

    int status = 0;
    for (;;)
    {
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended == testProgram)
            break;
        if (ended < 0 && errno == ECHILD)
        {
            status = 1 << 8;
            break;
        }
    }
    g_testProgram = 0;
    EndWhatIsLeft();
    // A test that ended at once, or was killed, did not drop its database and logins.
    zavtest::DropWhatWasLeft(testProgram);
    if (WIFSIGNALED(status))
    {
        // Ended as the test program was, without a second core file.
        const rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        signal(WTERMSIG(status), SIG_DFL);
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_UNBLOCK, &all, nullptr);
        raise(WTERMSIG(status));
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

// ---- The watch inside the test program ----

[[noreturn]] void End(const std::string& why)
{
    std::fflush(stdout);
    std::fprintf(stderr, "\n%s: the test program ends here, its later tests not run.\n", why.c_str());
    std::fflush(stderr);
    _exit(1);
}

// What runs now, whether it failed, and until when the program may go on. Never destroyed:
// its thread outlives main's return.
class Watcher
{
public:
    static Watcher& Get()
    {
        static Watcher* watcher = new Watcher;
        return *watcher;
    }

    void Start(int limitSeconds)
    {
        m_limit = limitSeconds;
        m_programEnd = Clock::now() + std::chrono::seconds(limitSeconds);
        std::thread([this] { Run(); }).detach();
    }

    void Now(const std::string& what)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_what = what;
        m_failed = false;
        m_failureEnd = Clock::time_point::max();
    }

    void Failed()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_failed)
            return;
        m_failed = true;
        m_failureEnd = Clock::now() + kAfterFailure;
        m_changed.notify_one();
    }

    bool HasFailed()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_failed;
    }

    std::string What()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_what;
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            const Clock::time_point end = std::min(m_programEnd, m_failureEnd);
            m_changed.wait_until(lock, end);
            if (Clock::now() < std::min(m_programEnd, m_failureEnd))
                continue;
            const std::string why =
                Clock::now() >= m_failureEnd
                    ? m_what + " failed " + std::to_string(kAfterFailure.count()) +
                          " s ago and has not ended: it waits for what will not come"
                    : "The test program's own time limit of " + std::to_string(m_limit) + " s ran out in " + m_what;
            lock.unlock();
            End(why);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_what = "the test program's start";
    bool m_failed = false;
    int m_limit = kOwnLimitSeconds;
    Clock::time_point m_programEnd = Clock::time_point::max();
    Clock::time_point m_failureEnd = Clock::time_point::max();
};

class Listener : public testing::EmptyTestEventListener
{
    void OnTestSuiteStart(const testing::TestSuite& suite) override
    {
        Watcher::Get().Now(std::string("the set-up of ") + suite.name());
    }
    void OnTestStart(const testing::TestInfo& test) override
    {
        Watcher::Get().Now(std::string(test.test_suite_name()) + "." + test.name());
    }
    void OnTestEnd(const testing::TestInfo& test) override
    {
        Watcher::Get().Now(std::string("the tear-down of ") + test.test_suite_name());
    }
    void OnTestSuiteEnd(const testing::TestSuite&) override { Watcher::Get().Now("the test program's end"); }

    // The framework's own printer, before this one, has already written the failure.
    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (!result.failed())
            return;
        // A check that fails inside a running loop cannot end it: the loop waits for a user.
        const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        if (loop != nullptr && loop->IsRunning())
            End(Watcher::Get().What() + " failed while an event loop ran (a dialog shown, or a wait for events)");
        Watcher::Get().Failed();
    }
};

// Called for a dialog that no test's expectation answered, as it is about to be shown.
class UnansweredDialogs : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        if (Watcher::Get().HasFailed())
            End(Watcher::Get().What() + " failed, and then showed the dialog \"" +
                std::string(dialog->GetTitle().utf8_str()) + "\" (" +
                std::string(wxString(dialog->GetClassInfo()->GetClassName()).utf8_str()) + "), which nobody answers");
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};
} // namespace

void Supervise()
{
    const pid_t parent = getppid();
    const pid_t keeper = getpid();
    if (prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0)
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t testProgram = fork();
    if (testProgram < 0)
    {
        prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
        return;
    }
    if (testProgram > 0)
        Keep(testProgram, parent);
    prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
    if (getppid() != keeper)
        _exit(1);
}

void Watch()
{
    int limit = kOwnLimitSeconds;
    wxString reason;
    if (const char* set = std::getenv("ZAV_TEST_TIME_LIMIT"))
        if (!ReadTypedWhole(wxString::FromUTF8(set), WholeLimits{1, 24 * 3600}, &limit, &reason))
            End("ZAV_TEST_TIME_LIMIT \"" + std::string(set) + "\": " + reason.utf8_string());
    testing::UnitTest::GetInstance()->listeners().Append(new Listener);
    (new UnansweredDialogs)->Register();
    Watcher::Get().Start(limit);
}
} // namespace failfast
