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

void Set(wxString* set, const char* column, int value)
{
    Append(set, column, wxString::Format("%d", value));
}

void SetMoney(wxString* set, const char* column, Money value)
{
    Append(set, column, wxString::FromAscii(value.ToText().c_str()));
}

void AddMoney(wxString* set, const char* column, Money change)
{
    *set += set->empty() ? " SET " : ", ";
    *set += wxString::Format("%s = %s + (%s)", column, column, wxString::FromAscii(change.ToText().c_str()));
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

bool Writable(ZAVTables& tables, int id)
{
    if (!Usable(tables))
        return false;
    if (id == 0 || !tables.CheckIfUnused("contacts", "contacts.id", id))
        return true;
    wxLogWarning("Record not found in the database\nChanges won't be saved");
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

bool Write(ActionKey* key, const TryWords& tried, int* id, const wxString& set,
           const std::function<void(ContactsTable&)>& fillNew,
           const wxString& condition, bool* refused, UnitOutcome* told)
{
    const wxString record = *id != 0 ? wxString::Format(L"Contact n\u00b0 %04d", *id) : wxString();
    int newId = 0;
    bool conditionRefused = false;
    UnitFailure failure;
    const UnitOutcome outcome = RunKeyedUnitOfWork(
        *key, tried,
        [&](ZAVTables& tables) {
            newId = 0;
            conditionRefused = false;
            if (!Writable(tables, *id))
                return false;
            ContactsTable& contacts = *tables.m_contacts;
            if (*id != 0)
            {
                const wxString where = wxSQL::WhereInt(wxString(), "contacts.id", *id);
                const wxString stmt =
                    wxSQL::NewWhere(wxSQL::NewUpdate("contacts", set), wxSQL::AddWhere(where, condition));
                if (!contacts.Update(stmt))
                {
                    LogSqlFailure("Error executing SQL UPADTE Query");
                    return false;
                }
                // The row was there when the unit of work began (Writable): a row left alone is
                // one the condition refused.
                conditionRefused = !condition.empty() && contacts.GetRowCount() != 1;
                return !conditionRefused;
            }
            contacts.ClearMemberVars();
            fillNew(contacts);
            contacts.id = 0;
            if (!contacts.Insert() || contacts.GetInsertedId() <= 0 ||
                !tables.NoteKeyRecord(*key, contacts.GetInsertedId()))
            {
                LogSqlFailure("Error executing SQL INSERT Query");
                return false;
            }
            newId = contacts.GetInsertedId();
            return true;
        },
        &failure);
    if (told)
        *told = outcome;
    if (conditionRefused && outcome == UnitOutcome::NotStored)
    {
        if (refused)
            *refused = true;
        return false;
    }
    // The editor keeps what was tried until the server tells whether it was stored.
    TellUnitOutcome(outcome, "Changes won't be saved", failure, record, "contact", true);
    if (outcome != UnitOutcome::Stored)
        return false;
    if (*id == 0)
        *id = failure.answerLost ? failure.storedRecordId : newId;
    key->Renew();
    return true;
}

int ParseInt(const wxString& text)
{
    long value = 0;
    if (!text.Strip(wxString::both).ToLong(&value))
        return 0;
    return static_cast<int>(value);
}
} // namespace ContactStore
