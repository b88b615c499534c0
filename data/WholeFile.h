#pragma once

#include <string>

#include <sys/types.h>

// A file a station keeps is written whole or not at all: under a temporary name of the writing
// program's own, then given its name, so that nobody ever reads half of one and nothing is ever
// written through a link or a file found under its name or a temporary one. Every writer of a
// whole file (the station's records, the program's copy of its resources) goes through here.

// The ending of every temporary name made here ("<name>.<pid>-<n>.new").
extern const char kTemporaryEnding[];

// A new file of this program's, named `base` and a temporary ending: made by this call, never
// a file or link found there, open and, with `lock`, locked; -1 with errno set when none can be
// made (ENOLCK when the system refuses it a lock). A file found with no name once made (a lister
// of the folder came upon it before it was locked and took it for one a program ended before
// naming) is made again under another name.
int MakeTemporaryFile(const std::string& base, mode_t mode, std::string* path, bool lock);

// Gives the whole file `temporary` its name, both relative to the open folder `dir` (AT_FDCWD
// for paths): over a file of that name with `replace`, otherwise only where there is none
// (EEXIST). The temporary name is gone once the file is named; false, with errno set, when it
// could not be.
bool GiveFileName(int dir, const std::string& temporary, const std::string& name, bool replace);

// How WriteFileWhole writes a file.
struct WholeFileWrite
{
    mode_t mode = 0600; // as the system's mask of the user leaves it
    bool sync = false;  // on the disk before the call returns
    // A new file under the name itself, never one that is there (the name is the file's
    // temporary one, as a purchase order's ".part"); otherwise written under a temporary name of
    // its own and then renamed over what the name holds.
    bool fresh = false;
    bool* opened = nullptr; // when given: whether the file could even be made
};
// Writes `bytes` as the file `path`, whole or not at all: never through a link or a file found
// under its name or under any temporary one, nothing left behind when it fails (no empty file a
// full disk left). False, with errno set.
bool WriteFileWhole(const std::string& path, const std::string& bytes, const WholeFileWrite& how);
