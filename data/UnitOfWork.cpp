#include "data/UnitOfWork.h"

#include "data/ClusterSight.h"
#include "data/ConnectionSource.h"
#include "data/LogHold.h"
#include "data/ShopSchema.h"
#include "data/UnitOfWorkDoor.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"

#include <mysqld_error.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <thread>

namespace
{
enum class Outcome
{
    Done,
    Failed,
    Deadlock,
    // A keyed unit found its key stored by an earlier try: nothing was written again.
    StoredBefore,
    // The server closed the connection during the COMMIT: it may have stored the work.
    CutOff,
    // A lock wait ended in vain while the database cluster was changing its members; the
    // cluster is whole again, and the work may run again.
    ClusterChanged
};

// What a server says of the Galera cluster it is a node of.
struct ClusterState
{
    bool node = false;  // the server is a node of a cluster
    bool whole = false; // in the cluster's primary part, synced and taking writes
    long confId = 0;    // counts the cluster's changes of members
    bool commitsHeld = false; // a commit this connection can see waits for the cluster
    bool cutOff = false;      // the node is out of the cluster's primary part
};

// No lock: what the server says of its cluster, in one statement that any login may send. On a
// node in the cluster's primary part, a second reads which connections wait for the cluster,
// through the view made for the stations; a login not given it sees none.
bool ReadCluster(mysqlDb* db, ClusterState* state)
{
    if (!db->ExecSql("SELECT @@wsrep_on,"
                     " (SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS"
                     "  WHERE VARIABLE_NAME = 'WSREP_CLUSTER_STATUS'),"
                     " (SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS"
                     "  WHERE VARIABLE_NAME = 'WSREP_LOCAL_STATE_COMMENT'),"
                     " (SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME = 'WSREP_READY'),"
                     " (SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS"
                     "  WHERE VARIABLE_NAME = 'WSREP_CLUSTER_CONF_ID')",
                     ER_UNKNOWN_SYSTEM_VARIABLE) ||
        !db->GetNext())
        return false;
    char status[64] = {}, local[64] = {}, ready[16] = {};
    int on = 0;
    int64_t confId = 0;
    const bool read = db->GetData(1, MYSQL_TYPE_LONG, &on, 0, nullptr) &&
                      db->GetData(2, MYSQL_TYPE_VAR_STRING, status, sizeof status, nullptr) &&
                      db->GetData(3, MYSQL_TYPE_VAR_STRING, local, sizeof local, nullptr) &&
                      db->GetData(4, MYSQL_TYPE_VAR_STRING, ready, sizeof ready, nullptr) &&
                      db->GetData(5, MYSQL_TYPE_LONGLONG, &confId, 0, nullptr);
    db->FreeResult();
    if (!read)
        return false;
    state->node = on != 0;
    state->whole = strcmp(status, "Primary") == 0 && strcmp(local, "Synced") == 0 && strcmp(ready, "ON") == 0;
    state->confId = static_cast<long>(confId);
    state->commitsHeld = false;
    state->cutOff = on != 0 && strcmp(status, "Primary") != 0;
    if (!state->node || state->cutOff)
        return true;
    // Quietly: a view this login is not given, or a node cut off since the statement above,
    // is an answer about the cluster, not a failure to tell.
    LogHold quiet;
    int waiting = 0;
    const bool seen = db->ExecSql(wxString::Format("SELECT COUNT(*) FROM %s WHERE ID <> CONNECTION_ID()"
                                                   " AND STATE = 'Waiting for certification'",
                                                   kConnectionStatesView)) &&
                      db->GetNext() && db->GetData(1, MYSQL_TYPE_LONG, &waiting, 0, nullptr);
    const unsigned error = seen ? 0 : db->LastErrno();
    db->FreeResult();
    quiet.Drop();
    if (error == ER_UNKNOWN_COM_ERROR) // the server's answer while it is out of the primary part
    {
        state->whole = false;
        state->cutOff = true;
        return true;
    }
    state->commitsHeld = waiting > 0;
    return seen || ConnectionStatesRefused(error);
}

// Whether the cluster's group holds every commit now: a read that waits until this node has
// seen all that the cluster ordered before it goes round the whole group, which stalls
// while a member stops answering and until the others have put it out. A change of members
// seen across it shows the stall. It needs no privilege: it serves a login that was not given
// the view of the server's connections.
bool GroupStalled(mysqlDb* db, const ClusterState& before, ClusterState* after)
{
    bool waited = false;
    {
        // The read's failure is the answer (a node cut off meanwhile refuses it).
        LogHold quiet;
        waited = db->ExecSql("SET SESSION wsrep_sync_wait = 1") && db->ExecSql("SELECT 1");
        db->FreeResult();
        db->ExecSql("SET SESSION wsrep_sync_wait = 0");
        db->RollbackQuietly();
        quiet.Drop();
    }
    if (!ReadCluster(db, after))
        return true;
    return !waited || after->confId != before.confId;
}

// After a lock wait that ended in vain, with the unit rolled back so that it holds nothing:
// whether what held the lock was the database cluster changing its members rather than
// another station, waiting (without a lock) for the cluster to be whole again. *whole tells
// whether it became whole within kClusterWaitSeconds; *cutOff that the node said meanwhile
// that it is out of the cluster's primary part, which ends the wait at once.
bool HeldByCluster(mysqlDb* db, bool* whole, bool* cutOff)
{
    *whole = false;
    *cutOff = false;
    ClusterState state;
    if (!ReadCluster(db, &state) || !state.node)
        return false;
    // Out of the primary part, the node takes no commit until it is back: waiting here would
    // only hold the user, so the caller tells so at once.
    *cutOff = state.cutOff;
    if (state.cutOff)
        return true;
    if (state.whole && !state.commitsHeld)
    {
        ClusterState after;
        const bool stalled = GroupStalled(db, state, &after);
        if (!stalled)
            return false; // nothing of the cluster's: another station holds the lock
        state = after;
        *cutOff = state.cutOff;
        if (state.cutOff)
            return true;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kClusterWaitSeconds);
    while (!(state.whole && !state.commitsHeld) && !state.cutOff && std::chrono::steady_clock::now() < until)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (!ReadCluster(db, &state))
            return true;
    }
    *cutOff = state.cutOff;
    *whole = state.whole && !state.commitsHeld;
    return true;
}

bool KeepBeforeCommit(const ActionKey& key, const TryWords& tried);

// *claimed tells whether the run claimed `key` as a new one: nothing stored it before, so a
// run that then rolled back leaves it known not stored. A keyed run keeps its try with `tried`
// before its COMMIT leaves (*kept tells whether it is on disk).
Outcome RunOnce(const std::function<bool(ZAVTables&)>& work, bool commit, const ActionKey* key,
                const TryWords* tried, UnitFailure* failure, bool* claimed, bool* kept)
{
    *claimed = false;
    ZAVTables tables;
    mysqlDb* db = tables.GetDb();
    bool worked = true;
    if (key != nullptr && db != nullptr)
    {
        bool storedBefore = false;
        worked = tables.ClaimKey(*key, &storedBefore, &failure->storedRecordId, &failure->recordUnread);
        if (worked && storedBefore)
        {
            tables.RollbackTrans();
            return Outcome::StoredBefore;
        }
        *claimed = worked;
        // A database made before its keys were kept (or before they noted their record): the
        // work is not tried, and the user is told so plainly.
        failure->schemaLacking = !worked && LacksSchema(db->LastErrno());
    }
    worked = worked && work(tables);
    if (worked && !commit)
    {
        tables.RollbackTrans();
        return Outcome::Done;
    }
    // From the moment the COMMIT leaves, its outcome is not known until the server answers:
    // a program ended before then (a kill, a power cut) leaves the try on disk for the next
    // start to look for.
    if (worked && db != nullptr && key != nullptr && tried != nullptr && KeepBeforeCommit(*key, *tried))
        *kept = true;
    bool cutOff = false;
    if (worked && db != nullptr && UnitOfWorkDoor::Commit(*db, key != nullptr ? &cutOff : nullptr))
        return Outcome::Done;
    if (db != nullptr)
    {
        failure->error = db->LastErrno();
        failure->message = db->LastError();
        failure->commitUnconfirmed = worked && db->IsLost();
    }
    if (cutOff)
        return Outcome::CutOff; // the connection is gone, and its transaction with it
    const bool deadlock = db != nullptr && db->IsDeadlocked();
    tables.RollbackTrans();
    if (deadlock)
        return Outcome::Deadlock;
    bool whole = false, outOfCluster = false;
    const bool cluster = db != nullptr && !failure->commitUnconfirmed && failure->error == ER_LOCK_WAIT_TIMEOUT &&
                         HeldByCluster(db, &whole, &outOfCluster);
    if (db != nullptr && failure->error == ER_LOCK_WAIT_TIMEOUT)
        db->RollbackQuietly();
    if (cluster && whole)
        return Outcome::ClusterChanged;
    failure->clusterChanging = cluster && !outOfCluster;
    failure->clusterCutOff = outOfCluster || (db != nullptr && db->CutOffFromCluster());
    return Outcome::Failed;
}

// Stations that deadlocked together and start again at once meet again: each waits a short
// while of its own first.
void PauseBeforeRerun()
{
    thread_local std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution<int> milliseconds(10, 80);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
}

Outcome Run(const std::function<bool(ZAVTables&)>& work, bool commit, const ActionKey* key, UnitFailure* failure,
            const TryWords* tried = nullptr, bool* claimed = nullptr, bool* kept = nullptr)
{
    bool keptNow = false;
    bool clusterTold = false;
    for (int rerun = 0;; ++rerun)
    {
        UnitFailure why;
        why.keyed = key != nullptr;
        Outcome outcome;
        const bool again = rerun < kDeadlockReruns;
        {
            LogHold held;
            bool claimedNow = false;
            outcome = RunOnce(work, commit, key, tried, &why, &claimedNow, &keptNow);
            if (claimed != nullptr)
                *claimed = claimedNow;
            if (kept != nullptr)
                *kept = keptNow;
            // The server's own words of the keys' missing table are the note's to say plainly.
            if (((outcome == Outcome::Deadlock || outcome == Outcome::ClusterChanged) && again) || why.schemaLacking)
                held.Drop();
            else
                held.PassOn();
        }
        if (outcome == Outcome::ClusterChanged)
        {
            if (!clusterTold)
                wxLogMessage("The database cluster was changing its members (a node left or stopped answering), "
                             "which held the work under way, not another station: it was run again once the "
                             "cluster was whole.");
            clusterTold = true;
            if (!again)
            {
                outcome = Outcome::Failed;
                why.clusterChanging = true;
            }
        }
        if (failure != nullptr)
            *failure = why;
        // The statement that waited in vain said nothing of itself (the record is named
        // instead): a caller that takes no failure to name it still has the user told.
        else if ((outcome == Outcome::Failed || (outcome == Outcome::Deadlock && !again)) &&
                 (why.error == ER_LOCK_WAIT_TIMEOUT || why.error == ER_LOCK_DEADLOCK))
            wxLogWarning("%s", BusyText(wxString(), why.message));
        // The server has already rolled the whole transaction back; a lock wait time-out is
        // not retried, as the station holding the lock is still holding it (unless it was
        // the cluster's, which is whole again now).
        if ((outcome != Outcome::Deadlock && outcome != Outcome::ClusterChanged) || !again)
            return outcome;
        if (outcome == Outcome::Deadlock)
            PauseBeforeRerun();
    }
}

wxString KeyLiteral(const ActionKey& key)
{
    // The key is made of hexadecimal digits only (FromText refuses anything else).
    return wxString::Format("'%s'", wxString::FromAscii(key.Text().c_str()));
}

const char kHexDigits[] = "0123456789abcdef";

std::atomic<KeepTry> g_keepTry{nullptr};
std::atomic<SettleTry> g_settleTry{nullptr};
std::atomic<OpenTry> g_openTry{nullptr};
std::atomic<CloseTry> g_closeTry{nullptr};

// Quietly: a try that could not be kept is told only if its outcome is then left unknown,
// which is when the user needs to know that it will not be looked for.
bool KeepBeforeCommit(const ActionKey& key, const TryWords& tried)
{
    const KeepTry keep = g_keepTry;
    return keep != nullptr && keep(key, tried, false);
}

// `kept`: the try is on disk already, kept before its COMMIT with these words.
void KeepKnown(const ActionKey& key, UnitOutcome outcome, const TryWords& tried, bool kept = false)
{
    if (outcome == UnitOutcome::Unknown)
    {
        const KeepTry keep = g_keepTry;
        if (keep != nullptr && !kept)
            keep(key, tried, true);
    }
    else if (const SettleTry settle = g_settleTry)
        settle(key);
}
} // namespace

void SetTryKeeper(KeepTry keep, SettleTry settle, OpenTry open, CloseTry close)
{
    g_keepTry = keep;
    g_settleTry = settle;
    g_openTry = open;
    g_closeTry = close;
}

// Asked on a connection of its own: the one a lost commit was sent on is gone. A locking read
// waits for a commit of the key still under way on the server (or for its rollback, when the
// server dropped the connection before the COMMIT).
UnitOutcome LookUpKey(const ActionKey& key, int* recordId)
{
    std::unique_ptr<mysqlDb> db(ConnectionSource::Open());
    if (!db)
        return UnitOutcome::Unknown;
    if (!db->ExecSql("SELECT recordId FROM doneactions WHERE actionKey = " + KeyLiteral(key) +
                     " LOCK IN SHARE MODE"))
        return UnitOutcome::Unknown;
    UnitOutcome outcome = db->GetNext() ? UnitOutcome::Stored : UnitOutcome::NotStored;
    my_bool isNull = 0;
    // Stored, but what it made not read: not known, for a window that goes on with the record.
    if (outcome == UnitOutcome::Stored && recordId != nullptr &&
        !db->GetData(1, MYSQL_TYPE_LONG, recordId, 0, &isNull))
        outcome = UnitOutcome::Unknown;
    if (recordId != nullptr && (outcome != UnitOutcome::Stored || isNull))
        *recordId = 0;
    db->FreeResult();
    db->RollbackQuietly();
    return outcome;
}

UnitOutcome LookUpTry(const ActionKey& key, int* recordId)
{
    const UnitOutcome outcome = LookUpKey(key, recordId);
    // Unknown, the try stays kept as it was.
    if (outcome != UnitOutcome::Unknown)
        KeepKnown(key, outcome, TryWords());
    return outcome;
}

ActionKey::ActionKey()
{
    Renew();
}

ActionKey ActionKey::FromText(const std::string& text)
{
    const bool valid = text.size() == 32 && text.find_first_not_of(kHexDigits) == std::string::npos;
    return ActionKey(valid ? text : std::string());
}

void ActionKey::Renew()
{
    // 128 random bits: two stations, or two starts of one, never make the same key.
    thread_local std::random_device device;
    m_text.clear();
    for (int word = 0; word < 4; ++word)
    {
        const unsigned bits = device();
        for (int shift = 28; shift >= 0; shift -= 4)
            m_text += kHexDigits[(bits >> shift) & 0xF];
    }
}

bool ZAVTables::ClaimKey(const ActionKey& key, bool* storedBefore, int* recordId, bool* recordUnread)
{
    *storedBefore = false;
    if (recordUnread != nullptr)
        *recordUnread = false;
    if (recordId != nullptr)
        *recordId = 0;
    mysqlDb* db = GetDb();
    if (db == nullptr)
        return false;
    if (!key.IsValid())
    {
        wxLogError("The unit of work has no valid key");
        return false;
    }
    // First in the unit: a try of the same key under way at another connection holds the row
    // until it ends, so the two can never both store. The record column is named so that a
    // table made before it refuses every unit, as a missing table does: a unit stored there
    // could not be looked for after a lost answer.
    if (db->ExecSql("INSERT INTO doneactions (actionKey, recordId) VALUES (" + KeyLiteral(key) + ", 0)",
                    ER_DUP_ENTRY))
        return true;
    if (db->LastErrno() != ER_DUP_ENTRY)
        return false;
    db->ClearError();
    *storedBefore = true;
    if (recordId == nullptr)
        return true;
    // The record an earlier try made is what the window goes on with: not read, the unit fails
    // as not known, and a later try asks again, never taking the key for one with no record.
    my_bool isNull = 0;
    const bool read = db->ExecSql("SELECT recordId FROM doneactions WHERE actionKey = " + KeyLiteral(key)) &&
                      db->GetNext() && db->GetData(1, MYSQL_TYPE_LONG, recordId, 0, &isNull);
    db->FreeResult();
    if (!read)
    {
        *recordId = 0;
        *storedBefore = false;
        if (recordUnread != nullptr)
            *recordUnread = true;
        return false;
    }
    if (isNull)
        *recordId = 0;
    return true;
}

bool ZAVTables::NoteKeyRecord(const ActionKey& key, int recordId)
{
    mysqlDb* db = GetDb();
    return db != nullptr &&
           db->ExecSql(wxString::Format("UPDATE doneactions SET recordId = %d WHERE actionKey = ", recordId) +
                       KeyLiteral(key));
}

UnitOutcome ZAVTables::CommitKeyed(const ActionKey& key, UnitFailure* failure)
{
    UnitFailure why;
    why.keyed = true;
    mysqlDb* db = GetDb();
    bool cutOff = false;
    if (db != nullptr && db->CommitTrans(&cutOff))
    {
        if (failure != nullptr)
            *failure = why;
        return UnitOutcome::Stored;
    }
    UnitOutcome outcome = UnitOutcome::NotStored;
    if (db != nullptr)
    {
        why.error = db->LastErrno();
        why.message = db->LastError();
        why.commitUnconfirmed = db->IsLost();
    }
    if (cutOff)
    {
        outcome = LookUpKey(key, &why.storedRecordId);
        why.answerLost = outcome != UnitOutcome::Unknown;
        why.commitUnconfirmed = outcome == UnitOutcome::Unknown;
    }
    else if (why.commitUnconfirmed)
        outcome = UnitOutcome::Unknown;
    else
        RollbackTrans();
    if (failure != nullptr)
        *failure = why;
    return outcome;
}

bool RunUnitOfWork(const std::function<bool(ZAVTables&)>& work, UnitFailure* failure)
{
    return Run(work, true, nullptr, failure) == Outcome::Done;
}

bool TryUnitOfWork(const std::function<bool(ZAVTables&)>& work, UnitFailure* failure)
{
    return Run(work, false, nullptr, failure) == Outcome::Done;
}

UnitOutcome RunKeyedUnitOfWork(const ActionKey& key, const TryWords& tried,
                               const std::function<bool(ZAVTables&)>& work, UnitFailure* failure)
{
    UnitFailure why;
    UnitOutcome outcome = UnitOutcome::NotStored;
    bool claimed = false, kept = false;
    // On disk before the first statement takes a lock: the one synced write of the try is
    // never waited for by a station that waits on this unit's rows.
    const OpenTry open = g_openTry;
    const CloseTry close = g_closeTry;
    const bool opened = open != nullptr && close != nullptr && open(key, tried);
    switch (Run(work, true, &key, &why, opened ? nullptr : &tried, &claimed, &kept))
    {
    case Outcome::Done:
        outcome = UnitOutcome::Stored;
        break;
    case Outcome::StoredBefore:
        outcome = UnitOutcome::Stored;
        why.answerLost = true;
        break;
    case Outcome::CutOff:
        outcome = LookUpKey(key, &why.storedRecordId);
        why.answerLost = outcome != UnitOutcome::Unknown;
        why.commitUnconfirmed = outcome == UnitOutcome::Unknown;
        break;
    case Outcome::Failed:
    case Outcome::Deadlock:
    case Outcome::ClusterChanged:
        // A server that let the COMMIT go unanswered is silent: asking it would only wait again.
        // One that said an earlier try stored the work but not what it made leaves it held.
        outcome = why.commitUnconfirmed || why.recordUnread ? UnitOutcome::Unknown : UnitOutcome::NotStored;
        break;
    }
    // A run that never reached the key (no connection, or the claim itself failed) says
    // nothing of an earlier try: what was kept of it stays. One that kept its try before its
    // COMMIT had claimed the key.
    if (outcome != UnitOutcome::NotStored || claimed || kept || why.answerLost)
        KeepKnown(key, outcome, tried, kept);
    if (opened)
        close(key);
    if (failure != nullptr)
        *failure = why;
    return outcome;
}

UnitOutcome KeyedSave::Run(const std::function<bool(ZAVTables&)>& work, const wxString& text, const wxString& record,
                           const wxString& what)
{
    return RunTold(work, [&text] { return text; }, record, what);
}

UnitOutcome KeyedSave::RunTold(const std::function<bool(ZAVTables&)>& work, const std::function<wxString()>& text,
                               const wxString& record, const wxString& what)
{
    if (IsHeld() && !ServerCanTell(m_key, what))
        return m_outcome;
    m_failure = UnitFailure();
    m_triedWords = m_tried ? m_tried() : TryWords();
    m_outcome = RunKeyedUnitOfWork(m_key, m_triedWords, work, &m_failure);
    // Decided once the work has run: a work that met what it tells of itself has the caller's
    // words left out.
    TellUnitOutcome(m_outcome, text(), m_failure, record, what, true);
    if (m_outcome == UnitOutcome::Stored)
    {
        m_recordId = m_failure.storedRecordId;
        m_key.Renew();
    }
    return m_outcome;
}

wxString BusyText(const wxString& record, const wxString& serverText)
{
    return wxString::Format("%s is in use at another station:\n%s", record.empty() ? wxString("A record") : record,
                            serverText);
}

wxString FailureNote(const UnitFailure& failure, const wxString& record, const wxString& what)
{
    if (failure.recordUnread)
        return wxString::Format("The database server says the %s was stored by an earlier try, but what it made could "
                                "not be read: it is read before anything is stored again, so it is never stored twice.",
                                what);
    if (failure.commitUnconfirmed && failure.keyed)
        return wxString::Format("The database server did not confirm the %s: it may have been stored.\n"
                                "It is looked for before it can be stored again, so it is never stored twice.",
                                what);
    if (failure.commitUnconfirmed)
        return wxString::Format("The database server did not confirm the %s: it may have been stored", what);
    if (failure.answerLost)
        return wxString::Format("The server's answer was lost on the way, and the server says the %s was not "
                                "stored: it can be tried again.",
                                what);
    if (failure.schemaLacking)
        return wxString::Format("The %s was not stored: the shop's database lacks what this version of the program "
                                "keeps there, and its administrator must bring it up to date first.",
                                what);
    if (failure.clusterCutOff)
        return wxString::Format("The database server is cut off from the rest of its cluster and takes no work for "
                                "now, not held by another station: the %s was not stored. It can be tried again once "
                                "the server is back in its cluster.",
                                what);
    if (failure.clusterChanging)
        return wxString::Format("The database cluster is changing its members (a node left or stopped answering), "
                                "not another station: the %s was not stored. It can be tried again once the cluster "
                                "is whole.",
                                what);
    if (failure.error == ER_LOCK_WAIT_TIMEOUT || failure.error == ER_LOCK_DEADLOCK)
        return BusyText(record, failure.message);
    return wxString();
}

void WarnUnitFailure(const wxString& text, const UnitFailure& failure, const wxString& record, const wxString& what)
{
    const wxString note = FailureNote(failure, record, what);
    if (!failure.commitUnconfirmed && !failure.recordUnread && !failure.schemaLacking && !text.empty())
        wxLogWarning(text);
    if (!note.empty())
        wxLogWarning(note);
}

wxString HoldNote()
{
    return "Until the server tells whether it was stored, this window keeps what was tried, and it cannot be changed.";
}

bool ServerCanTell(const ActionKey& key, const wxString& what)
{
    if (LookUpKey(key) != UnitOutcome::Unknown)
        return true;
    UnitFailure failure;
    failure.keyed = true;
    failure.commitUnconfirmed = true;
    TellUnitOutcome(UnitOutcome::Unknown, wxString(), failure, wxString(), what, true);
    return false;
}

void TellUnitOutcome(UnitOutcome outcome, const wxString& text, const UnitFailure& failure, const wxString& record,
                     const wxString& what, bool windowHolds)
{
    if (outcome == UnitOutcome::Stored)
    {
        if (failure.answerLost)
            wxLogMessage("The %s was stored; the server's answer was lost on the way", what);
        return;
    }
    WarnUnitFailure(text, failure, record, what);
    if (outcome == UnitOutcome::Unknown && windowHolds)
        wxLogWarning(HoldNote());
}
