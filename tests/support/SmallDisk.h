#pragma once

#include "tests/support/TempFolder.h"

#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace zavtest
{
// A folder on a small file system of the test's own (a tmpfs, which only root may mount),
// which the test fills to give the program a full disk there: opening a file still works,
// writing to it fails with "No space left on device".
class SmallDisk
{
public:
    explicit SmallDisk(const std::string& prefix) : m_folder(prefix)
    {
        m_mounted = !m_folder.Path().empty() &&
                    mount("tmpfs", m_folder.Path().c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            umount2(m_folder.Path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // False when this system refused the mount (not root): the test then has no full disk.
    bool Mounted() const { return m_mounted; }
    const std::string& Path() const { return m_folder.Path(); }

    // Takes every byte left.
    void Fill()
    {
        const int fd = open(Filler().c_str(), O_CREAT | O_WRONLY | O_APPEND, 0600);
        static const char block[4096] = {};
        while (fd >= 0 && write(fd, block, sizeof block) > 0)
        {
        }
        while (fd >= 0 && write(fd, block, 1) > 0)
        {
        }
        if (fd >= 0)
            close(fd);
    }
    // Gives it all back.
    void Free() { unlink(Filler().c_str()); }

private:
    std::string Filler() const { return m_folder.Path() + "/.filler"; }

    TempFolder m_folder;
    bool m_mounted = false;
};
} // namespace zavtest
