#include "orders/ResearchData.h"

#include "common/DeleteUnit.h"
#include "data/ConnectionSource.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/LocalDate.h"
#include "data/OrdersTables.h"
#include "data/ResultStream.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"
#include "orders/OrderStore.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <memory>

namespace
{
const char kResearches[] = "researches";
const char kResearchId[] = "researches.id";

wxString ClientName(const wxString& lastName, const wxString& companyName)
{
    return lastName.empty() ? companyName : lastName;
}
} // namespace

namespace ResearchData
{
wxDateTime ToMinute(const wxDateTime& date)
{
    return LocalDate::ToMinute(date);
}

wxString FormatDate(const wxDateTime& date)
{
    return date.IsValid() ? date.Format("%d-%m-%Y %Hh%M") : wxString();
}

wxString IdText(int researchId)
{
    return researchId == 0 ? wxString("[none]") : wxString::Format("%05d", researchId);
}

ReadOutcome Load(int researchId, ResearchRecord* record)
{
    ZAVTables tables;
    const ReadOutcome read = Read(tables, researchId, record);
    if (read.IsNotFound())
        wxLogWarning(RecordNotLoadedText());
    return read.Pass();
}

ReadOutcome Read(ZAVTables& tables, int researchId, ResearchRecord* record)
{
    ResearchesTable* table = tables.m_researches.get();
    if (!table)
        return ReadOutcome::UnreadOn(tables.GetDb());
    table->ClearMemberVars(false);
    table->id = researchId;
    if (!table->QueryOnKeyFields(false))
        return ReadOutcome::UnreadOn(tables.GetDb());
    if (!table->GetNext())
        return table->RowRefused() ? ReadOutcome::UnreadOn(tables.GetDb()) : ReadOutcome::NotFound();
    record->id = researchId;
    record->clientId = table->contacts_id;
    record->date = ToMinute(GetDate(table->date));
    record->nickname = GetText(table->nickname);
    record->note = GetText(table->note);
    return ReadOutcome::Read();
}

const RecordFields<ResearchRecord>& Fields()
{
    static const RecordFields<ResearchRecord> fields = [] {
        RecordFields<ResearchRecord> f;
        f.Int("researches.contacts_id", _("Client"), &ResearchRecord::clientId)
            .Text("researches.nickname", _("Nickname"), &ResearchRecord::nickname)
            .Text("researches.note", _("Note"), &ResearchRecord::note);
        return f;
    }();
    return fields;
}

bool Insert(ZAVTables& tables, const ResearchRecord& record, const ActionKey& key, int* newId)
{
    ResearchesTable* table = tables.m_researches.get();
    if (!table)
        return false;
    table->ClearMemberVars(false);
    table->id = 0;
    table->contacts_id = record.clientId;
    SetText(table->nickname, record.nickname);
    SetText(table->note, record.note);
    SetDate(table->date, ToMinute(record.date), true);
    if (!table->Insert() || table->GetInsertedId() <= 0 || !tables.NoteKeyRecord(key, table->GetInsertedId()))
    {
        LogSqlFailure("Error executing SQL INSERT Query");
        return false;
    }
    *newId = table->GetInsertedId();
    return true;
}

TryWords SaveTried(int researchId)
{
    return {researchId != 0 ? wxString::Format(L"The save of Research n\u00b0 %04d", researchId)
                            : wxString("The save of the new research"),
            "saved again"};
}

bool Delete(int researchId)
{
    return DeleteAll({researchId});
}

bool DeleteAll(const std::vector<int>& researchIds)
{
    return RunDelete(
               [&](ZAVTables& tables) {
                   for (int id : researchIds)
                       if (!tables.DeleteWhere(kResearches, kResearchId, id))
                           return false;
                   return true;
               },
               researchIds.size() == 1 ? _("the research") : _("the researches")) == DeleteOutcome::Deleted;
}

ReadValue<wxString> ClientLabel(int clientId)
{
    ZAVTables tables;
    const ReadOutcome read = OrderStore::ReadContact(tables, clientId);
    if (!read.IsRead())
        return read.Pass();
    const ContactsTable* contacts = tables.m_contacts.get();
    return ClientName(GetText(contacts->lastName), GetText(contacts->companyName)) +
           wxString::Format(L" (n\u00b0 %05d)", contacts->id);
}

wxString RowsStatement(int view, int clientId)
{
    // What the list shows: the research's note, which may be long, stays on the server.
    wxString stmt = "SELECT researches.id,researches.nickname,researches.date,contacts.id,contacts.lastName,"
                    "contacts.companyName";
    stmt = wxSQL::NewFrom(stmt, kResearches);
    stmt = wxSQL::LeftJoin(stmt, "contacts", "researches.contacts_id", "contacts.id");
    if (view == 1)
        stmt = wxSQL::NewWhere(stmt, wxSQL::WhereInt(wxString(), "researches.contacts_id", clientId));
    return stmt;
}

bool LoadRows(int view, int clientId, ArrayOfResearchRows* rows)
{
    const ConnectionLease db = ConnectionSource::Lend();
    return LoadRows(db.get(), view, clientId, rows);
}

bool LoadRows(mysqlDb* db, int view, int clientId, ArrayOfResearchRows* rows)
{
    rows->Clear();
    if (!db)
        return false;
    const wxString stmt = RowsStatement(view, clientId);
    ResultStream result(db);
    if (result.Run(stmt))
    {
        while (result.Next())
        {
            // Made in place (in a row of the last reading, when there is one) and handed
            // over: a copy would copy each of its texts again.
            auto row = rows->NewRow();
            row->researchId = result.Int(0);
            result.ReadText(1, &row->nickname);
            row->clientId = result.Int(3);
            result.ReadText(4, &row->name);
            if (row->name.empty())
                result.ReadText(5, &row->name);
            row->date = result.Date(2, false);
            result.ReadDayText(2, &row->dateText, true);
            rows->Add(std::move(row));
        }
        if (!result.Failed())
            return true;
        rows->Clear();
    }
    LogSqlFailure("Error executing SQL Query : %s", stmt);
    return false;
}
} // namespace ResearchData
