#include "tests/support/StoppedProcess.h"
#include "tests/support/FailFast.h"

#include <dirent.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The state letter of a thread as /proc shows it ('T' stopped, 't' stopped by a tracer), or
// 0 when the thread is gone.
char ThreadState(const std::string& statPath)
{
    const std::vector<std::string> fields = failfast::StatFields(statPath);
    return fields.empty() || fields[0].empty() ? 0 : fields[0][0];
}

// The first thread of the process that is not stopped, as "thread <id> in state <letter>";
// empty when all are. *gone tells that the process itself is no longer there.
std::string RunningThread(pid_t pid, bool* gone)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    *gone = dir == nullptr;
    if (dir == nullptr)
        return "no process " + std::to_string(pid);
    std::string running;
    while (const dirent* entry = readdir(dir))
    {
        if (entry->d_name[0] == '.')
            continue;
        const char state = ThreadState(tasks + "/" + entry->d_name + "/stat");
        // A thread that ended meanwhile holds nothing up; a zombie leader's threads still run.
        if (state != 0 && state != 'T' && state != 't' && state != 'Z' && state != 'X')
        {
            running = std::string("thread ") + entry->d_name + " in state " + state;
            break;
        }
    }
    closedir(dir);
    return running;
}
} // namespace

namespace zavtest
{
bool StopProcess(pid_t pid, std::string* why)
{
    if (pid <= 0 || kill(pid, SIGSTOP) != 0)
    {
        if (why != nullptr)
            *why = "no process " + std::to_string(pid) + " to stop";
        return false;
    }
    // Generous: a thread in the middle of a disk write stops only once the write is done.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string running;
    for (;;)
    {
        bool gone = false;
        running = RunningThread(pid, &gone);
        if (running.empty())
            return true;
        if (gone || std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (why != nullptr)
        *why = "process " + std::to_string(pid) + " did not stop: " + running;
    return false;
}
} // namespace zavtest
