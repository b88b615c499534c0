#include "tests/support/Stations.h"

#include "data/ConnectionSource.h"
#include "data/mysqlDb.h"
#include "tests/support/CapturingLog.h"
#include "tests/support/CommitRelay.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace zavtest
{
mysqlConnectInf TestParameters()
{
    const DbParams& db = StationDb();
    return mysqlConnectInf(wxString(db.host), wxString(db.database), wxString(db.user), wxString(db.password),
                           db.port);
}

void SetLockWait(unsigned seconds)
{
    mysqlConnectInf parameters = TestParameters();
    parameters.lockWait = seconds;
    ConnectionSource::SetParameters(parameters);
}

bool WaitForStatements(const std::string& pattern, int count)
{
    const std::string query = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE()"
                              " AND COMMAND IN ('Query', 'Execute') AND INFO LIKE '" + pattern + "'";
    for (int i = 0; i < 1000; ++i)
    {
        if (std::stoi(QueryValue(query)) >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

bool MakeDeadlockVictim(mysqlDb& victim)
{
    // Rows of their own, so that no fixture's rows are touched: the helper's connection
    // writes the many, the victim the first, then each asks for the other's.
    ExecSql("CREATE TABLE IF NOT EXISTS deadlock_rows (id INT PRIMARY KEY, n INT NOT NULL) ENGINE=InnoDB;"
            "INSERT IGNORE INTO deadlock_rows (id, n) SELECT seq, 0 FROM seq_1_to_50");
    std::unique_ptr<mysqlDb> other(ConnectionSource::Open());
    if (!other || !other->ExecSql("UPDATE deadlock_rows SET n = n + 1 WHERE id >= 2") ||
        !victim.ExecSql("UPDATE deadlock_rows SET n = n + 1 WHERE id = 1"))
        return false;
    bool otherDone = false;
    std::thread waiting([&] { otherDone = other->ExecSql("UPDATE deadlock_rows SET n = n + 2 WHERE id = 1"); });
    const bool waits = WaitForStatements("UPDATE deadlock_rows SET n = n + 2%", 1);
    const bool failed = !victim.ExecSql("UPDATE deadlock_rows SET n = n + 1 WHERE id = 2");
    waiting.join();
    other->RollbackTrans();
    return waits && failed && otherDone && victim.IsDeadlocked();
}

void ConnectThrough(const CommitRelay& relay)
{
    EXPECT_TRUE(relay.Started());
    mysqlConnectInf parameters = TestParameters();
    parameters.host = "127.0.0.1";
    parameters.port = relay.Port();
    ConnectionSource::SetParameters(parameters);
}

void KeepConnections(size_t count)
{
    std::vector<std::unique_ptr<ConnectionLease>> leases;
    for (size_t i = 0; i < count; ++i)
        leases.push_back(std::make_unique<ConnectionLease>(ConnectionSource::Lend()));
    leases.clear();
    ASSERT_EQ(ConnectionSource::KeptCount(), count);
}

long ConnectionNumber()
{
    return std::stol(QueryValue("SELECT CONNECTION_ID()"));
}

int NoAnswerMessages(unsigned port)
{
    const wxString name = wxString::Format("No answer from the database server 127.0.0.1:%u", port);
    int count = 0;
    for (const CapturingLog::Entry& entry : CapturingLog::Get().Entries())
        count += entry.text.Contains(name) ? 1 : 0;
    return count;
}
} // namespace zavtest
