#pragma once

#include "data/ReadOutcome.h"
#include "data/RecordFields.h"
#include "data/UnitOfWork.h"
#include "orders/ResearchRow.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

class mysqlDb;
class ZAVTables;

// One research as its editor holds it.
struct ResearchRecord
{
    int id = 0;       // 0 until the database assigned one
    int clientId = 0; // 0 for none
    wxDateTime date;
    wxString nickname;
    wxString note;
};

// The researches table apart from any window: each operation builds its own unit of work,
// or runs in the caller's, and logs its failure.
namespace ResearchData
{
constexpr size_t kNicknameLength = 63;
constexpr size_t kNoteLength = 65535;

// Researches are dated to the minute.
wxDateTime ToMinute(const wxDateTime& date);
// "%d-%m-%Y %Hh%M"; empty for an invalid date.
wxString FormatDate(const wxDateTime& date);
// "%05d", or "[none]" for a research not yet saved.
wxString IdText(int researchId);

// Fills *record from the stored research; one not found is told.
ReadOutcome Load(int researchId, ResearchRecord* record);
// The same in `tables`, telling nothing.
ReadOutcome Read(ZAVTables& tables, int researchId, ResearchRecord* record);
// The fields of a research its editor edits, as a save writes them: the date is the research's
// own, set when it is made.
const RecordFields<ResearchRecord>& Fields();
// Inserts a new research dated as `record` is, the texts cut to what the columns hold, noted
// with the save's `key`; *newId is its number.
bool Insert(ZAVTables& tables, const ResearchRecord& record, const ActionKey& key, int* newId);
// What the user reads of a research's save whose outcome is not known ("The save of the new
// research", "saved again").
TryWords SaveTried(int researchId);
bool Delete(int researchId);
// Deletes one research after the other in one unit of work, stopping at the first failure.
bool DeleteAll(const std::vector<int>& researchIds);

// "Last name (n° 00042)", or the company when the last name is empty.
ReadValue<wxString> ClientLabel(int clientId);

// View 0 every research, view 1 those of the client.
wxString RowsStatement(int view, int clientId);
// Replaces *rows; false after a warning when the statement fails.
bool LoadRows(int view, int clientId, ArrayOfResearchRows* rows);
bool LoadRows(mysqlDb* db, int view, int clientId, ArrayOfResearchRows* rows);
} // namespace ResearchData
