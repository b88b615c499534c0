#include "common/HeldTries.h"

#include "common/Questions.h"
#include "data/ConnectionSource.h"

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <atomic>
#include <map>
#include <string>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
const char kSuffix[] = ".held";

struct Held
{
    int fd = -1; // open and locked while this program has the record
    HeldTries::Try what;
    bool left = false;
    bool identified = false; // the record names the shop by its identity
};

struct Place
{
    wxString dir;
    wxString server;
    wxString database;
    wxString identity; // empty until `identify` read it
    std::function<bool(wxString*)> identify;
    // By key: the tries this program holds or left and has not settled.
    std::map<std::string, Held> held;
    std::function<void()> alsoSettle;
};

Place& ThePlace()
{
    static Place place;
    return place;
}

// Set while a try this program left waits to be looked for, and once a look is posted.
std::atomic<bool> leftWaiting{false};
std::atomic<bool> lookPosted{false};
// Set while a record this program keeps names the server only: the shop's identity is read
// as soon as the server answers.
std::atomic<bool> unidentifiedKept{false};

wxString RecordPath(const std::string& key)
{
    return wxFileName(ThePlace().dir, wxString::FromAscii(key.c_str()) + kSuffix).GetFullPath();
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// One line a field: the words are the program's own, and never hold a line feed.
std::string RecordText(const std::string& key, const HeldTries::Try& what)
{
    Place& place = ThePlace();
    wxString text = what.text;
    wxString again = what.again;
    text.Replace("\n", " ");
    again.Replace("\n", " ");
    // The server stays beside the identity: a program that knows only the older form still
    // finds its shop's records.
    const std::string shop =
        place.identity.empty() ? std::string() : "shop " + std::string(place.identity.utf8_str()) + "\n";
    return "key " + key + "\nserver " + std::string(place.server.utf8_str()) + "\ndatabase " +
           std::string(place.database.utf8_str()) + "\n" + shop + "text " + std::string(text.utf8_str()) + "\nagain " +
           std::string(again.utf8_str()) + "\n";
}

// The record written whole (under another name first, so that a half-written one is never
// read) and locked; -1 when the disk refused it, which was told.
int WriteRecord(const std::string& key, const HeldTries::Try& what)
{
    const wxString name = RecordPath(key);
    const wxString temporary = name + ".new";
    int fd = -1;
    if (wxFileName::Mkdir(ThePlace().dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        fd = open(temporary.fn_str(), O_CREAT | O_TRUNC | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
    {
        if (flock(fd, LOCK_EX) == 0 && WriteAll(fd, RecordText(key, what)) && fsync(fd) == 0 &&
            rename(temporary.fn_str(), name.fn_str()) == 0)
        {
            const int folder = open(ThePlace().dir.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder >= 0)
            {
                fsync(folder);
                close(folder);
            }
            return fd;
        }
        close(fd);
        unlink(temporary.fn_str());
    }
    wxLogWarning("Impossible to open file '%s' for writing", name);
    return -1;
}

struct Record
{
    std::string key;
    wxString server;
    wxString database;
    wxString identity; // empty in a record written before the shop's identity was known
    HeldTries::Try what;
};

bool ReadRecord(int fd, Record* record)
{
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(n));
    if (n < 0 || bytes.empty() || bytes.back() != '\n')
        return false;
    const char* const names[] = {"key", "server", "database", "shop", "text", "again"};
    std::string values[6];
    size_t at = 0;
    for (size_t i = 0; i < 6; ++i)
    {
        const std::string prefix = std::string(names[i]) + " ";
        if (i == 3 && bytes.compare(at, prefix.size(), prefix) != 0)
            continue; // written before the shop's identity was known
        const size_t end = bytes.find('\n', at);
        if (end == std::string::npos || bytes.compare(at, prefix.size(), prefix) != 0)
            return false;
        values[i] = bytes.substr(at + prefix.size(), end - at - prefix.size());
        at = end + 1;
    }
    record->key = values[0];
    record->server = wxString::FromUTF8(values[1]);
    record->database = wxString::FromUTF8(values[2]);
    record->identity = wxString::FromUTF8(values[3]);
    record->what = {wxString::FromUTF8(values[4]), wxString::FromUTF8(values[5])};
    return ActionKey::FromText(record->key).IsValid();
}

// Tells what became of a try; false when the server could not say.
bool Tell(const Record& record)
{
    switch (LookUpKey(ActionKey::FromText(record.key)))
    {
    case UnitOutcome::Stored:
        wxLogMessage("%s was stored.", record.what.text);
        return true;
    case UnitOutcome::NotStored:
        wxLogWarning("%s was not stored: it can be %s.", record.what.text, record.what.again);
        return true;
    case UnitOutcome::Unknown:
        break;
    }
    return false;
}

// Whether the record is of the shop the program logged into.
bool OfThisShop(const Record& record)
{
    const Place& place = ThePlace();
    if (record.database != place.database)
        return false;
    if (record.identity.empty() || place.identity.empty())
        return record.server == place.server;
    return record.identity == place.identity;
}

// Once the shop's identity is known, the records this program keeps name the shop by it.
void IdentifyKept()
{
    Place& place = ThePlace();
    if (place.identity.empty())
        return;
    for (auto& entry : place.held)
        if (entry.second.fd >= 0 && !entry.second.identified)
            HeldTries::Keep(ActionKey::FromText(entry.first), entry.second.what);
    unidentifiedKept = false;
}

void UpdateWaiting()
{
    bool waiting = false;
    for (const auto& entry : ThePlace().held)
        waiting = waiting || entry.second.left;
    leftWaiting = waiting;
}

// On the lending thread: the look itself runs on the main loop, never inside a unit of work.
void OnServerAnswered()
{
    if (!(leftWaiting || unidentifiedKept) || lookPosted.exchange(true) || !wxTheApp)
        return;
    wxTheApp->CallAfter([] {
        lookPosted = false;
        HeldTries::LookForLeft();
        if (ThePlace().alsoSettle)
            ThePlace().alsoSettle();
    });
}
} // namespace

namespace HeldTries
{
void SetPlace(const wxString& dir, const wxString& server, const wxString& database,
              std::function<bool(wxString*)> identify, std::function<void()> alsoSettle)
{
    Place& place = ThePlace();
    // The tries of another folder are not this place's to settle.
    if (dir != place.dir)
    {
        for (auto& entry : place.held)
            if (entry.second.fd >= 0)
                close(entry.second.fd);
        place.held.clear();
        UpdateWaiting();
    }
    // Another login may reach another shop.
    if (server != place.server || database != place.database)
        place.identity.clear();
    place.identify = std::move(identify);
    place.alsoSettle = std::move(alsoSettle);
    place.dir = dir;
    place.server = server;
    place.database = database;
    ConnectionSource::SetAnsweredHook(&OnServerAnswered);
    SetTryKeeper(&Keep, &Settle);
}

void Keep(const ActionKey& key, const Try& what)
{
    Place& place = ThePlace();
    if (place.dir.empty() || !key.IsValid())
        return;
    Held& held = place.held[key.Text()];
    held.what = what;
    const int fd = WriteRecord(key.Text(), what);
    if (held.fd >= 0)
        close(held.fd);
    held.fd = fd;
    held.identified = !place.identity.empty();
    if (!held.identified && place.identify)
        unidentifiedKept = true;
}

void Settle(const ActionKey& key)
{
    Place& place = ThePlace();
    const auto found = place.held.find(key.Text());
    if (found == place.held.end())
        return;
    unlink(RecordPath(key.Text()).fn_str());
    if (found->second.fd >= 0)
        close(found->second.fd);
    place.held.erase(found);
    UpdateWaiting();
}

bool AskLeave(wxWindow* parent, const Try& what)
{
    return wxMessageBox(wxString::Format("%s may have been stored: the server has not told yet.\n"
                                         "Leave it? It is looked for as soon as the server answers, and you will "
                                         "read what became of it.",
                                         what.text),
                        MessageCaption(), wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, parent) == wxYES;
}

void Leave(const ActionKey& key, const Try& what)
{
    Place& place = ThePlace();
    if (place.dir.empty() || !key.IsValid())
        return;
    const auto found = place.held.find(key.Text());
    if (found == place.held.end() || found->second.fd < 0)
        Keep(key, what);
    place.held[key.Text()].left = true;
    leftWaiting = true;
}

bool MayLeave(wxWindow* parent, const KeyedSave& save, const Try& what)
{
    if (!save.IsHeld())
        return true;
    if (!AskLeave(parent, what))
        return false;
    Leave(save.Key(), what);
    return true;
}

bool MayLeave(wxWindow* parent, const KeyedSave& save)
{
    return MayLeave(parent, save, save.Tried());
}

bool AnyHeld()
{
    for (const auto& entry : ThePlace().held)
        if (!entry.second.left)
            return true;
    return false;
}

void LookForLeft()
{
    Place& place = ThePlace();
    if (place.dir.empty() || !wxDir::Exists(place.dir))
        return;
    wxArrayString names;
    wxDir::GetAllFiles(place.dir, &names, wxString("*") + kSuffix, wxDIR_FILES);
    names.Sort();
    // One action: a silent server is waited for once and told once, and every record is kept.
    ServerAction action;
    // Read only when there is a record: a start that finds none sends no statement for it. A
    // server that cannot say leaves every record for the next look.
    if (!names.empty() && place.identity.empty() && place.identify && !place.identify(&place.identity))
    {
        place.identity.clear();
        UpdateWaiting();
        return;
    }
    for (const wxString& name : names)
    {
        const std::string key(wxFileName(name).GetName().ToAscii());
        const auto mine = place.held.find(key);
        // Still held by a window of this program.
        if (mine != place.held.end() && !mine->second.left)
            continue;
        int fd = mine != place.held.end() ? mine->second.fd : -1;
        const bool own = fd >= 0;
        if (!own)
        {
            fd = open(name.fn_str(), O_RDWR | O_CLOEXEC);
            if (fd < 0)
                continue;
            // Locked: another copy of the program running on this station holds it.
            if (flock(fd, LOCK_EX | LOCK_NB) != 0)
            {
                close(fd);
                continue;
            }
        }
        Record record;
        const bool read = lseek(fd, 0, SEEK_SET) == 0 && ReadRecord(fd, &record) && record.key == key;
        bool settled = false;
        if (read && OfThisShop(record))
        {
            settled = Tell(record);
            if (!settled)
            {
                if (!own)
                    close(fd);
                break;
            }
        }
        if (settled)
        {
            unlink(name.fn_str());
            if (own)
                place.held.erase(mine);
        }
        if (!own || settled)
            close(fd);
    }
    IdentifyKept();
    UpdateWaiting();
}
} // namespace HeldTries
