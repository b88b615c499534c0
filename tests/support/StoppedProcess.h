#pragma once

#include <sys/types.h>

#include <string>

namespace zavtest
{
// Stops the process with SIGSTOP and waits, a bounded time, until the system shows every one
// of its threads stopped. The signal reaches each thread on its own time: on a busy machine a
// server's network thread was seen answering its peers for tens of milliseconds after the
// call, so a test that went on at once met a server still at work. False, with *why saying
// what the system showed, when the process ended or did not stop in that time.
bool StopProcess(pid_t pid, std::string* why = nullptr);
} // namespace zavtest
