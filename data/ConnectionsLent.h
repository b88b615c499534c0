#pragma once

#include <chrono>

// Whether a unit of work is asking ConnectionSource for a connection or holds one it lent, or
// gave its last one back less than `quiet` ago: work in the background waits for the user's
// meanwhile.
bool ConnectionsLent(std::chrono::milliseconds quiet);
