#pragma once

#include "data/Money.h"

#include <mysql.h>
#include <wx/string.h>

#include <vector>

class mysqlDb;

// Data categories of a column; kept with the column for the callers, not read by this layer.
enum
{
    DB_DATA_TYPE_TEXT = 1,
    DB_DATA_TYPE_INTEGER = 2,
    DB_DATA_TYPE_FLOAT = 3,
    DB_DATA_TYPE_DATE = 4,
    DB_DATA_TYPE_DECIMAL = 5 // amounts and rates, held exactly (Money, Rate)
};

// What an exact decimal column's buffer holds.
enum class ExactKind
{
    None,
    Money,
    Rate
};

// One column of a table object: where its value lives and how it travels to the server.
struct mysqlColDef
{
    wxString name;
    int dataType = DB_DATA_TYPE_INTEGER;
    int bufferType = MYSQL_TYPE_LONG;
    void* buffer = nullptr;
    unsigned long bufferSize = 0;
    bool isKey = false;
    bool isUpdateable = false;
    bool isInsertable = false;
    bool isDerived = false;
    unsigned long length = 0;
    my_bool isNull = 0;
    my_bool error = 0;
    // An exact decimal column (DB_DATA_TYPE_DECIMAL): `buffer` points at the caller's Money or
    // Rate, and the value travels to and from the server as decimal text in `decimalText`,
    // never through a floating-point number.
    ExactKind exact = ExactKind::None;
    char decimalText[48] = {};
};

// Base of the table classes: one buffer per column, filled by prepared SELECTs and sent by
// prepared INSERTs and UPDATEs. Text buffers hold UTF-8 bytes (see data/DbValue.h).
// Every statement runs inside the connection's open transaction; the owner of the
// connection commits or rolls back.
class mysqlTable
{
public:
    mysqlTable(mysqlDb* db, const wxString& tableName, unsigned numCols);
    virtual ~mysqlTable();

    mysqlTable(const mysqlTable&) = delete;
    mysqlTable& operator=(const mysqlTable&) = delete;

    virtual bool Query(bool distinct = false);

    bool SetColDefs(unsigned index, const wxString& name, int dataType, void* buffer,
                    int bufferType, unsigned long bufferSize, bool isKey, bool isUpdateable,
                    bool isInsertable, bool isDerived);
    // An exact decimal column bound to an amount or a rate.
    bool SetColDefs(unsigned index, const wxString& name, Money* value, bool isKey,
                    bool isUpdateable, bool isInsertable, bool isDerived);
    bool SetColDefs(unsigned index, const wxString& name, Rate* value, bool isKey,
                    bool isUpdateable, bool isInsertable, bool isDerived);

    // Nothing to prepare: kept so that every table object is opened the same way.
    bool Open(bool checkPrivileges = false, bool checkTableExists = false);
    // The argument is ignored; every value buffer is cleared.
    void ClearMemberVars(bool setPrimaryKeys = false);

    bool QueryOnKeyFields(bool distinct = false);
    bool QueryBySqlStmt(const wxString& stmt);
    // The next row into the members; false at the end of the rows, and also when the row
    // could not be read: RowRefused tells the two apart.
    bool GetNext();
    // The last GetNext found a row but refused it (a value the server had to cut to fit its
    // field, or a failed fetch, both logged): a caller that asks whether a row exists takes
    // this as "not known", never as "none".
    bool RowRefused() const { return m_rowRefused; }
    bool Insert();
    // There is no update of a whole row from the buffers: a window's save writes only the
    // columns its user changed, never over another station's change (data/RowChanges.h).
    bool Update(const wxString& stmt);
    // A plain UPDATE whose condition says which state the rows must still be in: *matched
    // receives the rows that met it, changed or not (another station may have changed or
    // removed the row since it was read).
    bool Update(const wxString& stmt, long* matched);
    bool DeleteWhere(const wxString& where);
    // The rows that meet the where clause; -1 when they could not be counted.
    int Count(const wxString& expression);

    mysqlDb* GetDb() const { return m_db; }
    const wxString& GetTableName() const { return m_tableName; }
    unsigned GetNumCols() const { return m_numCols; }
    const mysqlColDef& GetColDef(unsigned index) const { return m_colDefs[index]; }
    // Rows of the last query's result, or rows affected by the last INSERT, UPDATE or DELETE.
    long GetRowCount() const { return m_rowCount; }
    // The AUTO_INCREMENT id the last successful Insert was given, 0 otherwise. Taken from the
    // insert's own reply: a statement sent to ask for it could run after the server had
    // aborted the unit of work and start a new one unseen.
    int GetInsertedId() const { return m_insertedId; }

    wxString m_whereClause;
    wxString m_orderByClause;
    wxString m_fromClause;

private:
    enum class SelectKind { Query, OnKeyFields };

    void ClearStmt();
    void BindParams();
    wxString BuildSelectStmt(SelectKind kind, bool distinct) const;
    wxString BuildWhereClause() const;
    wxString BuildInsertStmt() const;
    bool DoQuery(const wxString& stmt);
    bool DoInsert(const wxString& stmt);
    bool PrepareAndExecute(const wxString& stmt, std::vector<MYSQL_BIND>* params);
    bool RunPlain(const wxString& stmt);
    bool SetExactColDef(unsigned index, const wxString& name, ExactKind kind, void* value,
                        bool isKey, bool isUpdateable, bool isInsertable, bool isDerived);
    void ClearColumn(mysqlColDef& def);
    void ReadExact(mysqlColDef& def);
    void LogStmtError(const char* what);
    MYSQL* Handle() const;

    mysqlDb* m_db;
    wxString m_tableName;
    unsigned m_numCols;
    std::vector<mysqlColDef> m_colDefs;
    std::vector<MYSQL_BIND> m_binds;
    MYSQL_STMT* m_stmt = nullptr;
    long m_rowCount = 0;
    int m_insertedId = 0;
    long m_rowIndex = 0;
    bool m_rowRefused = false;
};
