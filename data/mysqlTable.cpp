#include "data/mysqlTable.h"

#include "data/ConnectionSource.h"
#include "data/DbValue.h"
#include "data/mysqlDb.h"
#include "data/wxSQL.h"

#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
bool IsText(int bufferType)
{
    return bufferType == MYSQL_TYPE_VAR_STRING || bufferType == MYSQL_TYPE_STRING ||
           bufferType == MYSQL_TYPE_VARCHAR || bufferType == MYSQL_TYPE_BLOB;
}
} // namespace

mysqlTable::mysqlTable(mysqlDb* db, const wxString& tableName, unsigned numCols)
    : m_db(db), m_tableName(tableName), m_numCols(numCols), m_colDefs(numCols), m_binds(numCols)
{
    // Value-initialised bindings are all zero, which the client library expects of unused fields.
}

mysqlTable::~mysqlTable()
{
    ClearStmt();
}

MYSQL* mysqlTable::Handle() const
{
    return m_db != nullptr ? m_db->GetHandle() : nullptr;
}

bool mysqlTable::SetColDefs(unsigned index, const wxString& name, int dataType, void* buffer,
                            int bufferType, unsigned long bufferSize, bool isKey, bool isUpdateable,
                            bool isInsertable, bool isDerived)
{
    if (index >= m_numCols)
    {
        wxLogError("Specified column index (%d) exceeds the maximum number of columns (%d) "
                   "registered for this table definition.  Column definition not added.",
                   static_cast<int>(index), static_cast<int>(m_numCols));
        return false;
    }

    mysqlColDef& def = m_colDefs[index];
    def.name = name;
    def.dataType = dataType;
    def.bufferType = bufferType;
    def.buffer = buffer;
    def.bufferSize = bufferSize;
    def.isKey = isKey;
    def.isDerived = isDerived;
    def.isUpdateable = isUpdateable && !isDerived;
    def.isInsertable = isInsertable && !isDerived;
    def.length = bufferSize;
    def.isNull = 0;
    def.error = 0;

    MYSQL_BIND& bind = m_binds[index];
    std::memset(&bind, 0, sizeof(bind));
    bind.buffer_type = static_cast<enum_field_types>(bufferType);
    bind.buffer = buffer;
    bind.buffer_length = bufferSize;
    bind.length = &def.length;
    bind.is_null = &def.isNull;
    bind.error = &def.error;
    // Quantities, flags and value-table ids are 0 to 65535.
    bind.is_unsigned = bufferType == MYSQL_TYPE_SHORT ? 1 : 0;
    return true;
}

bool mysqlTable::SetColDefs(unsigned index, const wxString& name, Money* value, bool isKey,
                            bool isUpdateable, bool isInsertable, bool isDerived)
{
    return SetExactColDef(index, name, ExactKind::Money, value, isKey, isUpdateable, isInsertable,
                          isDerived);
}

bool mysqlTable::SetColDefs(unsigned index, const wxString& name, Rate* value, bool isKey,
                            bool isUpdateable, bool isInsertable, bool isDerived)
{
    return SetExactColDef(index, name, ExactKind::Rate, value, isKey, isUpdateable, isInsertable,
                          isDerived);
}

bool mysqlTable::SetExactColDef(unsigned index, const wxString& name, ExactKind kind, void* value,
                                bool isKey, bool isUpdateable, bool isInsertable, bool isDerived)
{
    const unsigned long size = kind == ExactKind::Money ? sizeof(Money) : sizeof(Rate);
    if (!SetColDefs(index, name, DB_DATA_TYPE_DECIMAL, value, MYSQL_TYPE_NEWDECIMAL, size, isKey,
                    isUpdateable, isInsertable, isDerived))
        return false;
    // The value crosses as decimal text both ways: the server converts text to DECIMAL and
    // DECIMAL to text exactly.
    mysqlColDef& def = m_colDefs[index];
    def.exact = kind;
    def.decimalText[0] = '\0';
    MYSQL_BIND& bind = m_binds[index];
    bind.buffer_type = MYSQL_TYPE_STRING;
    bind.buffer = def.decimalText;
    bind.buffer_length = sizeof def.decimalText;
    return true;
}

bool mysqlTable::Open(bool, bool)
{
    return true;
}

void mysqlTable::ClearColumn(mysqlColDef& def)
{
    def.isNull = 0;
    if (def.buffer == nullptr || def.bufferSize == 0)
        return;
    if (def.exact == ExactKind::Money)
        *static_cast<Money*>(def.buffer) = Money();
    else if (def.exact == ExactKind::Rate)
        *static_cast<Rate*>(def.buffer) = Rate();
    else if (IsText(def.bufferType))
        static_cast<char*>(def.buffer)[0] = '\0';
    else
        std::memset(def.buffer, 0, def.bufferSize);
}

void mysqlTable::ClearMemberVars(bool)
{
    for (mysqlColDef& def : m_colDefs)
        ClearColumn(def);
}

void mysqlTable::ClearStmt()
{
    if (m_stmt == nullptr)
        return;
    const bool freed = mysql_stmt_free_result(m_stmt) == 0;
    const bool closed = mysql_stmt_close(m_stmt) == 0;
    // On a connection that is gone the statement is gone with it: the loss was told already.
    if ((!freed || !closed) && (m_db == nullptr || !m_db->IsLost()))
        wxLogError("failed while closing the statement\n");
    m_stmt = nullptr;
}

void mysqlTable::LogStmtError(const char* what)
{
    if (m_stmt == nullptr)
    {
        wxLogError("%s", what);
        return;
    }
    const int waitError = errno; // as the failed call left it
    const wxString message = FromDbText(std::string(mysql_stmt_error(m_stmt)));
    errno = waitError;
    if (m_db != nullptr)
        m_db->SetError(mysql_stmt_errno(m_stmt), message);
    if (mysqlDb::ServerLost() || mysqlDb::LastBusy() || (m_db != nullptr && m_db->TellIfCutOff()))
        return;
    wxLogError("%s", what);
    wxLogError("%s\n", message);
}

namespace
{
std::string ExactText(const mysqlColDef& def)
{
    if (def.exact == ExactKind::Money)
        return static_cast<const Money*>(def.buffer)->ToText();
    return static_cast<const Rate*>(def.buffer)->ToText();
}
} // namespace

void mysqlTable::ReadExact(mysqlColDef& def)
{
    const size_t end = std::min<unsigned long>(def.length, sizeof def.decimalText - 1);
    def.decimalText[end] = '\0';
    const std::string text(def.decimalText);
    bool read = false;
    if (def.exact == ExactKind::Money)
        read = Money::FromTextRounded(text, static_cast<Money*>(def.buffer));
    else
        read = Rate::FromTextRounded(text, static_cast<Rate*>(def.buffer));
    if (!read)
    {
        // Never a made-up amount: the column reads as 0 and says it was cut.
        wxLogError("Value '%s' of %s is not an exact amount\n", text, def.name);
        ClearColumn(def);
        def.error = 1;
    }
}

void mysqlTable::BindParams()
{
    for (mysqlColDef& def : m_colDefs)
    {
        // A NULL read by an earlier fetch must not travel back to the server.
        def.isNull = 0;
        if (def.exact != ExactKind::None && def.buffer != nullptr)
        {
            const std::string text = ExactText(def);
            std::snprintf(def.decimalText, sizeof def.decimalText, "%s", text.c_str());
            def.length = static_cast<unsigned long>(strnlen(def.decimalText, sizeof def.decimalText));
        }
        else if (IsText(def.bufferType) && def.buffer != nullptr && def.bufferSize > 0)
            def.length = static_cast<unsigned long>(
                strnlen(static_cast<const char*>(def.buffer), def.bufferSize));
    }
}

wxString mysqlTable::BuildWhereClause() const
{
    wxString clause;
    for (const mysqlColDef& def : m_colDefs)
    {
        if (!def.isKey || def.buffer == nullptr)
            continue;
        wxString value;
        if (def.exact != ExactKind::None)
        {
            if (!clause.empty())
                clause += " AND ";
            clause += def.name + " = " + wxString::FromAscii(ExactText(def).c_str());
            continue;
        }
        switch (def.bufferType)
        {
        case MYSQL_TYPE_SHORT:
            value = wxString::Format("%hu", *static_cast<const unsigned short*>(def.buffer));
            break;
        case MYSQL_TYPE_LONG:
            value = wxString::Format("%u", *static_cast<const unsigned*>(def.buffer));
            break;
        case MYSQL_TYPE_LONGLONG:
            value = wxString::Format("%lld", static_cast<long long>(*static_cast<const int64_t*>(def.buffer)));
            break;
        case MYSQL_TYPE_FLOAT:
            value = wxSQL::FormatNumber(*static_cast<const float*>(def.buffer));
            break;
        case MYSQL_TYPE_DOUBLE:
            value = wxSQL::FormatNumber(*static_cast<const double*>(def.buffer));
            break;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_DATETIME:
        {
            const MYSQL_TIME& t = *static_cast<const MYSQL_TIME*>(def.buffer);
            value = wxString::Format("'%04u-%02u-%02u'", t.year, t.month, t.day);
            break;
        }
        default:
            if (!IsText(def.bufferType))
                continue;
            {
                const wxString text = GetText(static_cast<const char*>(def.buffer));
                value = "'" + (m_db != nullptr ? m_db->Escape(text) : wxSQL::Escape(text)) + "'";
            }
            break;
        }
        if (!clause.empty())
            clause += " AND ";
        clause += def.name + " = " + value;
    }
    return clause;
}

wxString mysqlTable::BuildSelectStmt(SelectKind kind, bool distinct) const
{
    const bool qualify = kind == SelectKind::Query && !m_fromClause.empty();
    wxString stmt = "SELECT ";
    if (distinct)
        stmt += "DISTINCT ";
    for (unsigned i = 0; i < m_numCols; ++i)
    {
        if (i > 0)
            stmt += ",";
        const wxString& name = m_colDefs[i].name;
        stmt += qualify && !name.Contains(".") ? m_tableName + "." + name : name;
    }
    stmt += " FROM " + m_tableName;
    if (qualify)
        stmt += m_fromClause;

    const wxString where = kind == SelectKind::Query ? m_whereClause : BuildWhereClause();
    if (!where.empty())
        stmt += " WHERE " + where;
    if (!m_orderByClause.empty())
        stmt += " ORDER BY " + m_orderByClause;
    return stmt;
}

wxString mysqlTable::BuildInsertStmt() const
{
    wxString names, marks;
    for (const mysqlColDef& def : m_colDefs)
    {
        if (!def.isInsertable)
            continue;
        if (!names.empty())
        {
            names += ",";
            marks += ",";
        }
        names += def.name;
        marks += "?";
    }
    return wxString::Format("INSERT INTO %s (", m_tableName) + names + ") VALUES (" + marks + ")";
}

bool mysqlTable::PrepareAndExecute(const wxString& stmt, std::vector<MYSQL_BIND>* params)
{
    MYSQL* handle = Handle();
    if (handle == nullptr)
        return false;

    m_stmt = mysql_stmt_init(handle);
    if (m_stmt == nullptr)
    {
        wxLogError("mysql_stmt_init(), out of memory\n");
        return false;
    }
    const std::string bytes = ToDbText(stmt);
    // Cleared before each client call, so that a wait that ran out can be told from a
    // connection the server closed.
    errno = 0;
    if (mysql_stmt_prepare(m_stmt, bytes.data(), bytes.size()) != 0)
    {
        LogStmtError("mysql_stmt_prepare(), failed\n");
        return false;
    }
    if (params != nullptr)
    {
        if (mysql_stmt_param_count(m_stmt) != params->size() ||
            mysql_stmt_bind_param(m_stmt, params->empty() ? nullptr : params->data()) != 0)
        {
            wxLogError("mysql_stmt_bind_param() failed\n");
            return false;
        }
    }
    errno = 0;
    if (mysql_stmt_execute(m_stmt) != 0)
    {
        LogStmtError("mysql_stmt_execute(), failed\n");
        return false;
    }
    mysqlDb::NoteServerLost(false);
    return true;
}

bool mysqlTable::DoQuery(const wxString& stmt)
{
    ClearStmt();
    m_rowCount = 0;
    m_rowIndex = 0;

    bool ok = PrepareAndExecute(stmt, nullptr);
    if (ok)
    {
        // More result columns than buffers would make the library write past the bindings.
        const unsigned fields = mysql_stmt_field_count(m_stmt);
        if (fields > m_numCols || (fields > 0 && mysql_stmt_bind_result(m_stmt, m_binds.data()) != 0))
        {
            wxLogError("mysql_stmt_bind_result() failed\n");
            ok = false;
        }
    }
    if (ok)
        errno = 0;
    if (ok && mysql_stmt_store_result(m_stmt) != 0)
    {
        LogStmtError("mysql_stmt_store_result() failed\n");
        ok = false;
    }
    if (!ok)
    {
        ClearStmt();
        return false;
    }
    m_rowCount = static_cast<long>(mysql_stmt_num_rows(m_stmt));
    return true;
}

bool mysqlTable::Query(bool distinct)
{
    return DoQuery(BuildSelectStmt(SelectKind::Query, distinct));
}

bool mysqlTable::QueryOnKeyFields(bool distinct)
{
    return DoQuery(BuildSelectStmt(SelectKind::OnKeyFields, distinct));
}

bool mysqlTable::QueryBySqlStmt(const wxString& stmt)
{
    return DoQuery(stmt);
}

bool mysqlTable::GetNext()
{
    m_rowRefused = false;
    if (m_stmt == nullptr || m_rowIndex >= m_rowCount)
        return false;
    ++m_rowIndex;
    const int fetched = mysql_stmt_fetch(m_stmt);
    if (fetched == 1)
    {
        LogStmtError("mysql_stmt_fetch(), failed\n");
        m_rowRefused = true;
        return false;
    }
    if (fetched == MYSQL_NO_DATA)
        return false;

    const unsigned fields = std::min<unsigned>(mysql_stmt_field_count(m_stmt), m_numCols);
    if (fetched == MYSQL_DATA_TRUNCATED)
    {
        // A value longer or larger than its buffer would be shown, and saved back, cut: the
        // row is refused with the columns named, so that nothing is lost on the way.
        wxString columns;
        for (unsigned i = 0; i < fields; ++i)
            if (m_colDefs[i].error)
                columns += (columns.empty() ? "" : ", ") + m_colDefs[i].name;
        wxLogError("A value read from the database does not fit the program's field (%s): the row was not "
                   "read",
                   columns);
        m_rowRefused = true;
        return false;
    }
    for (unsigned i = 0; i < fields; ++i)
    {
        mysqlColDef& def = m_colDefs[i];
        if (def.buffer == nullptr)
            continue;
        if (def.isNull)
        {
            // A NULL leaves an empty value, never what the previous row held.
            ClearColumn(def);
            def.isNull = 1;
        }
        else if (def.exact != ExactKind::None)
            ReadExact(def);
        else if (IsText(def.bufferType) && def.bufferSize > 0)
        {
            char* text = static_cast<char*>(def.buffer);
            text[std::min<unsigned long>(def.length, def.bufferSize - 1)] = '\0';
        }
    }
    return true;
}

bool mysqlTable::DoInsert(const wxString& stmt)
{
    ClearStmt();
    m_rowCount = 0;
    if (Handle() == nullptr)
        return false;

    BindParams();
    std::vector<MYSQL_BIND> params;
    for (unsigned i = 0; i < m_numCols; ++i)
    {
        const mysqlColDef& def = m_colDefs[i];
        if (def.isInsertable)
            params.push_back(m_binds[i]);
    }
    if (!PrepareAndExecute(stmt, &params))
    {
        ClearStmt();
        return false;
    }
    m_rowCount = static_cast<long>(mysql_stmt_affected_rows(m_stmt));
    return true;
}

bool mysqlTable::Insert()
{
    m_insertedId = 0;
    if (!DoInsert(BuildInsertStmt()))
        return false;
    if (m_rowCount != 1)
    {
        wxLogError("Invalid affected rows by MySQL\n");
        return false;
    }
    m_insertedId = static_cast<int>(mysql_stmt_insert_id(m_stmt));
    return true;
}

bool mysqlTable::RunPlain(const wxString& stmt)
{
    ClearStmt();
    MYSQL* handle = Handle();
    if (handle == nullptr)
        return false;
    const std::string bytes = ToDbText(stmt);
    errno = 0; // a wait that runs out leaves ETIMEDOUT: the server's silence
    if (mysql_real_query(handle, bytes.data(), bytes.size()) == 0)
        return true;
    const int waitError = errno;
    const wxString message = FromDbText(std::string(mysql_error(handle)));
    errno = waitError;
    m_db->SetError(mysql_errno(handle), message);
    // A server that did not answer was named by the connection; the statement adds nothing.
    if (mysqlDb::ServerLost() || m_db->TellIfCutOff())
        return false;
    // The caller's warning says what failed; the server's reason comes from here.
    wxLogError("mysql_real_query(), failed\n%s\n", message);
    return false;
}

bool mysqlTable::Update(const wxString& stmt)
{
    m_rowCount = 0;
    if (!RunPlain(stmt))
        return false;
    // A write that depends on a row still being as read checks how many rows it changed.
    m_rowCount = static_cast<long>(mysql_affected_rows(Handle()));
    return true;
}

bool mysqlTable::Update(const wxString& stmt, long* matched)
{
    *matched = 0;
    if (!RunPlain(stmt))
        return false;
    // The server's count of changed rows leaves out the rows that already held the values
    // set; its summary line names the matched rows.
    const char* info = mysql_info(Handle());
    if (info == nullptr)
        return false;
    const char* found = std::strstr(info, "Rows matched:");
    if (found == nullptr)
        return false;
    *matched = std::strtol(found + std::strlen("Rows matched:"), nullptr, 10);
    return true;
}

bool mysqlTable::DeleteWhere(const wxString& where)
{
    m_rowCount = 0;
    // An empty condition gives a statement the server refuses: never a whole-table delete.
    if (!RunPlain("DELETE FROM " + m_tableName + " WHERE " + where))
        return false;
    m_rowCount = static_cast<long>(mysql_affected_rows(Handle()));
    return true;
}

int mysqlTable::Count(const wxString& expression)
{
    wxString stmt = "SELECT COUNT(" + expression + ") FROM " + m_tableName;
    if (!m_whereClause.empty())
        stmt += " WHERE " + m_whereClause;
    if (!RunPlain(stmt))
    {
        if (Handle() != nullptr && !mysqlDb::ServerLost() && !ServerAction::Failed())
            wxLogError("Error executing SQL Query : %s", stmt);
        return -1;
    }
    MYSQL_RES* result = mysql_store_result(Handle());
    if (result == nullptr)
        return -1;
    int count = 0;
    if (MYSQL_ROW row = mysql_fetch_row(result))
        count = row[0] != nullptr ? static_cast<int>(std::strtol(row[0], nullptr, 10)) : 0;
    mysql_free_result(result);
    return count;
}
