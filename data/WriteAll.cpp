#include "data/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace
{
// `write` is called with what is left and how much is done already.
template <typename Write>
bool WriteWhole(const std::string& bytes, Write write)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = write(bytes.data() + done, bytes.size() - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
} // namespace

bool WriteAll(int fd, const std::string& bytes)
{
    return WriteWhole(bytes, [fd](const char* data, size_t size, size_t) { return write(fd, data, size); });
}

bool WriteAllAt(int fd, const std::string& bytes, off_t offset)
{
    return WriteWhole(bytes, [fd, offset](const char* data, size_t size, size_t done) {
        return pwrite(fd, data, size, offset + static_cast<off_t>(done));
    });
}
