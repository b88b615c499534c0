#include "tests/support/FailFast.h"
#include "tests/support/TestDatabase.h"

#include "data/TypedNumber.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>

#include <dirent.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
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
// How long a failed test may be blocked on end, without running at all, before it is taken
// for one that waits for what will not come: longer than its bounded waits.
constexpr std::chrono::seconds kBlockedAfterFailure{10};
// What a process left running gets to end when asked, before it is killed.
constexpr std::chrono::seconds kAskedToEnd{5};

// ---- The keeper: the parent that outlives the test program ----

volatile sig_atomic_t g_testProgram = 0;
std::string g_notesFolder;
std::string g_owner;

std::string FirstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// This process as another process of this machine tells it from any other, even one that
// later gets its id: the boot, the pid namespace (a container's own ids), the id and the
// start time.
std::string ThisProcess()
{
    char pidns[64] = {};
    if (readlink("/proc/self/ns/pid", pidns, sizeof pidns - 1) < 0)
        return std::string();
    std::string space = pidns; // "pid:[4026531836]"
    const size_t open = space.find('[');
    const size_t close = space.find(']');
    const std::vector<std::string> stat = StatFields("/proc/self/stat");
    const std::string boot = FirstLine("/proc/sys/kernel/random/boot_id");
    // The start time is the 22nd field of the line, the 20th after the name.
    if (open == std::string::npos || close == std::string::npos || stat.size() < 20 || boot.empty())
        return std::string();
    return "boot=" + boot + " pidns=" + space.substr(open + 1, close - open - 1) +
           " pid=" + std::to_string(getpid()) + " start=" + stat[19];
}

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
        const pid_t pid = ProcessId(entry->d_name);
        if (pid == 0)
            continue;
        const std::vector<std::string> stat = StatFields(std::string("/proc/") + entry->d_name + "/stat");
        if (stat.size() >= 2 && stat[0] != "Z")
            parents[pid] = ProcessId(stat[1]);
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
    zavtest::DropWhatWasLeft(g_notesFolder);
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

    // On the thread that runs the tests.
    void Start(int limitSeconds)
    {
        m_limit = limitSeconds;
        m_programEnd = Clock::now() + std::chrono::seconds(limitSeconds);
        m_testThread = pthread_self();
        m_testTask = static_cast<pid_t>(syscall(SYS_gettid));
        if (pthread_getcpuclockid(m_testThread, &m_testClock) != 0)
            m_testClock = 0;
        std::thread([this] { Run(); }).detach();
    }

    bool OnTestThread() const { return pthread_equal(pthread_self(), m_testThread) != 0; }

    void Now(const std::string& what)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_what = what;
        m_failed = false;
    }

    void Failed()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_failed)
            return;
        m_failed = true;
        m_failedAt = Clock::now();
        m_lastRan = m_failedAt;
        m_ranFor = TestThreadTime();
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
    // The processor time the tests' thread has used, to the nanosecond: it grows whenever
    // the thread runs, however briefly, and only then.
    std::chrono::nanoseconds TestThreadTime() const
    {
        timespec used = {};
        if (m_testClock == 0 || clock_gettime(m_testClock, &used) != 0)
            return std::chrono::nanoseconds(-1);
        return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
    }

    // Where in the system the tests' thread waits, as the system names it.
    std::string WaitsIn() const
    {
        const std::string where = FirstLine("/proc/self/task/" + std::to_string(m_testTask) + "/wchan");
        return where.empty() || where == "0" ? std::string() : " (it waits in the system's " + where + ")";
    }

    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            // Once a test failed, whether its thread still runs is looked at every second.
            const Clock::time_point look =
                m_failed ? std::min(m_programEnd, Clock::now() + std::chrono::seconds(1)) : m_programEnd;
            m_changed.wait_until(lock, look);
            const Clock::time_point now = Clock::now();
            if (now >= m_programEnd)
            {
                const std::string why =
                    "The test program's own time limit of " + std::to_string(m_limit) + " s ran out in " + m_what;
                lock.unlock();
                End(why);
            }
            if (!m_failed)
                continue;
            const std::chrono::nanoseconds ran = TestThreadTime();
            // Without the thread's clock, nothing tells a blocked test from a running one.
            if (ran.count() < 0)
                continue;
            if (ran != m_ranFor)
            {
                m_ranFor = ran;
                m_lastRan = now;
                continue;
            }
            if (now - m_lastRan < kBlockedAfterFailure)
                continue;
            const auto since = std::chrono::duration_cast<std::chrono::seconds>(now - m_failedAt).count();
            const std::string why = m_what + " failed " + std::to_string(since) +
                                    " s ago, and its thread has not run for " +
                                    std::to_string(kBlockedAfterFailure.count()) + " s" + WaitsIn();
            lock.unlock();
            End(why);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_what = "the test program's start";
    bool m_failed = false;
    int m_limit = kOwnLimitSeconds;
    pthread_t m_testThread = {};
    pid_t m_testTask = 0;
    clockid_t m_testClock = 0;
    Clock::time_point m_programEnd = Clock::time_point::max();
    Clock::time_point m_failedAt;
    Clock::time_point m_lastRan;
    std::chrono::nanoseconds m_ranFor{0};
};

// The words of a GTK dialog: its message, or else its title.
std::string DialogWords(GtkWidget* dialog)
{
    gchar* text = nullptr;
    if (GTK_IS_MESSAGE_DIALOG(dialog))
        g_object_get(dialog, "text", &text, nullptr);
    const char* title = gtk_window_get_title(GTK_WINDOW(dialog));
    const std::string words = text && *text ? text : title ? title : "";
    g_free(text);
    return words;
}

// A dialog of GTK's own (a message box, the print dialog) that runs its own loop now, as
// gtk_dialog_run does, which wx does not know of; the innermost of those shown over one
// another, null when none runs. Only while the tests' thread handles an event of a loop:
// outside any, no dialog's loop runs.
GtkWidget* DialogRunningItsOwnLoop()
{
    if (!Watcher::Get().OnTestThread() || g_main_depth() == 0)
        return nullptr;
    std::vector<GtkWidget*> running;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
    {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (GTK_IS_DIALOG(window) && gtk_widget_get_visible(window) && gtk_window_get_modal(GTK_WINDOW(window)))
            running.push_back(window);
    }
    g_list_free(windows);
    for (GtkWidget* dialog : running)
        if (std::none_of(running.begin(), running.end(), [dialog](GtkWidget* other) {
                return gtk_window_get_transient_for(GTK_WINDOW(other)) == GTK_WINDOW(dialog);
            }))
            return dialog;
    return running.empty() ? nullptr : running.front();
}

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
        if (GtkWidget* dialog = DialogRunningItsOwnLoop())
            End(Watcher::Get().What() + " failed while GTK's dialog \"" + DialogWords(dialog) +
                "\" ran its own loop, which nobody answers");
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
    // The keeper answers for what the program leaves; without one, the program itself.
    g_owner = ThisProcess();
    // The notes' folder is the keeper's own, made for it alone: never a name found there.
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = std::string(temporary && *temporary ? temporary : "/tmp") + "/zavtest-notes-XXXXXX";
    if (mkdtemp(folder.data()) != nullptr)
        g_notesFolder = folder;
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

const std::string& NotesFolder()
{
    return g_notesFolder;
}

const std::string& Owner()
{
    return g_owner;
}
pid_t ProcessId(const std::string& text)
{
    int value = 0;
    wxString reason;
    return ReadTypedWhole(wxString::FromUTF8(text), WholeLimits{1, std::numeric_limits<pid_t>::max()}, &value, &reason)
               ? static_cast<pid_t>(value)
               : 0;
}

std::vector<std::string> StatFields(const std::string& path)
{
    // Read whole: the name, which a process sets itself, may hold a line's end.
    std::ifstream file(path);
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> fields;
    // The name in parentheses may hold spaces and parentheses of its own.
    const size_t name = stat.rfind(')');
    if (name == std::string::npos)
        return fields;
    std::istringstream rest(stat.substr(name + 1));
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields;
}

} // namespace failfast
