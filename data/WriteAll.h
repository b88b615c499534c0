#pragma once

#include <string>

// Writes all of `bytes` to the open file `fd`, going on after a signal: false, with errno set,
// when the system took less than all of it (a full disk reports a write of nothing as ENOSPC).
// What is kept on a station's disk is written through it, so that no writer takes a short
// write for a whole one.
bool WriteAll(int fd, const std::string& bytes);
