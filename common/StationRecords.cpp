#include "common/StationRecords.h"

#include "data/UnitOfWork.h"
#include "data/WriteAll.h"

#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char kTemporary[] = ".new";

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The folder and those above it, as the system refuses them (no toolkit message).
bool MakeFolder(const wxString& dir, wxString* reason)
{
    const std::string path(dir.fn_str());
    for (size_t at = path.find('/', 1);; at = path.find('/', at + 1))
    {
        const std::string step = path.substr(0, at);
        struct stat info;
        if (!step.empty() && stat(step.c_str(), &info) != 0 && mkdir(step.c_str(), 0700) != 0 && errno != EEXIST)
        {
            *reason = wxSysErrorMsgStr(errno);
            return false;
        }
        if (at == std::string::npos)
            break;
    }
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        *reason = wxSysErrorMsgStr(ENOTDIR);
        return false;
    }
    return true;
}

// A rename or removal in a folder reaches the disk only with the folder itself.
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

// A record's fields, or why they cannot be: every line "<name> <value>", in UTF-8, ended by a
// line feed.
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
        const size_t space = line.find(' ');
        if (space == 0 || space == std::string::npos ||
            line.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != space)
        {
            *why = "a line of it is not one of its fields";
            return false;
        }
        fields->emplace_back(line.substr(0, space), line.substr(space + 1));
        at = end + 1;
    }
    return true;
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
    std::string text;
    for (const auto& field : fields)
    {
        std::string value = field.second;
        std::replace(value.begin(), value.end(), '\n', ' ');
        std::replace(value.begin(), value.end(), '\r', ' ');
        text += field.first + " " + value + "\n";
    }
    const wxString name = PathOf(key);
    const wxString temporary = name + kTemporary;
    if (!MakeFolder(m_dir, reason))
        return -1;
    const int fd = open(temporary.fn_str(), O_CREAT | O_TRUNC | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        *reason = wxSysErrorMsgStr(errno);
        return -1;
    }
    const bool kept = flock(fd, LOCK_EX) == 0 && WriteAll(fd, text) && fsync(fd) == 0 &&
                      (replace ? rename(temporary.fn_str(), name.fn_str()) == 0
                               : link(temporary.fn_str(), name.fn_str()) == 0);
    const int error = errno;
    if (!replace || !kept)
        unlink(temporary.fn_str());
    // The record is whole under its name: a folder the system does not sync at once is synced
    // with the system's next writes.
    SyncFolder(m_dir);
    if (kept)
        return fd;
    close(fd);
    *reason = wxSysErrorMsgStr(error);
    return -1;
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
    {
        const std::string path = dir + "/" + name;
        if (EndsWith(name, kTemporary))
        {
            // A write that ended before its rename; one that runs still holds its lock.
            const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0)
                unlink(path.c_str());
            if (fd >= 0)
                close(fd);
            continue;
        }
        if (!EndsWith(name, m_suffix) || name.size() == m_suffix.size())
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
            close(entry.fd);
            entry.fd = -1;
            entry.state = State::Busy;
            entries.push_back(entry);
            continue;
        }
        // Written whole and then renamed: a record locked and listed is never half written.
        std::string bytes;
        char buffer[4096];
        ssize_t n;
        while ((n = read(entry.fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                bytes.append(buffer, static_cast<size_t>(n));
        if (n < 0)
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
