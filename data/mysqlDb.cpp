#include "data/mysqlDb.h"

#include "data/ConnectionSource.h"
#include "data/DbValue.h"
#include "data/mysqlConnectInf.h"
#include "data/wxSQL.h"

#include <errmsg.h>
#include <mysqld_error.h>
#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// The session mode is fixed so that the program's statements mean the same on every server:
// no ONLY_FULL_GROUP_BY (the searches group by the record's key) and no NO_BACKSLASH_ESCAPES
// (text literals are escaped with backslashes).
const char* const kSessionMode = "SET SESSION sql_mode = 'STRICT_TRANS_TABLES,NO_ENGINE_SUBSTITUTION'";

// Autocommit is off: everything sent belongs to the open transaction until a commit or a
// rollback. A lock held by another station is waited for `lockWait` seconds at most.
std::string SessionStatement(unsigned lockWait)
{
    return std::string(kSessionMode) + ", autocommit = 0, innodb_lock_wait_timeout = " + std::to_string(lockWait);
}

wxString ErrorText(MYSQL* mysql)
{
    return FromDbText(std::string(mysql_error(mysql)));
}

// Whether the client call that just failed (errno cleared before it) gave up waiting for the
// server rather than being refused or cut off: a failure of the client's own (not an answer
// of the server's) whose last wait timed out. The client's sockets do not block, so a wait
// that was answered may still leave EAGAIN behind.
bool WaitedInVain(MYSQL* mysql)
{
    return mysql_errno(mysql) >= CR_MIN_ERROR && errno == ETIMEDOUT;
}

bool& ServerLostFlag()
{
    thread_local bool lost = false;
    return lost;
}

bool& BusyFlag()
{
    thread_local bool busy = false;
    return busy;
}

// The texts of a cluster's replication layer name its inner workings, which tell the staff
// nothing: what they mean for the work is said instead. *cutOff tells that the node is out of
// its cluster's primary part.
wxString PlainServerText(unsigned number, const wxString& text, bool* cutOff)
{
    *cutOff = false;
    if (text.Contains("WSREP has not yet prepared node") || text.Contains("streaming replication"))
    {
        *cutOff = true;
        return "The database server is cut off from the rest of its cluster and takes no work for now";
    }
    if (number == ER_LOCK_DEADLOCK && text.Contains("WSREP"))
        return "Another station changed the same records at the same moment through another server of the "
               "database cluster";
    if (text.Contains("WSREP") || text.Contains("wsrep") || text.Contains("Galera"))
        return wxString::Format("The database cluster refused the work (error %u)", number);
    return text;
}
} // namespace

bool mysqlDb::LastBusy()
{
    return BusyFlag();
}

bool mysqlDb::ServerLost()
{
    return ServerLostFlag();
}

void mysqlDb::NoteServerLost(bool lost)
{
    ServerLostFlag() = lost;
    BusyFlag() = false;
}

mysqlDb::mysqlDb()
{
    std::memset(&m_mysql, 0, sizeof(m_mysql));
}

mysqlDb::~mysqlDb()
{
    Close();
}

bool mysqlDb::Open(const mysqlConnectInf* connectInf)
{
    Close();
    ClearError();
    m_deadlocked = false;
    m_lossTold = false;
    if (connectInf == nullptr)
        return false;

    mysql_init(&m_mysql);
    // A server that stops answering (a full disk, a stalled machine, lost packets) ends the
    // statement after a while, instead of leaving the station waiting without end.
    m_serverTimeout = connectInf->serverTimeout > 0 ? connectInf->serverTimeout : 1;
    mysql_options(&m_mysql, MYSQL_OPT_READ_TIMEOUT, &m_serverTimeout);
    mysql_options(&m_mysql, MYSQL_OPT_WRITE_TIMEOUT, &m_serverTimeout);
    // A host that does not answer is reported after a while instead of freezing the window:
    // 10 s at most, and never longer than the user allowed the server to answer.
    m_connectTimeout = std::min(10u, m_serverTimeout);
    mysql_options(&m_mysql, MYSQL_OPT_CONNECT_TIMEOUT, &m_connectTimeout);
    m_server = wxString::Format("%s:%u", connectInf->host, connectInf->port);
    const std::string host = ToDbText(connectInf->host);
    const std::string user = ToDbText(connectInf->user);
    const std::string password = ToDbText(connectInf->password);
    const std::string database = ToDbText(connectInf->database);
    errno = 0;
    if (mysql_real_connect(&m_mysql, host.c_str(), user.c_str(), password.c_str(), database.c_str(),
                           connectInf->port, nullptr, 0) == nullptr)
    {
        // A host that never took the connection is not "lost" by its error number, but the
        // user waited for it all the same.
        m_noAnswer = WaitedInVain(&m_mysql);
        KeepHandleError();
        if (m_noAnswer)
            TellLoss();
        else
            wxLogError("Failed to connect to database: Error: %s\n", m_lastError);
        // The handle holds memory (and maybe a half-open socket) even after a refusal.
        mysql_close(&m_mysql);
        return false;
    }

    // Connected: a wait from here on is the server's time-out. A server that falls silent or
    // lets the connection go after its greeting is named as one that did not answer
    // (KeepHandleError), not in its client library's words.
    m_isOpen = true;
    errno = 0;
    if (mysql_set_character_set(&m_mysql, "utf8mb4") != 0)
    {
        KeepHandleError();
        if (!IsLost())
            wxLogError("Failed to set the character set: Error: %s\n", m_lastError);
        Close();
        return false;
    }

    // One statement for the whole session, sent once for as long as the connection is kept.
    const std::string session =
        SessionStatement(connectInf->lockWait > 0 ? connectInf->lockWait : 1);
    errno = 0;
    if (mysql_real_query(&m_mysql, session.data(), session.size()) != 0)
    {
        KeepHandleError();
        if (!IsLost())
            wxLogError("Failed to set the session mode: Error: %s\n", m_lastError);
        Close();
        return false;
    }
    return true;
}

void mysqlDb::Close()
{
    if (!m_isOpen)
        return;
    FreeResult();
    mysql_close(&m_mysql);
    m_isOpen = false;
}

bool mysqlDb::CommitTrans(bool* cutOff)
{
    if (cutOff != nullptr)
        *cutOff = false;
    if (!m_isOpen)
        return false;
    if (m_deadlocked)
    {
        wxLogError("Failed to commit transaction: Error: %s\n", m_lastError);
        return false;
    }
    errno = 0;
    if (mysql_commit(&m_mysql) != 0)
    {
        if (cutOff != nullptr && !WaitedInVain(&m_mysql))
        {
            const unsigned number = mysql_errno(&m_mysql);
            const wxString text = ErrorText(&m_mysql);
            m_lastErrno = number;
            if (IsLost())
            {
                // The server answers, as it closed the connection at once: the caller can ask it.
                m_lastError = text;
                *cutOff = true;
                return false;
            }
            m_lastErrno = 0;
        }
        KeepHandleError();
        if (IsLost())
            wxLogError("The database server %s did not confirm the commit: %s\n"
                       "What was written may have been stored",
                       m_server, m_lastError);
        else
            wxLogError("Failed to commit transaction: Error: %s\n", m_lastError);
        return false;
    }
    return true;
}

bool mysqlDb::RollbackTrans()
{
    if (!m_isOpen)
        return false;
    m_deadlocked = false;
    errno = 0;
    if (mysql_rollback(&m_mysql) != 0)
    {
        KeepHandleError();
        // Whatever the server held of a connection it let go is gone with it; the user was
        // told that by the server's name.
        if (!ServerLost() && !ServerAction::Failed())
            wxLogError("Failed to rollback transaction: Error: %s\n", m_lastError);
        return false;
    }
    return true;
}

bool mysqlDb::RollbackQuietly()
{
    if (!m_isOpen)
        return false;
    m_deadlocked = false;
    if (!InTransaction())
        return true;
    if (mysql_rollback(&m_mysql) == 0)
        return true;
    KeepHandleError();
    return false;
}

bool mysqlDb::InTransaction() const
{
    return m_isOpen && (m_mysql.server_status & SERVER_STATUS_IN_TRANS) != 0;
}

bool mysqlDb::Ping()
{
    if (!m_isOpen)
        return false;
    errno = 0;
    if (mysql_ping(&m_mysql) == 0)
        return true;
    m_noAnswer = WaitedInVain(&m_mysql);
    if (m_noAnswer)
    {
        // The user waited for it: the server is named.
        KeepHandleError();
        return false;
    }
    // Quietly: a connection lost while kept is only replaced.
    m_lastErrno = mysql_errno(&m_mysql);
    m_lastError = ErrorText(&m_mysql);
    return false;
}

bool mysqlDb::IsLost() const
{
    switch (m_lastErrno)
    {
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
    case ER_CONNECTION_KILLED:
        return true;
    default:
        return false;
    }
}

void mysqlDb::ClearError()
{
    m_lastErrno = 0;
    // A kept connection's next unit starts afresh: its node may be back in its cluster.
    m_cutOff = false;
    m_lastCutOff = false;
    m_noAnswer = false;
    m_lastError.clear();
}

void mysqlDb::SetError(unsigned number, const wxString& message)
{
    m_lastErrno = number;
    bool cutOff = false;
    m_lastError = PlainServerText(number, message, &cutOff);
    m_cutOff = m_cutOff || cutOff;
    m_lastCutOff = cutOff;
    if (number == ER_LOCK_DEADLOCK)
        m_deadlocked = true;
    // A statement's wait that ran out (its caller cleared errno before the client call) is the
    // server's silence, not a connection it closed.
    m_waitedInVain = m_noAnswer || (number >= CR_MIN_ERROR && errno == ETIMEDOUT);
    NoteServerLost(IsLost() || m_noAnswer);
    BusyFlag() = number == ER_LOCK_WAIT_TIMEOUT || number == ER_LOCK_DEADLOCK;
    if (IsLost())
        TellLoss();
}

void mysqlDb::TellLoss()
{
    if (m_server.empty() || m_lossTold)
        return;
    // Said once, by name: the statement's own message follows, and the next action opens
    // a new connection. Later failures of the same connection, or of the same action on
    // another one, add nothing the user needs.
    m_lossTold = true;
    if (!ServerAction::Failed())
    {
        // A connection being opened waits its connect time-out, an open one the server's.
        if (m_waitedInVain)
            wxLogError("No answer from the database server %s within %u s", m_server,
                       m_isOpen ? m_serverTimeout : m_connectTimeout);
        else
            wxLogError("No answer from the database server %s: it closed the connection", m_server);
    }
    ServerAction::NoteFailure(true);
}

bool mysqlDb::TellIfCutOff()
{
    if (!m_lastCutOff)
        return false;
    // Every statement of the action meets the same node until it is back in its cluster: the
    // user reads it once, in the words the server's error became, as for a silent server.
    if (!ServerAction::Failed())
        wxLogError("%s", m_lastError);
    ServerAction::NoteFailure();
    return true;
}

void mysqlDb::KeepHandleError()
{
    SetError(mysql_errno(&m_mysql), ErrorText(&m_mysql));
}

void mysqlDb::FreeResult()
{
    if (m_result != nullptr)
        mysql_free_result(m_result);
    m_result = nullptr;
    m_row = nullptr;
}

bool mysqlDb::ExecSql(const wxString& stmt, unsigned expectedError)
{
    FreeResult();
    if (!m_isOpen)
        return false;
    const std::string bytes = ToDbText(stmt);
    errno = 0;
    if (mysql_real_query(&m_mysql, bytes.data(), bytes.size()) != 0)
    {
        KeepHandleError();
        if ((expectedError != 0 && m_lastErrno == expectedError) || ServerLost() || LastBusy())
            return false;
        if (TellIfCutOff())
            return false;
        wxLogError("mysql_real_query(), failed\n%s\n", m_lastError);
        return false;
    }
    m_result = mysql_store_result(&m_mysql);
    if (m_result == nullptr && mysql_field_count(&m_mysql) != 0)
    {
        KeepHandleError();
        if (!ServerLost())
            wxLogError("mysql_store_result() failed\n%s\n", m_lastError);
        return false;
    }
    NoteServerLost(false);
    return true;
}

bool mysqlDb::GetNext()
{
    if (m_result == nullptr)
        return false;
    m_row = mysql_fetch_row(m_result);
    return m_row != nullptr;
}

bool mysqlDb::GetData(unsigned column, int bufferType, void* buffer, int bufferSize, my_bool* isNull)
{
    if (m_result == nullptr || m_row == nullptr || buffer == nullptr || column == 0 ||
        column > mysql_num_fields(m_result))
        return false;

    const char* value = m_row[column - 1];
    if (isNull != nullptr)
        *isNull = value == nullptr ? 1 : 0;
    if (value == nullptr)
        return true;

    switch (bufferType)
    {
    case MYSQL_TYPE_SHORT:
        *static_cast<unsigned short*>(buffer) = static_cast<unsigned short>(std::strtol(value, nullptr, 10));
        return true;
    case MYSQL_TYPE_LONG:
        *static_cast<int*>(buffer) = static_cast<int>(std::strtoll(value, nullptr, 10));
        return true;
    case MYSQL_TYPE_LONGLONG:
        *static_cast<int64_t*>(buffer) = std::strtoll(value, nullptr, 10);
        return true;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    {
        // The server writes numbers with a point whatever the program's locale.
        double number = 0;
        if (!wxString::FromAscii(value).ToCDouble(&number))
            return false;
        if (bufferType == MYSQL_TYPE_FLOAT)
            *static_cast<float*>(buffer) = static_cast<float>(number);
        else
            *static_cast<double*>(buffer) = number;
        return true;
    }
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    {
        if (bufferSize <= 0)
            return false;
        const size_t n = std::min(std::strlen(value), static_cast<size_t>(bufferSize - 1));
        std::memcpy(buffer, value, n);
        static_cast<char*>(buffer)[n] = '\0';
        return true;
    }
    default:
        return false;
    }
}

wxString mysqlDb::Escape(const wxString& value)
{
    if (!m_isOpen)
        return wxSQL::Escape(value);
    const std::string bytes = ToDbText(value);
    std::string escaped(bytes.size() * 2 + 1, '\0');
    const unsigned long n = mysql_real_escape_string(&m_mysql, &escaped[0], bytes.data(), bytes.size());
    escaped.resize(n);
    return FromDbText(escaped);
}
