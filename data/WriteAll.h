#pragma once

#include <string>

#include <sys/types.h>

// Writes all of `bytes` to the open file `fd`, going on after a signal: false, with errno set,
// when the system took less than all of it (a full disk reports a write of nothing as ENOSPC).
// What is kept on a station's disk is written through it, so that no writer takes a short
// write for a whole one.
bool WriteAll(int fd, const std::string& bytes);
// The same at `offset` of the file, its own position left as it was: for a record rewritten in
// place.
bool WriteAllAt(int fd, const std::string& bytes, off_t offset);
