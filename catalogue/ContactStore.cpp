#include "catalogue/ContactStore.h"

#include "data/ContactsTables.h"
#include "data/ReadOutcome.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace
{
void Append(wxString* set, const char* column, const wxString& quoted)
{
    *set += set->empty() ? " SET " : ", ";
    *set += wxString::Format("%s = '%s'", column, quoted);
}
} // namespace

namespace ContactStore
{
void Set(wxString* set, const char* column, const wxString& value)
{
    Append(set, column, wxSQL::Escape(value));
}

bool Usable(const ZAVTables& tables)
{
    if (tables.GetDb() && tables.m_contacts)
        return true;
    // In the words of the reason: a server that did not answer was named by the lending, and
    // "no connection" would be a second reason for the same silence.
    wxLogWarning(_("The changes were not saved: %s"), ReadOutcome::UnreadOn(tables.GetDb()).Why());
    return false;
}

ReadOutcome Read(ZAVTables& tables, int id)
{
    // Nothing to read with: the server that did not answer was named, and the window that
    // reads says what it could not read. Nothing was changed, so "won't be saved" is no news.
    if (!tables.GetDb() || !tables.m_contacts)
        return ReadOutcome::UnreadOn(tables.GetDb());
    ContactsTable& contacts = *tables.m_contacts;
    contacts.ClearMemberVars();
    contacts.id = id;
    if (!contacts.QueryOnKeyFields())
    {
        LogSqlFailure("Error executing SQL Query");
        return ReadOutcome::UnreadOn(tables.GetDb());
    }
    if (!contacts.GetNext())
    {
        if (contacts.RowRefused())
            return ReadOutcome::UnreadOn(tables.GetDb());
        LogSqlFailure("Record can't be loaded\nChanges won't be saved");
        return ReadOutcome::NotFound();
    }
    return ReadOutcome::Read();
}

UnitOutcome SaveNew(KeyedSave& save, int* id, const RowImage& typed,
                    const std::function<void(ContactsTable&)>& fillNew)
{
    const auto insert = [&](ZAVTables& tables, int* newId) {
        if (!Usable(tables))
            return false;
        ContactsTable& contacts = *tables.m_contacts;
        contacts.ClearMemberVars();
        fillNew(contacts);
        contacts.id = 0;
        if (!contacts.Insert() || contacts.GetInsertedId() <= 0 ||
            !tables.NoteKeyRecord(save.Key(), contacts.GetInsertedId()))
        {
            LogSqlFailure("Error executing SQL INSERT Query");
            return false;
        }
        *newId = contacts.GetInsertedId();
        return true;
    };
    return save.SaveNew("contacts", id, typed, insert, "Changes won't be saved", "contact");
}

bool Update(ZAVTables& tables, int id, const wxString& set, const wxString& condition, bool* met)
{
    *met = false;
    if (!Usable(tables))
        return false;
    const wxString where = wxSQL::AddWhere(wxSQL::WhereInt(wxString(), "contacts.id", id), condition);
    long matched = 0;
    if (!tables.m_contacts->Update(wxSQL::NewWhere(wxSQL::NewUpdate("contacts", set), where), &matched))
    {
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    }
    *met = matched == 1;
    return true;
}
} // namespace ContactStore
