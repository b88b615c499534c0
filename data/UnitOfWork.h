#pragma once

#include "data/RowChanges.h"

#include <wx/string.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ZAVTables;
class wxDateTime;

// How many times a unit of work the server ended as a deadlock's victim is run again.
constexpr int kDeadlockReruns = 3;

// A key made once for what the user is doing (a cart, a check-in run, an order being sent, an
// editor's save ...) and kept with it until its unit of work is known to be stored. The unit
// stores the key with its work, so that the server itself refuses to store the same thing
// twice, and a unit whose commit went unanswered can be looked for by its key.
class ActionKey
{
public:
    ActionKey();
    // The key of a record kept on disk (32 hexadecimal digits); an invalid text leaves the
    // key empty, which no unit of work accepts.
    static ActionKey FromText(const std::string& text);

    const std::string& Text() const { return m_text; }
    bool IsValid() const { return m_text.size() == 32; }
    // A new key, for the next thing the user does once this one is known to be stored.
    void Renew();

private:
    explicit ActionKey(std::string text) : m_text(std::move(text)) {}

    std::string m_text;
};

// What became of a unit of work the user may repeat.
enum class UnitOutcome
{
    // Stored, now or by an earlier try of the same key whose answer was lost.
    Stored,
    // Nothing of it is stored: it may be tried again with the same key.
    NotStored,
    // The server did not confirm its commit and could not be asked since: it may be stored.
    // A later try of the same key finds out first, and never stores it twice.
    Unknown
};

// Why a unit of work failed, for a message that names what was busy: the server's error
// number and text of the last failure on its connection (0 and empty when the work refused
// on its own), and whether the connection was lost during the COMMIT, so that the server
// may have stored the work without confirming it. For a keyed unit, `answerLost` says that
// the server's answer to a commit of its key was lost, and what the server said when asked
// afterwards is the outcome.
struct UnitFailure
{
    unsigned error = 0;
    wxString message;
    bool commitUnconfirmed = false;
    bool keyed = false;
    bool answerLost = false;
    // The new record an earlier try made and noted with the key (ZAVTables::NoteKeyRecord),
    // when the work did not run again or its own commit went unanswered; 0 otherwise.
    int storedRecordId = 0;
    // The lock the work waited for was held by the database cluster changing its members,
    // not by another station, and the cluster was not whole again in time to run it again.
    bool clusterChanging = false;
    // The server the work was sent to is a node cut off from its cluster's primary part, which
    // takes no work until it is back in it.
    bool clusterCutOff = false;
    // The key was found stored by an earlier try, but the record it noted could not be read:
    // the outcome is not known to a window that goes on with that record.
    bool recordUnread = false;
    // The shop's database lacks the table or the column of the keys (made by an earlier version
    // of the program, and not brought up to date): the keyed work was not tried.
    bool schemaLacking = false;
};

// Runs `work` in a unit of work of its own and commits when it returns true; rolls back and
// returns false otherwise. When the server ends the transaction as the victim of a deadlock
// (two stations locking the same rows in another order), the work is run again from its
// start on a fresh unit of work, up to kDeadlockReruns times, each after a short random
// pause; what it logged on a deadlocked run is never shown, but for the last. So it is too
// when a lock it waited for in vain was held by the database cluster changing its members
// (a node of a Galera cluster leaving or no longer answering holds every commit until the
// others have put it out): the work runs again once the cluster is whole, and the user is
// told what held it. It stays all
// or nothing: true only when everything it wrote was committed. `failure`, when given,
// tells why it failed.
//
// `work` must keep to the database: it may run several times, and must not ask the user
// anything it cannot ask again.
bool RunUnitOfWork(const std::function<bool(ZAVTables&)>& work, UnitFailure* failure = nullptr);

// The words a try of the user is known by while its outcome is not known: what was tried
// ("The sale of 97.25 of 12:04") and how it is tried again when it was not stored ("rung
// again").
struct TryWords
{
    wxString text;
    wxString again;
};

// Where this station keeps the tries whose outcome is not known, installed by the program's
// record store once it knows the shop (none until then: nothing is kept). The keyed run keeps
// a try there, with its words, before its COMMIT leaves the station, and settles it as soon as
// the server's answer, or a later run or look, finds it stored or not stored: so no window
// keeps or settles a try itself, and a program ended while the COMMIT is unanswered (a kill, a
// power cut) or while a window holds the try leaves it to the next start. Called on the thread
// that ran the unit. `keep` is true when the try is on disk; `tell` has it tell the user, in
// words, when it could not be kept (it is then not looked for if the program ends).
using KeepTry = bool (*)(const ActionKey& key, const TryWords& tried, bool tell);
using SettleTry = void (*)(const ActionKey& key);
// `open`, when given, writes the try on disk before the run takes its first lock (true when
// it is there), so that no file work is done while other stations wait on the unit's rows;
// `close` follows the run, whatever its outcome: an unknown one was kept before. A try that
// could not be opened is kept the older way, just before its COMMIT.
using OpenTry = bool (*)(const ActionKey& key, const TryWords& tried);
using CloseTry = void (*)(const ActionKey& key);
void SetTryKeeper(KeepTry keep, SettleTry settle, OpenTry open = nullptr, CloseTry close = nullptr);

// The same for work the user may repeat, stored with `key`: a key stored before is found
// first (the work does not run, and the outcome is Stored with `answerLost`); after a
// commit whose answer was lost, the server is asked at once whether it stored the key.
// The try is kept with `tried` (SetTryKeeper) before its COMMIT is sent (before the work takes
// its locks, when the keeper opens tries), and stays kept while
// the outcome is Unknown; one found Stored or NotStored settles what was kept of the key.
// `failure`, when given, tells how it went also when it was stored.
UnitOutcome RunKeyedUnitOfWork(const ActionKey& key, const TryWords& tried,
                               const std::function<bool(ZAVTables&)>& work, UnitFailure* failure = nullptr);

// Whether the server stored `key`, asked on a connection of its own (Unknown, after the
// failure was told, when the server cannot be asked). It only asks: the record keeping's own
// look uses it.
// *recordId, when given, is the record the stored unit noted.
UnitOutcome LookUpKey(const ActionKey& key, int* recordId = nullptr);

// The same for a window whose earlier try was not confirmed, before it asks the user anything
// again: an answer, stored or not stored, settles what was kept of the try.
UnitOutcome LookUpTry(const ActionKey& key, int* recordId = nullptr);

// The same, but always rolled back: for work that tries its writes to learn whether they
// would pass and to read what they leave, without keeping anything.
bool TryUnitOfWork(const std::function<bool(ZAVTables&)>& work, UnitFailure* failure = nullptr);

// The line that names a record another station held, with the server's reason:
// "<record> is in use at another station:\n<reason>" ("A record" when none is named).
wxString BusyText(const wxString& record, const wxString& serverText);

// How long a unit of work held by the database cluster changing its members waits for the
// cluster to be whole again before it gives up.
constexpr int kClusterWaitSeconds = 30;

// The line the user reads beside the caller's own message when a unit of work failed: the
// record another station held (`record`, named by the work as it went) when the server gave
// up waiting for it or deadlocked on every run, that the server did not confirm the commit of
// `what` ("sale", "order"), which may have been stored, or that the shop's database must be
// brought up to date first. Empty for other failures, which the work logged itself.
wxString FailureNote(const UnitFailure& failure, const wxString& record, const wxString& what);

// The line a window whose try was not confirmed adds to the warning: it keeps what was tried,
// and nothing of it can be changed, until the server tells whether it was stored.
wxString HoldNote();

// For a window that holds a try the server did not confirm, before it tries again: false,
// with the user told again that the `what` may have been stored and is held, while the server
// still cannot tell whether `key` was stored.
bool ServerCanTell(const ActionKey& key, const wxString& what);

// Tells of a keyed unit of work: nothing when it was stored as asked; that it was stored
// when its answer was lost on the way ("The sale was stored; ..."), as a message; otherwise
// as WarnUnitFailure does, with the HoldNote when the outcome is not known and `windowHolds`.
void TellUnitOutcome(UnitOutcome outcome, const wxString& text, const UnitFailure& failure,
                     const wxString& record, const wxString& what, bool windowHolds = false);

// A save the user may repeat from a window (an editor's save, a dialog's OK): the key it is
// stored with, kept from one try to the next until the save is known stored, and what became
// of the last try, which the window reads to take its next step: Stored, it goes on (closes,
// or takes the stored record as its own); NotStored, it stays open with what was typed;
// Unknown, it holds what was tried until a repeat finds out.
class KeyedSave
{
public:
    // `tried` gives the words the save is kept with while its outcome is not known ("The new
    // address of Client n° 0001", "saved again"), asked at each try.
    explicit KeyedSave(std::function<TryWords()> tried) : m_tried(std::move(tried)) {}

    // Runs `work` keyed (RunKeyedUnitOfWork) and tells the user what became of it
    // (TellUnitOutcome: `text` beside a failure, none when empty; `record` when a row was
    // busy; the `what` saved). A save held since an unconfirmed try asks the server first
    // (ServerCanTell) and stays held while it cannot tell. Once stored, the next save gets a
    // key of its own.
    UnitOutcome Run(const std::function<bool(ZAVTables&)>& work, const wxString& text, const wxString& record,
                    const wxString& what);

    // The key the work notes a new record with (ZAVTables::NoteKeyRecord).
    const ActionKey& Key() const { return m_key; }
    UnitOutcome Outcome() const { return m_outcome; }
    bool IsHeld() const { return m_outcome == UnitOutcome::Unknown; }
    // The last try's answer was lost, and the server said the save was stored (by that try,
    // or by an earlier one, in which case nothing of the last try was written): a window that
    // let the user type meanwhile writes that again.
    bool FoundStored() const { return m_outcome == UnitOutcome::Stored && m_failure.answerLost; }
    // The new record the stored unit noted with its key; 0 when none.
    int StoredRecordId() const { return m_recordId; }
    // The words of the last try, as it was kept.
    const TryWords& Tried() const { return m_triedWords; }

    // The row as the window shows it, as the server held it: after the window read it, after a
    // save was stored (the form as saved), or after the window showed another station's change
    // (the row as read again). The user's changes are told from it.
    void Shows(const RowImage& shown) { m_shown = shown; }
    const RowImage& Shown() const { return m_shown; }
    // Saves the user's changes to the row `row` (`typed`, the form as it is now, holding the
    // columns Shows was given, in their order), keyed, with `also` run after them in the same
    // unit (none when empty). Only the fields the user changed since Shows are written, and
    // only where the row still holds what the window showed (WriteRowChanges): another
    // station's change to another field stays, and is told once stored. Where another station
    // changed a field the user changed too, or deleted the row, nothing is written
    // (NotStored) and the user is told, the fields named (Decision tells the window which
    // fields keep what was typed). Nothing changed and nothing `also`: nothing is run, Stored.
    // A repeat after a lost answer that finds the earlier try stored takes the form of that
    // try as shown, and saves what was typed since as a change of its own.
    UnitOutcome SaveChanges(const RowKey& row, const RowImage& typed, const std::function<bool(ZAVTables&)>& also,
                            const wxString& text, const wxString& record, const wxString& what);
    // The save of a new row of `table` from the form `typed`: `insert` writes it and gives its
    // number in *newId, noted with Key(). Once stored, *id is its number, and the
    // window shows the form as saved. A repeat after a lost answer that finds the new row
    // stored saves what was typed since as a change of it (SaveChanges).
    UnitOutcome SaveNew(const wxString& table, int* id, const RowImage& typed,
                        const std::function<bool(ZAVTables&, int* newId)>& insert, const wxString& text,
                        const wxString& what);
    // What the last SaveChanges found of the row.
    const RowDecision& Decision() const { return m_decision; }
    // The last SaveChanges wrote nothing because another station changed a field the user
    // changed too: the window reads the row again and shows it (RecordFields::Save does).
    bool MetOtherChange() const
    {
        return m_outcome == UnitOutcome::NotStored && m_decision.kind == RowDecision::Kind::Changed;
    }
    // The last SaveChanges met no row: another station deleted it.
    bool MetNoRow() const { return m_outcome == UnitOutcome::NotStored && m_decision.kind == RowDecision::Kind::Gone; }

private:
    std::function<TryWords()> m_tried;
    TryWords m_triedWords;
    ActionKey m_key;
    UnitOutcome m_outcome = UnitOutcome::NotStored;
    UnitFailure m_failure;
    int m_recordId = 0;
    // The row as the window shows it (Shows), and the form of the last try whose outcome is not
    // known: the row holds that once the try is found stored.
    RowImage m_shown;
    RowImage m_triedForm;
    // Whether that try ran its `also`: a repeat that finds it stored runs its own only if not.
    bool m_triedAlso = false;
    RowDecision m_decision;
    UnitOutcome RunTold(const std::function<bool(ZAVTables&)>& work, const std::function<wxString()>& text,
                        const wxString& record, const wxString& what);
};

// Rows of keys older than this many days are removed (OldActionKeysSweeper): a unit whose
// answer was lost is looked for long before.
constexpr int kDoneActionDays = 90;

// Warns of a failed unit of work: the caller's own `text` (none when empty: the work told
// why), then the FailureNote when there is one; when the commit was not confirmed, or the
// shop's database lacks what the work needs, the note alone, which says what became of it.
void WarnUnitFailure(const wxString& text, const UnitFailure& failure, const wxString& record, const wxString& what);
