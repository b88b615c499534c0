#include "common/HeldTries.h"

#include "common/Questions.h"
#include "common/StationRecords.h"
#include "data/ConnectionSource.h"

#include <wx/app.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// How long after the main window's first paint the slot is made.
constexpr int kReadyAfterPaintMs = 1500;

std::unique_ptr<wxTimer>& ReadyTimer()
{
    static std::unique_ptr<wxTimer> timer;
    return timer;
}

const char kSuffix[] = ".held";

struct Held
{
    int fd = -1; // open and locked while this program has the record
    // The slot that holds the try when its own record could not be written (a full disk).
    int slot = -1;
    HeldTries::Try what;
    bool left = false;
    bool identified = false; // the record names the shop by its identity
    time_t since = 0;        // when it was first kept
    // The shop it was kept for, as its record names it.
    wxString server;
    wxString database;
    wxString identity;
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
    // The slots this program made and holds: free ones, and those a keyed run under way wrote
    // its try in; and the name of each.
    std::mutex slotsMutex;
    std::vector<int> freeSlots;
    std::map<std::string, int> runningSlots;
    std::map<int, wxString> slotNames;
    // Set once the start's window is up (Ready): until then nothing waits on the disk, and the
    // removals a look makes are synced then.
    bool ready = false;
    bool unsynced = false;
};

Place& ThePlace()
{
    static Place place;
    return place;
}

StationRecords::Folder Records()
{
    return StationRecords::Folder(ThePlace().dir, kSuffix);
}

// Once a start: what this station's disk refused (`error`, as the system gave it), what it
// cannot keep for it and what that means, in words. A disk that refuses locks or room refuses
// the records of purchase-order files beside the tries too.
void TellRefused(int error)
{
    const wxString& dir = ThePlace().dir;
    const wxString reason = wxSysErrorMsgStr(error);
    wxString refused;
    wxString todo;
    bool wholeDisk = true;
    switch (error)
    {
    case ENOLCK:
        refused = wxString::Format("This station's disk refuses file locks ('%s': %s)", dir, reason);
        todo = "Keep the program open until the server answers, and have this station's data folder moved to a "
               "disk that takes file locks.";
        break;
    case ENOSPC:
    case EDQUOT:
        refused = wxString::Format("This station's disk is full ('%s': %s)", dir, reason);
        todo = "Make room on the disk.";
        break;
    default:
        refused = wxString::Format("This station's folder '%s' cannot be written (%s)", dir, reason);
        todo = "Check the folder and its rights.";
        wholeDisk = false;
    }
    StationRecords::TellOnce(dir + "/", refused + ": what the server has not confirmed cannot be kept on it. A sale, "
                                                  "a save or another change whose answer is lost on its way is not "
                                                  "looked for if the program ends before the server answers" +
                                            (wholeDisk ? ", and no purchase order can be sent as a CSV file. "
                                                       : ". ") +
                                            todo);
}

// A new slot of this program's; -1 when none can be made (a full disk, a disk that refuses
// locks), which the user reads once.
int MakeSlot()
{
    wxString path, reason;
    const int fd = Records().MakeSlot(&path, &reason);
    if (fd < 0)
    {
        TellRefused(errno);
        return -1;
    }
    Place& place = ThePlace();
    const std::lock_guard<std::mutex> lock(place.slotsMutex);
    place.slotNames[fd] = path;
    return fd;
}

void ReturnSlot(int fd)
{
    StationRecords::Folder::FreeSlot(fd);
    Place& place = ThePlace();
    const std::lock_guard<std::mutex> lock(place.slotsMutex);
    place.freeSlots.push_back(fd);
}

// The slot the keyed run of `key` wrote its try in, now the caller's; -1 when none.
int TakeRunningSlot(const std::string& key)
{
    Place& place = ThePlace();
    const std::lock_guard<std::mutex> lock(place.slotsMutex);
    const auto found = place.runningSlots.find(key);
    if (found == place.runningSlots.end())
        return -1;
    const int fd = found->second;
    place.runningSlots.erase(found);
    return fd;
}

// The program leaves the place: its free slots go, those that hold a try stay for the next
// start.
void CloseSlots()
{
    Place& place = ThePlace();
    const std::lock_guard<std::mutex> lock(place.slotsMutex);
    for (const int fd : place.freeSlots)
        Records().DropSlot(fd, place.slotNames[fd]);
    place.freeSlots.clear();
    // A slot a run still writes in stays locked until its end: a run never outlives its place.
    for (const auto& running : place.runningSlots)
        close(running.second);
    place.runningSlots.clear();
    place.slotNames.clear();
}

// Set while a try this program left waits to be looked for, and once a look is posted.
std::atomic<bool> leftWaiting{false};
std::atomic<bool> lookPosted{false};
// Set while a record this program keeps names the server only: the shop's identity is read
// as soon as the server answers.
std::atomic<bool> unidentifiedKept{false};

// One line a field. The server stays beside the identity: a program that knows only the
// older form still finds its shop's records; the words come before the time they were kept
// for the same reason.
StationRecords::Fields RecordFields(const std::string& key, const Held& held)
{
    StationRecords::Fields fields{{"key", key},
                                  {"server", std::string(held.server.utf8_str())},
                                  {"database", std::string(held.database.utf8_str())}};
    if (!held.identity.empty())
        fields.emplace_back("shop", std::string(held.identity.utf8_str()));
    fields.emplace_back("text", std::string(held.what.text.utf8_str()));
    fields.emplace_back("again", std::string(held.what.again.utf8_str()));
    fields.emplace_back("since", std::to_string(static_cast<long long>(held.since)));
    return fields;
}

struct Record
{
    std::string key;
    wxString server;
    wxString database;
    wxString identity; // empty in a record written before the shop's identity was known
    HeldTries::Try what;
    time_t since = 0;
};

bool ReadRecord(const StationRecords::Folder::Entry& entry, Record* record)
{
    bool key = false, server = false, database = false, text = false, again = false;
    record->key = StationRecords::Value(entry.fields, "key", &key);
    record->server = wxString::FromUTF8(StationRecords::Value(entry.fields, "server", &server));
    record->database = wxString::FromUTF8(StationRecords::Value(entry.fields, "database", &database));
    record->identity = wxString::FromUTF8(StationRecords::Value(entry.fields, "shop"));
    record->what = {wxString::FromUTF8(StationRecords::Value(entry.fields, "text", &text)),
                    wxString::FromUTF8(StationRecords::Value(entry.fields, "again", &again))};
    record->since = entry.since;
    return key && server && database && text && again && record->key == entry.key &&
           ActionKey::FromText(record->key).IsValid();
}

// "the sale of 33.20 of 12:04", inside a sentence.
wxString Inside(const wxString& text)
{
    return text.empty() ? text : text.Left(1).Lower() + text.Mid(1);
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
        // The server forgets keys after some days: a key it no longer has may have been stored.
        if (StationRecords::OlderThanKeys(record.since))
            wxLogWarning("%s was tried too long ago to tell whether it was stored: the server keeps the keys of "
                         "what it stored %d days only. Check it before it is %s.",
                         record.what.text, kDoneActionDays, record.what.again);
        else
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
    return StationRecords::SameShop({record.server, record.database, record.identity},
                                    {place.server, place.database, place.identity});
}

void TellDamaged(const StationRecords::Folder::Entry& entry)
{
    StationRecords::TellUnread(entry, "it may hold a try the server did not confirm (a sale, an order's Proceed, "
                                      "a check-in, a save, a purchase order sent, a delete), and what became of that "
                                      "try is not known. The record is left as it is: check what was tried, then "
                                      "remove it.");
}

// Once the shop's identity is known, the records this program keeps name the shop by it.
void IdentifyKept()
{
    Place& place = ThePlace();
    if (place.identity.empty())
        return;
    for (auto& entry : place.held)
        if (entry.second.fd >= 0 && !entry.second.identified && entry.second.server == place.server &&
            entry.second.database == place.database)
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
    // A slot still to be made is not made once the program leaves its place.
    if (dir.empty())
        ReadyTimer().reset();
    // The tries of another folder are not this place's to settle.
    if (dir != place.dir)
    {
        for (auto& entry : place.held)
        {
            if (entry.second.fd >= 0)
                close(entry.second.fd);
            if (entry.second.slot >= 0)
                close(entry.second.slot);
        }
        place.held.clear();
        UpdateWaiting();
        CloseSlots();
    }
    // Another login may reach another shop.
    if (server != place.server || database != place.database)
        place.identity.clear();
    place.identify = std::move(identify);
    place.alsoSettle = std::move(alsoSettle);
    place.dir = dir;
    place.server = server;
    place.database = database;
    // A login is a start: a record that cannot be read, or a disk that refuses what the
    // records need, is told again. What waits on the disk waits for Ready.
    StationRecords::TellAgain();
    place.ready = false;
    // Read now, so that a try kept before any look names the shop by it; a server that
    // cannot tell now is asked again when a record is looked for.
    if (!dir.empty() && place.identity.empty() && place.identify && !place.identify(&place.identity))
        place.identity.clear();
    ConnectionSource::SetAnsweredHook(&OnServerAnswered);
    SetTryKeeper(&Keep, &Settle, &Open, &Close);
}

void Ready()
{
    Place& place = ThePlace();
    if (place.dir.empty())
        return;
    place.ready = true;
    // The slot every keyed run writes its try in is made once, here, off any sale's path; one
    // that cannot be made leaves nothing and is told, and the runs keep their tries as records
    // of their own. The sync of its folder carries what the start removed there.
    bool slotHeld = false;
    {
        const std::lock_guard<std::mutex> lock(place.slotsMutex);
        slotHeld = !place.freeSlots.empty();
    }
    const int slot = slotHeld ? -1 : MakeSlot();
    if (slot < 0 && place.unsynced)
        StationRecords::SyncFolder(Records().Dir());
    place.unsynced = false;
    if (slot < 0)
        return;
    const std::lock_guard<std::mutex> lock(place.slotsMutex);
    place.freeSlots.push_back(slot);
}

void ReadyOnceDrawn(wxWindow* window)
{
    // The window's first paint, whichever part of it paints first; Ready runs a while after it,
    // once the window is on the screen whatever the machine's load: its syncs are never waited
    // for on the way to the window. A keyed unit that comes first makes the slot itself.
    auto painted = std::make_shared<bool>(false);
    std::function<void(wxWindow*)> watch = [painted, &watch](wxWindow* part) {
        part->Bind(wxEVT_PAINT, [painted](wxPaintEvent& event) {
            event.Skip();
            if (*painted)
                return;
            *painted = true;
            ReadyTimer().reset(new wxTimer);
            ReadyTimer()->Bind(wxEVT_TIMER, [](wxTimerEvent&) { Ready(); });
            ReadyTimer()->StartOnce(kReadyAfterPaintMs);
        });
        for (wxWindow* child : part->GetChildren())
            if (!child->IsTopLevel())
                watch(child);
    };
    watch(window);
}

bool Open(const ActionKey& key, const Try& what)
{
    Place& place = ThePlace();
    if (place.dir.empty() || !key.IsValid())
        return false;
    int fd = -1;
    {
        const std::lock_guard<std::mutex> lock(place.slotsMutex);
        if (place.runningSlots.count(key.Text()) != 0)
            return false; // the same try run twice at once: the second keeps its own record
        if (!place.freeSlots.empty())
        {
            fd = place.freeSlots.back();
            place.freeSlots.pop_back();
        }
    }
    if (fd < 0)
        fd = MakeSlot();
    if (fd < 0)
        return false;
    Held held;
    held.what = what;
    held.since = time(nullptr);
    held.server = place.server;
    held.database = place.database;
    held.identity = place.identity;
    if (!StationRecords::Folder::WriteSlot(fd, RecordFields(key.Text(), held)))
    {
        ReturnSlot(fd);
        return false;
    }
    // A try the run leaves unknown gets a record of its own, named by the shop's identity then.
    const std::lock_guard<std::mutex> lock(place.slotsMutex);
    place.runningSlots[key.Text()] = fd;
    return true;
}

void Close(const ActionKey& key)
{
    // A try the run left unknown was kept before its close: as a record of its own, or, when
    // that could not be written, in this very slot, which Keep then took over. A slot still
    // here holds nothing kept otherwise.
    const int fd = TakeRunningSlot(key.Text());
    if (fd >= 0)
        ReturnSlot(fd);
}

bool Keep(const ActionKey& key, const Try& what, bool tell)
{
    Place& place = ThePlace();
    if (place.dir.empty() || !key.IsValid())
        return false;
    Held& held = place.held[key.Text()];
    held.what = what;
    if (held.since == 0)
        held.since = time(nullptr);
    // A record kept already names the shop it was kept for.
    if (held.fd < 0)
    {
        held.server = place.server;
        held.database = place.database;
    }
    if (held.server == place.server && held.database == place.database)
        held.identity = place.identity;
    wxString reason;
    const int fd = Records().Write(key.Text(), RecordFields(key.Text(), held), true, &reason);
    if (fd < 0)
    {
        // Its run's slot holds it meanwhile.
        if (held.fd < 0 && held.slot < 0)
            held.slot = TakeRunningSlot(key.Text());
        if (held.slot >= 0)
            return true;
        // The record kept before, if any, stays with its lock.
        if (held.fd < 0 && tell)
            wxLogWarning("%s could not be kept on this station's disk (%s): %s will not be looked for if the "
                         "program ends. Keep the program open until the server answers.",
                         what.text, reason, Inside(what.text));
        return held.fd >= 0;
    }
    if (held.fd >= 0)
        close(held.fd);
    held.fd = fd;
    if (held.slot >= 0)
        ReturnSlot(held.slot);
    held.slot = -1;
    held.identified = !held.identity.empty();
    if (!held.identified && place.identify)
        unidentifiedKept = true;
    return true;
}

void Settle(const ActionKey& key)
{
    Place& place = ThePlace();
    const auto found = place.held.find(key.Text());
    if (found == place.held.end())
        return;
    // Every keyed commit settles its try: the folder is not synced for it, as a record a
    // power cut brings back is only looked for again, and told as it is.
    if (found->second.fd >= 0)
        Records().Remove(key.Text(), found->second.fd, false);
    if (found->second.slot >= 0)
        ReturnSlot(found->second.slot);
    place.held.erase(found);
    UpdateWaiting();
    bool unidentified = false;
    for (const auto& entry : place.held)
        unidentified = unidentified || (entry.second.fd >= 0 && !entry.second.identified);
    if (!unidentified)
        unidentifiedKept = false;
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
    Held& held = place.held[key.Text()];
    if (held.since == 0)
    {
        held.what = what;
        held.since = time(nullptr);
        held.server = place.server;
        held.database = place.database;
        held.identity = place.identity;
    }
    held.left = true;
    leftWaiting = true;
}

bool MayLeave(wxWindow* parent, const ActionKey& key, const Try& what, bool ask)
{
    if (ask && !AskLeave(parent, what))
        return false;
    Leave(key, what);
    return true;
}

bool MayLeave(wxWindow* parent, const KeyedSave& save, const Try& what)
{
    return !save.IsHeld() || MayLeave(parent, save.Key(), what);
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
    if (place.dir.empty())
        return;
    // This program's own records are read from what it wrote: its lock on them would refuse
    // it a second one. Those its windows still hold are not looked for.
    std::set<std::string> own;
    std::vector<StationRecords::Folder::Entry> entries;
    for (const auto& entry : place.held)
    {
        own.insert(entry.first);
        if (!entry.second.left)
            continue;
        StationRecords::Folder::Entry mine;
        mine.key = entry.first;
        mine.fd = entry.second.fd;
        mine.fields = RecordFields(entry.first, entry.second);
        mine.since = entry.second.since;
        entries.push_back(mine);
    }
    for (StationRecords::Folder::Entry& entry : Records().List(true, own))
        if (entry.state != StationRecords::Folder::State::Busy) // another copy of the program holds it
            entries.push_back(entry);
    // The slots of ended programs: a try whose COMMIT may have left while it ended. Those of
    // this program are locked by it, and read from what it wrote.
    for (StationRecords::Folder::Entry& entry : Records().ListSlots())
    {
        if (own.count(entry.key) != 0)
            close(entry.fd);
        else
            entries.push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.key < b.key; });
    // One action: a silent server is waited for once and told once, and every record is kept.
    ServerAction action;
    // A server that cannot say leaves every record for the next look.
    bool unanswered =
        !entries.empty() && place.identity.empty() && place.identify && !place.identify(&place.identity);
    if (unanswered)
        place.identity.clear();
    // A try kept both in a slot and as a record of its own (a program ended as it moved it) is
    // told once, and both go with it.
    std::map<std::string, bool> toldKeys;
    for (StationRecords::Folder::Entry& entry : entries)
    {
        const bool mine = own.count(entry.key) != 0;
        Record record;
        if (entry.state == StationRecords::Folder::State::Read && !ReadRecord(entry, &record))
        {
            entry.state = StationRecords::Folder::State::Damaged;
            entry.reason = "its fields are not those of a try";
        }
        const auto decided = toldKeys.find(entry.key);
        bool told = false;
        if (entry.state != StationRecords::Folder::State::Read)
            TellDamaged(entry);
        else if (decided != toldKeys.end())
            told = decided->second;
        else if (!unanswered && OfThisShop(record))
        {
            unanswered = !Tell(record);
            told = !unanswered;
            toldKeys[entry.key] = told;
        }
        if (told)
        {
            // Before the start's window is up, the folder is synced later (Ready).
            if (entry.slot)
                Records().DropSlot(entry.fd, entry.path, place.ready);
            else
                Records().Remove(entry.key, mine ? -1 : entry.fd, place.ready);
            place.unsynced = place.unsynced || !place.ready;
            if (mine)
            {
                const Held& held = place.held[entry.key];
                if (held.fd >= 0)
                    close(held.fd);
                if (held.slot >= 0)
                    ReturnSlot(held.slot);
                place.held.erase(entry.key);
                continue;
            }
        }
        if (!mine && entry.fd >= 0)
            close(entry.fd);
    }
    IdentifyKept();
    UpdateWaiting();
}
} // namespace HeldTries
