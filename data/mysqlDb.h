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

    bool CommitTrans();
    bool RollbackTrans();

    // The server's error number and message of the last connection attempt, statement,
    // commit or rollback that failed on this connection (prepared statements of the table
    // objects included); 0 and an empty text while nothing failed since ClearError.
    unsigned LastErrno() const { return m_lastErrno; }
    wxString LastError() const { return m_lastError; }
    void ClearError();
    // Records the failure of a statement that ran on GetHandle's handle.
    void SetError(unsigned number, const wxString& message);

    // A complete statement whose result rows are kept for GetNext and GetData.
    bool ExecSql(const wxString& stmt);
    bool GetNext();
    // Column `column` (from 1) of the current row into `buffer`, converted to `bufferType`
    // (MYSQL_TYPE_SHORT, LONG, FLOAT, DOUBLE or VAR_STRING; `bufferSize` counts only for
    // strings). A NULL value leaves the buffer as it was and sets *isNull to 1.
    bool GetData(unsigned column, int bufferType, void* buffer, int bufferSize, my_bool* isNull);

    // The client handle, for the table objects' statements; null while closed.
    MYSQL* GetHandle() { return m_isOpen ? &m_mysql : nullptr; }
    // A text value escaped for a string literal on this connection (without the quotes).
    wxString Escape(const wxString& value);

private:
    void FreeResult();
    // Records the handle's own error (a plain statement, commit, rollback or connect).
    void KeepHandleError();

    MYSQL m_mysql;
    bool m_isOpen = false;
    MYSQL_RES* m_result = nullptr;
    MYSQL_ROW m_row = nullptr;
    unsigned m_lastErrno = 0;
    wxString m_lastError;
};
