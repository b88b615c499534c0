#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A test whose check failed ends at once with its message, and leaves nothing running: no
// test program waits for the runner's time limit, and no server, relay or daemon it started
// outlives it. The test main calls these.
namespace failfast
{
// First thing in main, before any thread: the program splits in two. The parent stays behind
// as the keeper of every process the test program starts, those whose own parent ended (a
// server a script started in the background) included; once the test program ends, however it
// ends, the keeper ends them all (asked first, killed after five seconds), runs what the program
// noted for it (zavtest::DropAtEnd) and exits as the test program did. The keeper ends with its
// parent (the display's script, or the runner), and the test program with the keeper. Only the
// test program returns from this call.
void Supervise();

// Once the test framework is initialised: a failed check ends the test program at once when
// nothing else would end its test (it failed while a dialog's or a wait's event loop runs, GTK's
// own loop of a dialog such as a message box or the print dialog included, or a dialog that
// nobody answers is shown after it failed). Otherwise the failed test goes on to its end, however
// long its rows take, as long as it runs: it is ended only once it has been blocked for ten
// seconds on end without running. The program also keeps a time limit of its own below the
// runner's (ZAV_TEST_TIME_LIMIT seconds when set), and ends naming the test that was running.
void Watch();

// The folder, made by the keeper for this program alone, where the program notes what its
// keeper runs once it has ended; empty when none could be made.
const std::string& NotesFolder();

// The process that answers for what this program leaves on the test server (its keeper, or
// the program itself when it runs without one), as scripts/lib/servers.sh tells whether it
// still runs: "boot=<boot id> pidns=<pid namespace> pid=<id> start=<start time>".
const std::string& Owner();

// A process id as /proc, its stat files and the notes write it; 0 for any other text (a name
// such as /proc/self, a number with more after it).
pid_t ProcessId(const std::string& text);

// The fields of a /proc stat file (/proc/<pid>/stat, /proc/<pid>/task/<id>/stat) after the
// name: the state letter first, the parent's id second, the start time 20th (index 19). Empty
// when the file cannot be read: the process or thread is gone.
std::vector<std::string> StatFields(const std::string& path);
} // namespace failfast
