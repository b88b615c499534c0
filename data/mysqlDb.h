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

    MYSQL m_mysql;
    bool m_isOpen = false;
    MYSQL_RES* m_result = nullptr;
    MYSQL_ROW m_row = nullptr;
};
