#pragma once

// A test whose check failed ends at once with its message, and leaves nothing running: no
// test program waits for the runner's time limit, and no server, relay or daemon it started
// outlives it. The test main calls these.
namespace failfast
{
// First thing in main, before any thread: the program splits in two. The parent stays behind
// as the keeper of every process the test program starts, those whose own parent ended (a
// server a script started in the background) included; once the test program ends, however it
// ends, the keeper ends them all (asked first, killed after five seconds) and exits as the
// test program did. The keeper ends with its parent (the display's script, or the runner),
// and the test program with the keeper. Only the test program returns from this call.
void Supervise();

// Once the test framework is initialised: a failed check ends the test program at once when
// nothing else would end its test (it failed while a dialog's or a wait's event loop runs, or
// a dialog that nobody answers is shown after it failed); otherwise the failed test has a few
// seconds to end by itself. The program also keeps a time limit of its own below the
// runner's (ZAV_TEST_TIME_LIMIT seconds when set), and ends naming the test that was running.
void Watch();
} // namespace failfast
