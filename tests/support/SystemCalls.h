#pragma once

#include <functional>
#include <string>

namespace zavtest
{
// What the calling thread, and the threads it started, asked of the kernel while `work` ran,
// as a tracing process saw it.
struct SystemCalls
{
    bool traced = false;   // false when this system refused to trace the thread
    long all = 0;          // every system call
    long namingPath = 0;   // those that name the path given (stat, open, access ...)
    long syncs = 0;        // those that wait for the disk (fsync, fdatasync, sync_file_range ...)
    long renames = 0;      // rename, renameat, renameat2
    long removals = 0;     // unlink, unlinkat, rmdir
};

// Runs `work` on the calling thread while a child process traces that thread's system calls,
// and those of the threads it starts meanwhile.
SystemCalls CountSystemCalls(const std::string& path, const std::function<void()>& work);
} // namespace zavtest
