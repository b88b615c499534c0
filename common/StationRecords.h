#pragma once

#include "data/WholeFile.h"

#include <wx/string.h>

#include <ctime>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// What a station keeps on its own disk until the server tells what became of it: the tries
// the server did not confirm (HeldTries) and the purchase-order files still to be put in place
// (UnplacedFiles). One way for both to write, read, lock, list and settle a record, each kind
// in a folder of its own, a record a file named by its key, and to write and read whole the
// other files they keep (the list of the folders chosen for purchase-order files, the files
// themselves).
//
// A record is written whole: under a temporary name of the writing program's own, synced to
// the disk, then given its own name, the folder synced, so that nobody ever reads half of one.
// It is locked for as long as the program that keeps it holds it open (the lock ends with the
// process, a kill included), so that another copy of the program running on the station never
// takes it for one left by an ended program. A record that cannot be read is never removed nor
// passed over in silence: its kind tells the user which file it is and what it may concern,
// and it stays until the user has acted. Nothing is ever written through a name of the folder:
// what is found under one is read only when it is a plain file of that one name (not a link,
// nor a file with other names), otherwise told and left as it is.
namespace StationRecords
{
// A record's fields in the order written: a line "<name> <value>" each. A value may hold any
// byte: one a line cannot hold is written escaped, and reads back as it was.
using Fields = std::vector<std::pair<std::string, std::string>>;
// The value of the first field `name`; empty, with *found false, when there is none.
std::string Value(const Fields& fields, const std::string& name, bool* found = nullptr);

// Whether a record kept since `since` (station's time) may be older than the keys of done
// actions the database keeps: a key not found then says nothing of its action. A day is taken
// off for the clocks of the station and the server, which need not agree.
bool OlderThanKeys(time_t since);

// The folder `dir` and those above it, made as the system allows (no toolkit message): false,
// with errno set and the system's reason, when it cannot be.
bool MakeFolder(const wxString& dir, wxString* reason);
// A rename or removal in a folder reaches the disk only with the folder itself: false, with
// errno set, when it could not be synced.
bool SyncFolder(const wxString& dir);

// The shop a station writes to. A record belongs to the shop whose database it was written for,
// named by its identity (ReadShopIdentity: the identity row its database keeps with what its
// server says of itself) and the database's name: the same shop is found however its server
// is reached (another host name or port for the same server, another node of its cluster),
// and a copy of it, under another name or on another server, is another shop. Records written
// before shops kept an identity name the server as the station logged into it ("host:port")
// instead, and those of an older program its identity row alone.
struct Shop
{
    wxString server;
    wxString database;
    wxString identity; // empty until read
};
// Whether a record that names the shop `recorded` is of the shop `here`. A record that names
// an identity is of no shop whose identity is not read yet: the address of a server may lead
// to another shop than the one it led to, and such a record waits until the identity is read.
bool SameShop(const Shop& recorded, const Shop& here);

// How WriteWhole writes a file: its mode, whether synced, whether a new file under the name
// itself (WholeFileWrite).
using WholeWrite = WholeFileWrite;
// Writes `bytes` as the file `path`, whole or not at all: never through a link or a file found
// under its name or under any temporary one, nothing left behind when it fails (no empty file
// a full disk left). False, with errno set and the system's reason.
bool WriteWhole(const wxString& path, const std::string& bytes, const WholeWrite& how, wxString* reason);

class Folder
{
public:
    Folder(const wxString& dir, const std::string& suffix);

    const wxString& Dir() const { return m_dir; }
    wxString PathOf(const std::string& key) const;

    // Writes `key`'s record whole and locks it; `replace` puts it over one already there (in
    // its place, never writing into it), otherwise such a record is never replaced (the write
    // fails). The record open and locked, or -1 with errno set and the system's reason in
    // *reason ("No space left on device"; ENOLCK when the disk refuses locks) and nothing left
    // behind, neither half a record nor the folder's toolkit messages.
    int Write(const std::string& key, const Fields& fields, bool replace, wxString* reason) const;

    // A file of the folder that is not a record, kept whole under its `name` as a record is.
    // Read whole only when it is a plain file of that one name: true with its bytes, or with
    // *missing when there is none; false with why ("it is not a plain file", "it has other
    // names", the system's reason).
    bool ReadFile(const std::string& name, std::string* bytes, bool* missing, wxString* reason) const;
    // Written whole (under a temporary name of its own, synced, renamed over the one there, the
    // folder synced). False, with errno set and why.
    bool WriteFile(const std::string& name, const std::string& bytes, wxString* reason) const;
    // The folder held for a change that reads a file of it and writes it again, so that two
    // programs changing it at once never lose one another's change: the lock, open, which the
    // caller closes once its change is written. Another program holding it is waited for three
    // seconds at most (it may be stopped): then -1 with EWOULDBLOCK; ENOLCK when the disk
    // refuses locks; *reason says which.
    int Hold(wxString* reason) const;

    enum class State
    {
        Read,       // its fields are in `fields`
        Damaged,    // cut short, empty, binary, its last line feed missing
        Unreadable, // the system refused to open or read it (this account may not)
        Busy        // locked by another program: still held there
    };
    struct Entry
    {
        std::string key;
        wxString path;
        int fd = -1; // open, and locked when listed with `lock`; the caller closes it
        State state = State::Read;
        Fields fields;
        time_t since = 0; // the record's "since" field, else the time its file was last written
        wxString reason;  // why it could not be read, in words
        bool slot = false; // read from a slot of an ended program: dropped (DropSlot) once told
    };
    // Every record of the folder, in the order of their keys, but those in `skip`: each one
    // opened and read, and with `lock` locked for the caller (a record another program holds
    // is Busy, closed). One that is not a plain file of its one name is Unreadable ("it is not
    // a plain file", "it has other names"), closed. What a write ended before naming left (a
    // temporary no program holds) is removed; anything else under a temporary name is told
    // once and left. The folder itself unreadable is told, and lists nothing.
    std::vector<Entry> List(bool lock, const std::set<std::string>& skip = {}) const;

    // `key`'s record goes; `fd` (its lock), when open, is closed. Without `sync`, the removal
    // reaches the disk with the system's next writes: a power cut before may bring it back.
    void Remove(const std::string& key, int fd, bool sync = true) const;

    // A record made and settled at every commit is written in place in a slot: a file of one
    // block (`<n>.slot`), made whole once (the file and its folder synced then), into which
    // each record goes with one write and one sync of its data, and which is marked free
    // without a sync once the record is settled. A record of a slot is whole or not at all:
    // its length and checksum lead it, so that a write a power cut left half done reads as
    // no record (nothing could have followed it).
    //
    // A slot is one program's: made under a temporary name, locked, made whole and synced
    // before it is given the first `<n>.slot` name no file has, so that no other program ever
    // opens it unlocked; only the program that made it writes in it. A slot found unlocked
    // (its program ended) is only read, and removed once what it holds is told.
    //
    // A new slot, open and locked for the caller, its name in *path; or -1 with errno set, the
    // system's reason and nothing left behind (a full disk, a disk that refuses locks).
    int MakeSlot(wxString* path, wxString* reason) const;
    // `fields` written whole in the slot `fd` and synced: false when not all of it could be
    // (too long for the slot, or refused), with errno set.
    static bool WriteSlot(int fd, const Fields& fields);
    // The slot's record is settled: the slot is free again. Not synced: a record a power cut
    // brings back is only looked for again.
    static void FreeSlot(int fd);
    // The slot `fd`, named `path`, goes: its name is removed (when it still names that slot),
    // the folder synced (with `sync`), and `fd` closed.
    void DropSlot(int fd, const wxString& path, bool sync = true) const;
    // The records the slots of ended programs hold, as List gives them (each one locked for
    // the caller, `slot` set, its key its "key" field); the caller drops each one once told. A
    // free one is dropped here, and those another program holds are left out; one that cannot
    // be read, or is not a plain file of its one name, is given Unreadable, with its path.
    // Nothing is synced: a free slot a power cut brings back is only dropped again.
    std::vector<Entry> ListSlots() const;

private:
    wxString m_dir;
    std::string m_suffix;
};

// Tells the user, once in this run of the program, that the record `entry` could not be read:
// which file it is, why, and what it may concern (`concerns`, with what to do about it). The
// record stays.
void TellUnread(const Folder::Entry& entry, const wxString& concerns);
// Tells `text` as a warning, once in this run for the record at `path`.
void TellOnce(const wxString& path, const wxString& text);
// A new start (a login): every record that cannot be read is told again.
void TellAgain();
} // namespace StationRecords
