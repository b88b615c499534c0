#include "tests/support/SystemCalls.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zavtest
{
namespace
{
struct Result
{
    bool traced;
    long all;
    long namingPath;
    long syncs;
    long renames;
    long removals;
};

// Moves all `size` bytes through `move` (read or write), which may move fewer at a time or be
// interrupted by a signal.
template <class Byte, class Move>
bool MoveAll(int fd, Byte* bytes, size_t size, Move move)
{
    while (size > 0)
    {
        const ssize_t n = move(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size)
{
    return MoveAll(fd, static_cast<const char*>(data), size,
                   [](int to, const char* bytes, size_t count) { return write(to, bytes, count); });
}

bool ReadAll(int fd, void* data, size_t size)
{
    return MoveAll(fd, static_cast<char*>(data), size,
                   [](int from, char* bytes, size_t count) { return read(from, bytes, count); });
}

#if defined(__x86_64__)
// The path a system call names, by the call's own arguments; -1 for a call that names none.
long PathArgument(const user_regs_struct& regs)
{
    switch (regs.orig_rax)
    {
    case SYS_stat:
    case SYS_lstat:
    case SYS_open:
    case SYS_access:
    case SYS_readlink:
        return static_cast<long>(regs.rdi);
    case SYS_newfstatat:
    case SYS_openat:
    case SYS_statx:
    case SYS_faccessat:
    case SYS_faccessat2:
    case SYS_readlinkat:
        return static_cast<long>(regs.rsi);
    default:
        return -1;
    }
}

bool NamesPath(pid_t tid, long address, const char* path, size_t length)
{
    char text[512];
    if (length + 1 > sizeof text)
        return false;
    iovec local{text, length + 1};
    iovec remote{reinterpret_cast<void*>(address), length + 1};
    if (process_vm_readv(tid, &local, 1, &remote, 1, 0) != static_cast<ssize_t>(length + 1))
    {
        // The path may end just before an unreadable page: read it byte by byte.
        for (size_t i = 0; i <= length; ++i)
        {
            errno = 0;
            const long word = ptrace(PTRACE_PEEKDATA, tid, reinterpret_cast<void*>(address + long(i)), nullptr);
            if (errno != 0)
                return false;
            text[i] = static_cast<char>(word & 0xff);
        }
    }
    return std::memcmp(text, path, length) == 0 && text[length] == '\0';
}

// The tracing child: only system calls and plain stores, as befits a child forked from a
// process with threads.
[[noreturn]] void Trace(pid_t tid, const char* path, int readyFd, int doneFd, int resultFd)
{
    Result result{false, 0, 0, 0, 0, 0};
    const size_t length = std::strlen(path);
    int status = 0;
    // The threads it starts are followed too: work handed to one is still the work counted.
    bool ok = ptrace(PTRACE_SEIZE, tid, nullptr,
                     reinterpret_cast<void*>(long(PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACECLONE))) == 0 &&
              ptrace(PTRACE_INTERRUPT, tid, nullptr, nullptr) == 0 && waitpid(tid, &status, __WALL) == tid &&
              ptrace(PTRACE_SYSCALL, tid, nullptr, nullptr) == 0;
    result.traced = ok;
    const char ready = ok ? 1 : 0;
    WriteAll(readyFd, &ready, 1);
    while (ok)
    {
        const pid_t stopped = waitpid(-1, &status, __WALL);
        if (stopped < 0)
            break;
        if (WIFEXITED(status) || WIFSIGNALED(status))
        {
            if (stopped == tid)
                break;
            continue; // a thread it started has ended
        }
        int deliver = 0;
        if (WSTOPSIG(status) == (SIGTRAP | 0x80))
        {
            user_regs_struct regs{};
            ptrace(PTRACE_GETREGS, stopped, nullptr, &regs);
            // At a call's entry the kernel has put -ENOSYS where its answer will go.
            if (static_cast<long>(regs.rax) == -ENOSYS)
            {
                if (stopped == tid && regs.orig_rax == SYS_write && static_cast<int>(regs.rdi) == doneFd)
                {
                    // A thread still ending is let go when this process ends.
                    ptrace(PTRACE_DETACH, tid, nullptr, nullptr);
                    break;
                }
                ++result.all;
                switch (regs.orig_rax)
                {
                case SYS_fsync:
                case SYS_fdatasync:
                case SYS_sync:
                case SYS_syncfs:
                case SYS_sync_file_range:
                case SYS_msync:
                    ++result.syncs;
                    break;
                case SYS_rename:
                case SYS_renameat:
                case SYS_renameat2:
                    ++result.renames;
                    break;
                case SYS_unlink:
                case SYS_unlinkat:
                case SYS_rmdir:
                    ++result.removals;
                    break;
                default:
                    break;
                }
                const long address = PathArgument(regs);
                if (address > 0 && NamesPath(stopped, address, path, length))
                    ++result.namingPath;
            }
        }
        else if (status >> 16 == 0)
            deliver = WSTOPSIG(status); // a signal for the thread: it goes on to it
        ptrace(PTRACE_SYSCALL, stopped, nullptr, reinterpret_cast<void*>(long(deliver)));
    }
    WriteAll(resultFd, &result, sizeof result);
    _exit(0);
}
#endif
} // namespace

SystemCalls CountSystemCalls(const std::string& path, const std::function<void()>& work)
{
    SystemCalls calls;
#if defined(__x86_64__)
    int ready[2], done[2], result[2];
    if (pipe(ready) != 0 || pipe(done) != 0 || pipe(result) != 0)
        return calls;
    const pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
    // Where the kernel lets only a process's ancestors trace it, its child is let in too.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const pid_t tracer = fork();
    if (tracer == 0)
        Trace(tid, path.c_str(), ready[1], done[1], result[1]);
    close(ready[1]);
    close(result[1]);
    if (tracer > 0)
    {
        char traced = 0;
        if (ReadAll(ready[0], &traced, 1) && traced == 1)
        {
            work();
            const char end = 0;
            WriteAll(done[1], &end, 1);
            Result counted{};
            if (ReadAll(result[0], &counted, sizeof counted))
            {
                calls.traced = counted.traced;
                calls.all = counted.all;
                calls.namingPath = counted.namingPath;
                calls.syncs = counted.syncs;
                calls.renames = counted.renames;
                calls.removals = counted.removals;
            }
        }
        int status = 0;
        waitpid(tracer, &status, 0);
    }
    prctl(PR_SET_PTRACER, 0, 0, 0, 0);
    close(ready[0]);
    close(done[0]);
    close(done[1]);
    close(result[0]);
#else
    (void)path;
    work();
#endif
    return calls;
}
} // namespace zavtest
