#include "common/StationRecords.h"

#include "data/ShopIdentity.h"
#include "data/UnitOfWork.h"
#include "data/WholeFile.h"
#include "data/WriteAll.h"

#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// `bytes` in a new temporary file of this program's beside `base`, whole and, with `sync`, on
// the disk: open and locked, its name in *temporary; -1 with errno set and nothing left behind.
int WriteTemporary(const std::string& base, const std::string& bytes, mode_t mode, bool sync, std::string* temporary)
{
    const int fd = MakeTemporaryFile(base, mode, temporary, true);
    if (fd < 0)
        return -1;
    if (WriteAll(fd, bytes) && (!sync || fsync(fd) == 0))
        return fd;
    const int error = errno;
    unlink(temporary->c_str());
    close(fd);
    errno = error;
    return -1;
}

// The rest of the open file `fd`; false, with errno set, when the system refused to read it.
bool ReadAll(int fd, std::string* bytes)
{
    char buffer[4096];
    for (;;)
    {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            bytes->append(buffer, static_cast<size_t>(n));
        else if (n == 0)
            return true;
        else if (errno != EINTR)
            return false;
    }
}

// Why the file `fd` opened under a name of the folder is not one the program made, after its
// lock: empty when it is a plain file of that one name. *gone when it no longer has the name
// (removed or replaced meanwhile by the program that held it).
std::string NotMade(int fd, bool* gone)
{
    struct stat info;
    *gone = false;
    if (fstat(fd, &info) != 0)
        return std::string(wxSysErrorMsgStr(errno).utf8_str());
    if (!S_ISREG(info.st_mode))
        return "it is not a plain file";
    *gone = info.st_nlink == 0;
    return info.st_nlink > 1 ? "it has other names" : "";
}

// Whether the file `info` is also under another name of the folder than `self`, but a
// temporary one: a program ended between giving a file its name and removing its temporary
// name left both.
bool NamedElsewhere(const std::string& dir, const std::vector<std::string>& names, const std::string& self,
                    const struct stat& info)
{
    for (const std::string& name : names)
    {
        struct stat other;
        if (name != self && !EndsWith(name, kTemporaryEnding) && lstat((dir + "/" + name).c_str(), &other) == 0 &&
            other.st_dev == info.st_dev && other.st_ino == info.st_ino)
            return true;
    }
    return false;
}

// What a write that ended before giving its file a name left: removed once no program holds
// it. Anything else under such a name (a link, a file with another name) was not made here:
// it is told, and left as it is.
void RemoveLeftTemporary(const std::string& dir, const std::vector<std::string>& names, const std::string& name)
{
    const std::string path = dir + "/" + name;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return;
    std::string why = S_ISREG(info.st_mode) ? "" : "it is not a plain file";
    const int fd = why.empty() ? open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK) : -1;
    if (why.empty() && fd < 0)
        return;
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        close(fd); // a write that still runs
        return;
    }
    bool gone = false;
    if (fd >= 0)
        why = NotMade(fd, &gone);
    if (why == "it has other names" && fstat(fd, &info) == 0 && info.st_nlink == 2 &&
        NamedElsewhere(dir, names, name, info))
        why.clear();
    if (why.empty() && !gone)
        unlink(path.c_str());
    if (fd >= 0)
        close(fd);
    if (!why.empty())
    {
        const wxString file(path.c_str(), wxConvFile);
        StationRecords::TellOnce(file, wxString::Format("The file '%s' among this station's records was not made by "
                                                        "the program (%s): nothing was written through it, and it is "
                                                        "left as it is. Check it, then remove it.",
                                                        file, wxString::FromUTF8(why)));
    }
}

// A value a line cannot hold (a line feed, a carriage return, a NUL byte) stands escaped on a
// line "<name>\ <value>", with "\\", "\n", "\r" and "\0" for a backslash and those. Every other
// value stands as it is after "<name> ", as records were always written, so that a record
// written before values were escaped reads unchanged, backslashes and all.
const char kEscapedNameEnd[] = "\\ ";

// The value of an escaped line; false when it holds an escape that is none of those.
bool Unescape(const std::string& escaped, std::string* value)
{
    for (size_t i = 0; i < escaped.size(); ++i)
    {
        if (escaped[i] != '\\')
        {
            *value += escaped[i];
            continue;
        }
        if (++i == escaped.size())
            return false;
        switch (escaped[i])
        {
        case '\\': *value += '\\'; break;
        case 'n': *value += '\n'; break;
        case 'r': *value += '\r'; break;
        case '0': *value += '\0'; break;
        default: return false;
        }
    }
    return true;
}

// A record's fields, or why they cannot be: every line "<name> <value>" or "<name>\ <escaped
// value>", in UTF-8, ended by a line feed.
bool Parse(const std::string& bytes, StationRecords::Fields* fields, wxString* why)
{
    if (bytes.empty())
    {
        *why = "it is empty";
        return false;
    }
    if (bytes.find('\0') != std::string::npos || wxString::FromUTF8(bytes.data(), bytes.size()).empty())
    {
        *why = "it is not text";
        return false;
    }
    if (bytes.back() != '\n')
    {
        *why = "it is cut short";
        return false;
    }
    size_t at = 0;
    while (at < bytes.size())
    {
        const size_t end = bytes.find('\n', at);
        const std::string line = bytes.substr(at, end - at);
        const size_t name = line.find_first_not_of("abcdefghijklmnopqrstuvwxyz");
        const bool plain = name != std::string::npos && line.compare(name, 1, " ") == 0;
        const bool escaped = name != std::string::npos && line.compare(name, 2, kEscapedNameEnd) == 0;
        std::string value;
        if (name == 0 || (!plain && !escaped) ||
            (escaped && !Unescape(line.substr(name + 2), &value)))
        {
            *why = "a line of it is not one of its fields";
            return false;
        }
        fields->emplace_back(line.substr(0, name), plain ? line.substr(name + 1) : value);
        at = end + 1;
    }
    return true;
}

const char kSlotSuffix[] = ".slot";
// One block of the file system: written at once, and within the disk's own unit of writing on
// most disks, so that a record is rarely cut at all.
constexpr size_t kSlotSize = 4096;
// "zav-try <checksum, 16 hexadecimal digits> <length, 4 digits>\n", then the record's lines.
const char kSlotMagic[] = "zav-try ";
constexpr size_t kSlotHead = 8 + 16 + 1 + 4 + 1;
const char kSlotFree[] = "zav-free";

uint64_t Checksum(const char* bytes, size_t size)
{
    uint64_t sum = 14695981039346656037ull; // FNV-1a
    for (size_t i = 0; i < size; ++i)
        sum = (sum ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    return sum;
}

std::string Text(const StationRecords::Fields& fields)
{
    std::string text;
    for (const auto& field : fields)
    {
        const std::string& value = field.second;
        if (value.find_first_of(std::string("\n\r\0", 3)) == std::string::npos)
        {
            text += field.first + " " + value + "\n";
            continue;
        }
        text += field.first + kEscapedNameEnd;
        for (const char c : value)
            switch (c)
            {
            case '\\': text += "\\\\"; break;
            case '\n': text += "\\n"; break;
            case '\r': text += "\\r"; break;
            case '\0': text += "\\0"; break;
            default: text += c;
            }
        text += "\n";
    }
    return text;
}

// The slot's whole block; false with errno set when it cannot be read.
bool ReadSlot(int fd, std::string* block)
{
    block->assign(kSlotSize, '\0');
    size_t done = 0;
    while (done < kSlotSize)
    {
        const ssize_t n = pread(fd, &(*block)[done], kSlotSize - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break; // a slot whose making was cut short: the rest is no record
        done += static_cast<size_t>(n);
    }
    return true;
}

// The record the block holds, whole; empty when it holds none (free, never written, or a
// write cut short).
std::string SlotRecord(const std::string& block)
{
    if (block.compare(0, 8, kSlotMagic) != 0 || block[kSlotHead - 1] != '\n')
        return std::string();
    char* end = nullptr;
    const std::string sum = block.substr(8, 16);
    const unsigned long long checksum = std::strtoull(sum.c_str(), &end, 16);
    if (end != sum.c_str() + 16 || block[24] != ' ')
        return std::string();
    const std::string size = block.substr(25, 4);
    const unsigned long length = std::strtoul(size.c_str(), &end, 10);
    if (end != size.c_str() + 4 || length == 0 || length > kSlotSize - kSlotHead)
        return std::string();
    const std::string record = block.substr(kSlotHead, length);
    return Checksum(record.data(), record.size()) == checksum ? record : std::string();
}

std::set<wxString>& Told()
{
    static std::set<wxString> told;
    return told;
}
} // namespace

namespace StationRecords
{
std::string Value(const Fields& fields, const std::string& name, bool* found)
{
    for (const auto& field : fields)
        if (field.first == name)
        {
            if (found)
                *found = true;
            return field.second;
        }
    if (found)
        *found = false;
    return std::string();
}

bool OlderThanKeys(time_t since)
{
    return since < time(nullptr) - time_t(kDoneActionDays - 1) * 24 * 60 * 60;
}

bool SameShop(const Shop& recorded, const Shop& here)
{
    if (recorded.database != here.database)
        return false;
    // Named as the station logged into its server, before shops kept an identity.
    if (recorded.identity.empty())
        return recorded.server == here.server;
    if (here.identity.empty())
        return false;
    // An older program named the shop by its identity row alone.
    if (!recorded.identity.Contains(" "))
        return recorded.identity == ShopIdentityRow(here.identity);
    return recorded.identity == here.identity;
}

bool MakeFolder(const wxString& dir, wxString* reason)
{
    const std::string path(dir.fn_str());
    for (size_t at = path.find('/', 1);; at = path.find('/', at + 1))
    {
        const std::string step = path.substr(0, at);
        struct stat info;
        if (!step.empty() && stat(step.c_str(), &info) != 0 && mkdir(step.c_str(), 0700) != 0 && errno != EEXIST)
        {
            const int error = errno;
            *reason = wxSysErrorMsgStr(error);
            errno = error;
            return false;
        }
        if (at == std::string::npos)
            break;
    }
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        *reason = wxSysErrorMsgStr(ENOTDIR);
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool SyncFolder(const wxString& dir)
{
    const int fd = open(dir.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0;
    const int error = errno;
    close(fd);
    errno = error;
    return synced;
}

bool WriteWhole(const wxString& path, const std::string& bytes, const WholeWrite& how, wxString* reason)
{
    if (WriteFileWhole(std::string(path.fn_str()), bytes, how))
        return true;
    const int error = errno;
    *reason = wxSysErrorMsgStr(error);
    errno = error;
    return false;
}

Folder::Folder(const wxString& dir, const std::string& suffix) : m_dir(dir), m_suffix(suffix)
{
    while (m_dir.size() > 1 && m_dir.EndsWith("/"))
        m_dir.RemoveLast();
}

wxString Folder::PathOf(const std::string& key) const
{
    return m_dir + "/" + wxString::FromUTF8(key + m_suffix);
}

int Folder::Write(const std::string& key, const Fields& fields, bool replace, wxString* reason) const
{
    const std::string name(PathOf(key).fn_str());
    if (!MakeFolder(m_dir, reason))
        return -1;
    std::string temporary;
    const int fd = WriteTemporary(name, Text(fields), 0600, true, &temporary);
    // Renamed over a record of its own; otherwise given its name only where there is none.
    const bool kept = fd >= 0 && GiveFileName(AT_FDCWD, temporary, name, replace);
    const int error = errno;
    if (fd >= 0 && !kept)
        unlink(temporary.c_str());
    // The record is whole under its name: a folder the system does not sync at once is synced
    // with the system's next writes.
    if (fd >= 0)
        SyncFolder(m_dir);
    if (kept)
        return fd;
    if (fd >= 0)
        close(fd);
    *reason = wxSysErrorMsgStr(error);
    errno = error;
    return -1;
}

bool Folder::ReadFile(const std::string& name, std::string* bytes, bool* missing, wxString* reason) const
{
    const std::string path = std::string(m_dir.fn_str()) + "/" + name;
    *missing = false;
    bytes->clear();
    // A file replaced whole while it was opened is read again under its name.
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0)
        {
            *missing = errno == ENOENT;
            *reason = wxSysErrorMsgStr(errno);
            return *missing;
        }
        if (!S_ISREG(info.st_mode))
        {
            *reason = "it is not a plain file";
            return false;
        }
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0 && errno == ENOENT)
            continue;
        if (fd < 0)
        {
            *reason = errno == ELOOP ? wxString("it is not a plain file") : wxSysErrorMsgStr(errno);
            return false;
        }
        bool gone = false;
        const std::string why = NotMade(fd, &gone);
        const bool read = why.empty() && !gone && ReadAll(fd, bytes);
        const int error = errno;
        close(fd);
        if (gone)
            continue;
        if (!why.empty())
            *reason = wxString::FromUTF8(why);
        else if (!read)
            *reason = wxSysErrorMsgStr(error);
        return read;
    }
    *reason = wxSysErrorMsgStr(EAGAIN);
    return false;
}

bool Folder::WriteFile(const std::string& name, const std::string& bytes, wxString* reason) const
{
    if (!MakeFolder(m_dir, reason))
        return false;
    const std::string path = std::string(m_dir.fn_str()) + "/" + name;
    std::string temporary;
    const int fd = WriteTemporary(path, bytes, 0600, true, &temporary);
    bool kept = fd >= 0 && GiveFileName(AT_FDCWD, temporary, path, true);
    int error = errno;
    if (fd >= 0 && !kept)
        unlink(temporary.c_str());
    if (fd >= 0)
        close(fd);
    if (kept && !SyncFolder(m_dir))
    {
        // Named, but maybe not on the disk: what a power cut would take back is told as not kept.
        kept = false;
        error = errno;
    }
    if (!kept)
    {
        *reason = wxSysErrorMsgStr(error);
        errno = error;
    }
    return kept;
}

int Folder::Hold(wxString* reason) const
{
    if (!MakeFolder(m_dir, reason))
        return -1;
    const int fd = open(m_dir.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        const int error = errno;
        *reason = wxSysErrorMsgStr(error);
        errno = error;
        return -1;
    }
    // Another program holds it for the few writes of its change; one stopped while it holds it
    // is waited for three seconds at most.
    for (int wait = 0;; ++wait)
    {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return fd;
        if (errno == EINTR)
            continue;
        const int error = errno == EWOULDBLOCK ? EWOULDBLOCK : ENOLCK;
        if (error == EWOULDBLOCK && wait < 300)
        {
            usleep(10000);
            continue;
        }
        close(fd);
        *reason = error == EWOULDBLOCK ? wxString("it is held by another copy of the program on this station")
                                       : wxSysErrorMsgStr(error);
        errno = error;
        return -1;
    }
}

std::vector<Folder::Entry> Folder::List(bool lock, const std::set<std::string>& skip) const
{
    std::vector<Entry> entries;
    DIR* folder = opendir(m_dir.fn_str());
    if (folder == nullptr)
    {
        if (errno != ENOENT)
        {
            Entry entry;
            entry.path = m_dir;
            entry.state = State::Unreadable;
            entry.reason = wxSysErrorMsgStr(errno);
            TellUnread(entry, "it holds what this station keeps until the server tells what became of it.");
        }
        return entries;
    }
    std::vector<std::string> names;
    while (const dirent* item = readdir(folder))
        names.emplace_back(item->d_name);
    closedir(folder);
    std::sort(names.begin(), names.end());
    const std::string dir(m_dir.fn_str());
    for (const std::string& name : names)
        if (EndsWith(name, kTemporaryEnding))
            RemoveLeftTemporary(dir, names, name);
    for (const std::string& name : names)
    {
        const std::string path = dir + "/" + name;
        if (EndsWith(name, kTemporaryEnding) || !EndsWith(name, m_suffix) || name.size() == m_suffix.size())
            continue;
        Entry entry;
        entry.key = name.substr(0, name.size() - m_suffix.size());
        if (skip.count(entry.key) != 0)
            continue;
        entry.path = wxString(path.c_str(), wxConvFile);
        struct stat info;
        if (lstat(path.c_str(), &info) != 0)
            continue; // gone meanwhile
        if (!S_ISREG(info.st_mode))
        {
            entry.state = State::Unreadable;
            entry.reason = "it is not a plain file";
            entries.push_back(entry);
            continue;
        }
        entry.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (entry.fd < 0)
        {
            entry.state = State::Unreadable;
            entry.reason = wxSysErrorMsgStr(errno);
            entries.push_back(entry);
            continue;
        }
        if (lock && flock(entry.fd, LOCK_EX | LOCK_NB) != 0)
        {
            // Held by another program; a lock the system refuses is told.
            const int error = errno;
            close(entry.fd);
            entry.fd = -1;
            entry.state = error == EWOULDBLOCK ? State::Busy : State::Unreadable;
            entry.reason = error == EWOULDBLOCK ? wxString() : wxSysErrorMsgStr(error);
            entries.push_back(entry);
            continue;
        }
        // Never read, written nor removed: a link planted under the record's name.
        bool gone = false;
        const std::string why = NotMade(entry.fd, &gone);
        if (gone || !why.empty())
        {
            close(entry.fd);
            entry.fd = -1;
            if (gone)
                continue;
            entry.state = State::Unreadable;
            entry.reason = wxString::FromUTF8(why);
            entries.push_back(entry);
            continue;
        }
        // Written whole and then renamed: a record locked and listed is never half written.
        std::string bytes;
        if (!ReadAll(entry.fd, &bytes))
        {
            entry.state = State::Unreadable;
            entry.reason = wxSysErrorMsgStr(errno);
        }
        else if (!Parse(bytes, &entry.fields, &entry.reason))
            entry.state = State::Damaged;
        struct stat opened;
        entry.since = fstat(entry.fd, &opened) == 0 ? opened.st_mtime : info.st_mtime;
        bool dated = false;
        const std::string since = Value(entry.fields, "since", &dated);
        char* end = nullptr;
        const long long value = dated ? std::strtoll(since.c_str(), &end, 10) : 0;
        if (dated && end != since.c_str() && *end == '\0' && value > 0)
            entry.since = static_cast<time_t>(value);
        entries.push_back(entry);
    }
    return entries;
}

int Folder::MakeSlot(wxString* path, wxString* reason) const
{
    if (!MakeFolder(m_dir, reason))
        return -1;
    const std::string dir(m_dir.fn_str());
    std::string block(kSlotSize, '\0');
    block.replace(0, 8, kSlotFree);
    std::string temporary;
    const int fd = WriteTemporary(dir + "/slot", block, 0600, true, &temporary);
    if (fd < 0)
    {
        const int error = errno;
        *reason = wxSysErrorMsgStr(error);
        errno = error;
        return -1;
    }
    // Named only once whole and locked, and never over a name another program's slot has.
    std::string name;
    bool made = false;
    for (int number = 1;; ++number)
    {
        name = dir + "/" + std::to_string(number) + kSlotSuffix;
        if ((made = GiveFileName(AT_FDCWD, temporary, name, false)) || errno != EEXIST)
            break;
    }
    int error = errno;
    if (!made)
        unlink(temporary.c_str());
    if (made && !SyncFolder(m_dir))
    {
        error = errno;
        unlink(name.c_str());
        made = false;
    }
    if (made)
    {
        *path = wxString(name.c_str(), wxConvFile);
        return fd;
    }
    close(fd);
    *reason = wxSysErrorMsgStr(error);
    errno = error;
    return -1;
}

bool Folder::WriteSlot(int fd, const Fields& fields)
{
    const std::string text = Text(fields);
    if (text.size() > kSlotSize - kSlotHead)
    {
        errno = EFBIG;
        return false;
    }
    char head[kSlotHead + 1];
    snprintf(head, sizeof head, "%s%016llx %04u\n", kSlotMagic,
             static_cast<unsigned long long>(Checksum(text.data(), text.size())), static_cast<unsigned>(text.size()));
    std::string block(kSlotSize, '\0');
    block.replace(0, kSlotHead, head, kSlotHead);
    block.replace(kSlotHead, text.size(), text);
    // The slot was made to its full size and synced: only its data is left to sync.
    return WriteAllAt(fd, block, 0) && fdatasync(fd) == 0;
}

void Folder::FreeSlot(int fd)
{
    while (pwrite(fd, kSlotFree, 8, 0) < 0 && errno == EINTR)
    {
    }
}

std::vector<Folder::Entry> Folder::ListSlots() const
{
    std::vector<Entry> entries;
    const std::string dir(m_dir.fn_str());
    std::vector<std::string> names;
    if (DIR* folder = opendir(dir.c_str()))
    {
        while (const dirent* item = readdir(folder))
            if (EndsWith(item->d_name, kSlotSuffix))
                names.emplace_back(item->d_name);
        closedir(folder);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
    {
        const std::string path = dir + "/" + name;
        Entry entry;
        entry.slot = true;
        entry.path = wxString(path.c_str(), wxConvFile);
        // Only ever read: a slot is written by the program that made it, and no other.
        struct stat info;
        if (lstat(path.c_str(), &info) != 0)
            continue; // gone meanwhile
        entry.state = State::Unreadable;
        if (!S_ISREG(info.st_mode))
        {
            entry.reason = "it is not a plain file";
            entries.push_back(entry);
            continue;
        }
        entry.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (entry.fd < 0)
        {
            if (errno != ENOENT)
            {
                entry.reason = wxSysErrorMsgStr(errno);
                entries.push_back(entry);
            }
            continue;
        }
        // Passed over: held by a program still running, which looks for its own, or gone meanwhile.
        bool passed = false;
        std::string why;
        std::string block;
        if (flock(entry.fd, LOCK_EX | LOCK_NB) != 0)
        {
            if (errno == EWOULDBLOCK)
                passed = true;
            else
                why = std::string(wxSysErrorMsgStr(errno).utf8_str());
        }
        else if ((why = NotMade(entry.fd, &passed)).empty() && !passed && !ReadSlot(entry.fd, &block))
            why = std::string(wxSysErrorMsgStr(errno).utf8_str());
        if (passed || !why.empty())
        {
            close(entry.fd);
            entry.fd = -1;
            entry.reason = wxString::FromUTF8(why);
            if (!passed)
                entries.push_back(entry);
            continue;
        }
        entry.state = State::Read;
        const std::string record = SlotRecord(block);
        if (record.empty())
        {
            // A free slot of a program that ended (or one it was writing when it ended, which
            // sent nothing): nothing to tell.
            DropSlot(entry.fd, entry.path, false);
            continue;
        }
        if (!Parse(record, &entry.fields, &entry.reason))
            entry.state = State::Damaged;
        entry.key = Value(entry.fields, "key");
        entry.since = fstat(entry.fd, &info) == 0 ? info.st_mtime : time(nullptr);
        char* end = nullptr;
        const std::string since = Value(entry.fields, "since");
        const long long value = std::strtoll(since.c_str(), &end, 10);
        if (!since.empty() && *end == '\0' && value > 0)
            entry.since = static_cast<time_t>(value);
        entries.push_back(entry);
    }
    return entries;
}

void Folder::DropSlot(int fd, const wxString& path, bool sync) const
{
    // Only the slot itself: a name the user gave another file meanwhile stays.
    struct stat named, opened;
    if (lstat(path.fn_str(), &named) == 0 && fstat(fd, &opened) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
        unlink(path.fn_str());
    if (sync)
        SyncFolder(m_dir);
    close(fd);
}

void Folder::Remove(const std::string& key, int fd, bool sync) const
{
    unlink(PathOf(key).fn_str());
    if (sync)
        SyncFolder(m_dir);
    if (fd >= 0)
        close(fd);
}

void TellUnread(const Folder::Entry& entry, const wxString& concerns)
{
    TellOnce(entry.path, wxString::Format("The record '%s' could not be read (%s): %s", entry.path, entry.reason,
                                          concerns));
}

void TellOnce(const wxString& path, const wxString& text)
{
    if (Told().insert(path).second)
        wxLogWarning("%s", text);
}

void TellAgain()
{
    Told().clear();
}
} // namespace StationRecords
