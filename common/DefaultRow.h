#pragma once

#include "data/ReadOutcome.h"
#include "data/RecordFields.h"
#include "data/UnitOfWork.h"

#include <wx/string.h>

#include <functional>

class ZAVTables;

// The rows of `table` that `where` picks (all of them when empty) give up the default to the
// row `keep` (0: one not stored yet), in the unit that makes it the default: a statement of its
// own, checked, so that the unit is stored whole or not at all.
bool ClearOtherDefaults(ZAVTables& tables, const wxString& table, const wxString& where, int keep);

// The save of a row one of whose fields (`isDefault`) makes it the default among others
// (`clearOthers` takes it from them, keeping the row it is given). A new row (id 0) is stored by
// `insert`, which first clears the others when it is the default, and noted with the save's
// key; its id is then written back to *typed and *shown. A stored row writes what the user
// changed (RecordFields::Save), read again with `reload` when another station changed it too;
// only a row the user made the default takes it from the others: one that was already, as far
// as the window knows, leaves another station's choice since alone. *shown follows what the
// window knows of the server.
template <class Record>
bool SaveRowWithDefault(KeyedSave& save, const RecordFields<Record>& fields, const wxString& table,
                        const wxString& what, const wxString& record,
                        const std::function<bool(ZAVTables&, int*)>& insert,
                        const std::function<ReadOutcome(Record*)>& reload,
                        const std::function<bool(ZAVTables&, int)>& clearOthers, Record* shown, Record* typed)
{
    if (typed->id == 0)
    {
        int id = 0;
        const UnitOutcome outcome = save.SaveNew(table, &id, fields.Image(*typed), insert, wxString(), what);
        if (id != 0)
        {
            typed->id = id;
            *shown = *typed;
        }
        return outcome == UnitOutcome::Stored;
    }
    const int id = typed->id;
    std::function<bool(ZAVTables&)> also;
    if (typed->isDefault && !shown->isDefault)
        also = [&clearOthers, id](ZAVTables& tables) { return clearOthers(tables, id); };
    const UnitOutcome outcome = fields.Save(save, RowKey::ById(table, id), typed, reload, also,
                                            "Error executing SQL UPADTE Query", record, what, shown);
    if (outcome == UnitOutcome::Stored)
        *shown = *typed;
    return outcome == UnitOutcome::Stored;
}
