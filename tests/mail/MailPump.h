#pragma once

#include <functional>

// Runs the toolkit's events (sockets, timers) until the condition holds or the time is up;
// the SMTP client works on this thread, so a test must pump while it waits.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000);
