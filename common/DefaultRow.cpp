#include "common/DefaultRow.h"

#include "data/ZAVTables.h"
#include "data/mysqlTable.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

bool ClearOtherDefaults(ZAVTables& tables, const wxString& table, const wxString& where, int keep)
{
    wxString others = where;
    if (keep != 0)
        others = wxSQL::WhereInt(others, table + ".id", "<>", keep);
    wxString stmt = wxSQL::NewUpdate(table, wxSQL::SetInt(wxEmptyString, table + ".isDefault", 0));
    if (!others.empty())
        stmt = wxSQL::NewWhere(stmt, others);
    mysqlTable* target = tables.GetDbTable(table);
    if (target != nullptr && target->Update(stmt))
        return true;
    LogSqlFailure("Error executing SQL UPADTE Query");
    return false;
}
