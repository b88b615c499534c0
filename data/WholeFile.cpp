#include "data/WholeFile.h"

#include "data/WriteAll.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char kTemporaryEnding[] = ".new";

int MakeTemporaryFile(const std::string& base, mode_t mode, std::string* path, bool lock)
{
    static std::atomic<unsigned> made{0};
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        *path = base + "." + std::to_string(static_cast<long>(getpid())) + "-" + std::to_string(made++) +
                kTemporaryEnding;
        const int fd = open(path->c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST)
            continue; // left by an earlier program of the same number, or planted
        if (fd < 0)
            return -1;
        int locked = 0;
        while (lock && (locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR)
        {
        }
        struct stat info;
        // A file system that takes no lock (a network home without them) refuses every one.
        int error = locked == 0 ? 0 : ENOLCK;
        if (error == 0 && fstat(fd, &info) != 0)
            error = errno;
        if (error == 0 && info.st_nlink == 1)
            return fd;
        close(fd);
        if (error == 0 && info.st_nlink == 0)
            continue;
        unlink(path->c_str());
        errno = error == 0 ? EEXIST : error;
        return -1;
    }
    errno = EEXIST;
    return -1;
}

bool GiveFileName(int dir, const std::string& temporary, const std::string& name, bool replace)
{
    if (replace)
        return renameat(dir, temporary.c_str(), dir, name.c_str()) == 0;
    if (renameat2(dir, temporary.c_str(), dir, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that takes no such rename (a network one) names it by a link, which never
    // replaces a file either.
    if (linkat(dir, temporary.c_str(), dir, name.c_str(), 0) != 0)
        return false;
    unlinkat(dir, temporary.c_str(), 0);
    return true;
}

bool WriteFileWhole(const std::string& path, const std::string& bytes, const WholeFileWrite& how)
{
    std::string temporary = path;
    const int fd = how.fresh ? open(path.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, how.mode)
                             : MakeTemporaryFile(path, how.mode, &temporary, false);
    if (how.opened)
        *how.opened = fd >= 0;
    if (fd < 0)
        return false;
    bool whole = WriteAll(fd, bytes) && (!how.sync || fsync(fd) == 0);
    int error = errno;
    if (close(fd) != 0 && whole)
    {
        whole = false;
        error = errno;
    }
    if (whole && !how.fresh && !GiveFileName(AT_FDCWD, temporary, path, true))
    {
        whole = false;
        error = errno;
    }
    if (!whole)
    {
        // A fresh file a full disk left empty goes too.
        unlink(temporary.c_str());
        errno = error;
    }
    return whole;
}
