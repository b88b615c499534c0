#pragma once

#include <mysql.h>
#include <wx/string.h>

#include <string>

struct mysqlConnectInf;

// One connection to the server, with autocommit off: everything sent on it belongs to one
// open transaction until CommitTrans or RollbackTrans.
class mysqlDb
{
public:
    mysqlDb();
    // Closes the connection when its owner forgot to: the server then rolls back whatever
    // was not committed.
    ~mysqlDb();

    mysqlDb(const mysqlDb&) = delete;
    mysqlDb& operator=(const mysqlDb&) = delete;

    bool Open(const mysqlConnectInf* connectInf);
    void Close();
    bool IsOpen() const { return m_isOpen; }

    bool RollbackTrans();
    // Ends the open transaction, if any, without a word: for a connection being put away.
    bool RollbackQuietly();
    // True while a transaction is open on the server: something was sent since the last
    // commit or rollback (a read included).
    bool InTransaction() const;
    // Asks the server whether the connection still stands; false (with the error kept) when
    // it was lost, the server restarted for instance.
    bool Ping();
    // The last failed connection attempt or ping waited the whole time-out without a word
    // from the server (a frozen server, or a host that does not answer), unlike a server
    // that refused or closed the connection at once. The server was named in the log.
    bool NoAnswer() const { return m_noAnswer; }

    // The server's error number and message of the last connection attempt, statement,
    // commit or rollback that failed on this connection (prepared statements of the table
    // objects included); 0 and an empty text while nothing failed since ClearError.
    unsigned LastErrno() const { return m_lastErrno; }
    wxString LastError() const { return m_lastError; }
    void ClearError();
    // Records the failure of a statement that ran on GetHandle's handle; a lost connection
    // (the server stopped answering within the time-out, or went away) is logged by the
    // server's name, once for the connection and once for the user's action (ServerAction).
    void SetError(unsigned number, const wxString& message);
    // The last failure says the connection itself is gone; it is only good to be closed.
    bool IsLost() const;
    // The last statement this thread sent failed because its server did not answer or let the
    // connection go. The user was told that by the server's name: what the statement was, or
    // which client call failed, adds only technical words.
    static bool ServerLost();
    // Records whether this thread's last statement failed so (false once one succeeds).
    static void NoteServerLost(bool lost);
    // The last statement this thread sent failed because a row it needed was held elsewhere
    // (a lock wait that ran out, or a deadlock): the unit of work names the record that was
    // busy, and the statement's own text adds nothing the user needs.
    static bool LastBusy();
    // The server said, since the last ClearError, that it is a node cut off from its cluster's
    // primary part.
    bool CutOffFromCluster() const { return m_cutOff; }
    // When the last error was the node saying so, tells the user, once for the user's action,
    // in those plain words (true then); false for any other error, which the caller tells.
    bool TellIfCutOff();
    // The server ended the open transaction as the victim of a deadlock: what it wrote is
    // gone, so CommitTrans refuses until RollbackTrans starts afresh. Without this, the
    // statements after the deadlock would begin a new transaction and commit half the work.
    bool IsDeadlocked() const { return m_deadlocked; }

    // A complete statement whose result rows are kept for GetNext and GetData. A failure with
    // the server's error `expectedError` is recorded but not logged: the caller handles it.
    bool ExecSql(const wxString& stmt, unsigned expectedError = 0);
    bool GetNext();
    // Column `column` (from 1) of the current row into `buffer`, converted to `bufferType`
    // (MYSQL_TYPE_SHORT, LONG, FLOAT, DOUBLE or VAR_STRING; `bufferSize` counts only for
    // strings). A NULL value leaves the buffer as it was and sets *isNull to 1.
    bool GetData(unsigned column, int bufferType, void* buffer, int bufferSize, my_bool* isNull);

    // The client handle, for the table objects' statements; null while closed.
    MYSQL* GetHandle() { return m_isOpen ? &m_mysql : nullptr; }
    // A text value escaped for a string literal on this connection (without the quotes).
    wxString Escape(const wxString& value);
    // Drops the rows ExecSql kept.
    void FreeResult();

private:
    // Only the data layer's unit of work commits.
    friend class ZAVTables;
    friend class UnitOfWorkDoor;
    // Commits the open transaction. With `cutOff`, a connection the server closed during the
    // COMMIT (not one it left unanswered for its whole time-out) is only recorded, neither
    // logged nor told, and *cutOff set: the server may or may not have stored the work, and
    // the caller asks it which before telling the user.
    bool CommitTrans(bool* cutOff = nullptr);

    // Records the handle's own error (a plain statement, commit, rollback or connect).
    void KeepHandleError();
    // Names the server that stopped answering or closed the connection.
    void TellLoss();

    MYSQL m_mysql;
    bool m_isOpen = false;
    MYSQL_RES* m_result = nullptr;
    MYSQL_ROW m_row = nullptr;
    unsigned m_lastErrno = 0;
    bool m_deadlocked = false;
    bool m_noAnswer = false;
    bool m_waitedInVain = false;
    bool m_lossTold = false;
    bool m_cutOff = false;
    bool m_lastCutOff = false; // the last error was the node saying it is cut off
    wxString m_lastError;
    wxString m_server; // host and port, to name it when it stops answering
    unsigned m_serverTimeout = 0;
    unsigned m_connectTimeout = 0;
};
