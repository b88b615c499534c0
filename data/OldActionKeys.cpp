#include "data/OldActionKeys.h"

#include "data/ConnectionSource.h"
#include "data/ConnectionsLent.h"
#include "data/LogHold.h"
#include "data/UnitOfWork.h"
#include "data/UnitOfWorkDoor.h"
#include "data/mysqlDb.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
wxString Older()
{
    return wxString::Format("doneAt < NOW() - INTERVAL %d DAY", kDoneActionDays);
}

// Once the program is ending, how long a batch under way is waited for.
constexpr std::chrono::seconds kEndWait{2};

// How often a batch waiting for the user's work looks again, and how long it waits at most.
constexpr std::chrono::milliseconds kOldKeysPause{10};
constexpr std::chrono::milliseconds kOldKeysHold{1000};
} // namespace

int ForgetOldActionKeys(mysqlDb& db, int batch, const std::atomic<bool>* stop, const std::function<bool()>& yield,
                        bool* yielded)
{
    if (yielded != nullptr)
        *yielded = false;
    // A plain read takes no lock: what another station removes meanwhile is simply not found.
    if (!db.ExecSql(wxString::Format("SELECT actionKey FROM doneactions WHERE %s ORDER BY doneAt LIMIT %d", Older(),
                                     batch)))
    {
        db.RollbackQuietly();
        return -1;
    }
    std::vector<wxString> keys;
    char key[40];
    while (db.GetNext())
        if (db.GetData(1, MYSQL_TYPE_VAR_STRING, key, sizeof key, nullptr))
            keys.push_back(wxString::FromAscii(key));
    // Each by its own key, whatever the server would make of a list of them: a plan that
    // scanned the table would lock every key it read, and wait for those being stored.
    my_ulonglong removed = 0;
    size_t tried = 0;
    for (const wxString& found : keys)
    {
        // While the user's work goes on, the batch waits rather than commit then: its commit's
        // write of the server's log would be one that a sale's commit waits for. It waits as
        // long as it holds only the keys it removed, which no other work asks for, and not
        // longer than kOldKeysHold (the user's work may be a window left open, and an open
        // transaction keeps the server from clearing what others removed); a key found gone
        // may have left it holding the gap where new keys go, so it commits and ends then.
        bool ends = false;
        for (auto waited = std::chrono::milliseconds(0); yield && yield(); waited += kOldKeysPause)
        {
            if (removed < tried || waited >= kOldKeysHold)
            {
                ends = true;
                break;
            }
            if (stop != nullptr && *stop)
                break;
            std::this_thread::sleep_for(kOldKeysPause);
        }
        if (ends)
        {
            if (yielded != nullptr)
                *yielded = true;
            break;
        }
        ++tried;
        // The keys are hexadecimal digits: nothing in them needs escaping.
        if ((stop != nullptr && *stop) || !db.ExecSql("DELETE FROM doneactions WHERE actionKey = '" + found + "'"))
        {
            db.RollbackQuietly();
            return -1;
        }
        removed += mysql_affected_rows(db.GetHandle());
    }
    if (removed == 0)
    {
        db.RollbackQuietly();
        return 0;
    }
    if (!UnitOfWorkDoor::Commit(db))
    {
        db.RollbackQuietly();
        return -1;
    }
    return static_cast<int>(removed);
}

struct OldActionKeysSweeper::Shared
{
    std::mutex mutex;
    std::condition_variable changed;
    // Read by a batch under way between two keys, so that the program's end never waits for it.
    std::atomic<bool> stop{false};
    bool done = false;
};

OldActionKeysSweeper::OldActionKeysSweeper() : OldActionKeysSweeper(Pace())
{
}

OldActionKeysSweeper::OldActionKeysSweeper(const Pace& pace) : m_shared(std::make_shared<Shared>())
{
    m_thread = std::thread(&OldActionKeysSweeper::Sweep, m_shared, pace);
}

OldActionKeysSweeper::~OldActionKeysSweeper()
{
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    m_shared->stop = true;
    m_shared->changed.notify_all();
    const bool ended = m_shared->changed.wait_for(lock, kEndWait, [this] { return m_shared->done; });
    lock.unlock();
    if (ended)
        m_thread.join();
    else
        m_thread.detach(); // it keeps what it uses, and ends with its batch or the process
}

void OldActionKeysSweeper::Sweep(std::shared_ptr<Shared> shared, Pace pace)
{
    std::unique_ptr<mysqlDb> db;
    std::chrono::milliseconds wait = pace.first;
    std::unique_lock<std::mutex> lock(shared->mutex);
    while (!shared->changed.wait_for(lock, wait, [&shared] { return shared->stop.load(); }))
    {
        // The user's work first: the batch waits for it to leave the server alone.
        const auto userAtWork = [] { return ConnectionsLent(kOldKeysQuiet); };
        if (userAtWork())
        {
            wait = kOldKeysQuiet;
            continue;
        }
        lock.unlock();
        int removed = -1;
        bool yielded = false;
        {
            LogHold quiet;
            if (!db)
            {
                db.reset(ConnectionSource::Open());
                // Its batches never wait long for a row another connection holds: they hold
                // their own rows meanwhile.
                if (db && !db->ExecSql("SET SESSION innodb_lock_wait_timeout = 1"))
                    db.reset();
            }
            if (db)
            {
                removed = ForgetOldActionKeys(*db, pace.batch, &shared->stop, userAtWork, &yielded);
                if (removed < 0 && db->IsLost())
                    db.reset();
            }
            quiet.Drop();
        }
        // A batch that yielded goes on as soon as the user's work is over.
        wait = removed < 0 ? pace.failed
                           : (yielded ? std::chrono::milliseconds(0) : (removed >= pace.batch ? pace.full : pace.rest));
        lock.lock();
    }
    lock.unlock();
    db.reset();
    lock.lock();
    shared->done = true;
    shared->changed.notify_all();
}
