#include "data/UnitOfWork.h"

#include "data/ConnectionSource.h"
#include "data/LogHold.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"

#include <mysqld_error.h>

#include <chrono>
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
    CutOff
};

Outcome RunOnce(const std::function<bool(ZAVTables&)>& work, bool commit, const ActionKey* key,
                UnitFailure* failure)
{
    ZAVTables tables;
    mysqlDb* db = tables.GetDb();
    bool worked = true;
    if (key != nullptr && db != nullptr)
    {
        bool storedBefore = false;
        worked = tables.ClaimKey(*key, &storedBefore, &failure->storedRecordId);
        if (worked && storedBefore)
        {
            tables.RollbackTrans();
            return Outcome::StoredBefore;
        }
    }
    worked = worked && work(tables);
    if (worked && !commit)
    {
        tables.RollbackTrans();
        return Outcome::Done;
    }
    bool cutOff = false;
    if (worked && db != nullptr && db->CommitTrans(key != nullptr ? &cutOff : nullptr))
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
    return deadlock ? Outcome::Deadlock : Outcome::Failed;
}

// Stations that deadlocked together and start again at once meet again: each waits a short
// while of its own first.
void PauseBeforeRerun()
{
    thread_local std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution<int> milliseconds(10, 80);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
}

Outcome Run(const std::function<bool(ZAVTables&)>& work, bool commit, const ActionKey* key, UnitFailure* failure)
{
    for (int rerun = 0;; ++rerun)
    {
        UnitFailure why;
        why.keyed = key != nullptr;
        Outcome outcome;
        {
            LogHold held;
            outcome = RunOnce(work, commit, key, &why);
            if (outcome == Outcome::Deadlock && rerun < kDeadlockReruns)
                held.Drop();
            else
                held.PassOn();
        }
        if (failure != nullptr)
            *failure = why;
        // The server has already rolled the whole transaction back; a lock wait time-out is
        // not retried, as the station holding the lock is still holding it.
        if (outcome != Outcome::Deadlock || rerun == kDeadlockReruns)
            return outcome;
        PauseBeforeRerun();
    }
}

wxString KeyLiteral(const ActionKey& key)
{
    // The key is made of hexadecimal digits only (FromText refuses anything else).
    return wxString::Format("'%s'", wxString::FromAscii(key.Text().c_str()));
}

const char kHexDigits[] = "0123456789abcdef";
} // namespace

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
    const UnitOutcome outcome = db->GetNext() ? UnitOutcome::Stored : UnitOutcome::NotStored;
    if (outcome == UnitOutcome::Stored && recordId != nullptr &&
        !db->GetData(1, MYSQL_TYPE_LONG, recordId, 0, nullptr))
        *recordId = 0;
    db->RollbackQuietly();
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

bool ZAVTables::ClaimKey(const ActionKey& key, bool* storedBefore, int* recordId)
{
    *storedBefore = false;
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
    // until it ends, so the two can never both store.
    if (db->ExecSql("INSERT INTO doneactions (actionKey) VALUES (" + KeyLiteral(key) + ")", ER_DUP_ENTRY))
        return true;
    if (db->LastErrno() != ER_DUP_ENTRY)
        return false;
    db->ClearError();
    *storedBefore = true;
    if (recordId != nullptr && db->ExecSql("SELECT recordId FROM doneactions WHERE actionKey = " + KeyLiteral(key)) &&
        db->GetNext())
        db->GetData(1, MYSQL_TYPE_LONG, recordId, 0, nullptr);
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

UnitOutcome RunKeyedUnitOfWork(const ActionKey& key, const std::function<bool(ZAVTables&)>& work,
                               UnitFailure* failure)
{
    UnitFailure why;
    UnitOutcome outcome = UnitOutcome::NotStored;
    switch (Run(work, true, &key, &why))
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
        // A server that let the COMMIT go unanswered is silent: asking it would only wait again.
        outcome = why.commitUnconfirmed ? UnitOutcome::Unknown : UnitOutcome::NotStored;
        break;
    }
    if (failure != nullptr)
        *failure = why;
    return outcome;
}

UnitOutcome KeyedSave::Run(const std::function<bool(ZAVTables&)>& work, const wxString& text,
                           const wxString& record, const wxString& what)
{
    if (IsHeld() && !ServerCanTell(m_key, what))
        return m_outcome;
    m_failure = UnitFailure();
    m_outcome = RunKeyedUnitOfWork(m_key, work, &m_failure);
    TellUnitOutcome(m_outcome, text, m_failure, record, what, true);
    if (m_outcome == UnitOutcome::Stored)
    {
        m_recordId = m_failure.storedRecordId;
        m_key.Renew();
    }
    return m_outcome;
}

bool ForgetOldActions()
{
    return RunUnitOfWork([](ZAVTables& tables) {
        return tables.GetDb() != nullptr &&
               tables.GetDb()->ExecSql(wxString::Format(
                   "DELETE FROM doneactions WHERE doneAt < NOW() - INTERVAL %d DAY", kDoneActionDays));
    });
}

wxString BusyText(const wxString& record, const wxString& serverText)
{
    return wxString::Format("%s is in use at another station:\n%s", record.empty() ? wxString("A record") : record,
                            serverText);
}

wxString FailureNote(const UnitFailure& failure, const wxString& record, const wxString& what)
{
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
    if (failure.error == ER_LOCK_WAIT_TIMEOUT || failure.error == ER_LOCK_DEADLOCK)
        return BusyText(record, failure.message);
    return wxString();
}

void WarnUnitFailure(const wxString& text, const UnitFailure& failure, const wxString& record, const wxString& what)
{
    const wxString note = FailureNote(failure, record, what);
    if (!failure.commitUnconfirmed && !text.empty())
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
