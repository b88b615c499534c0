#pragma once

#include "data/ReadOutcome.h"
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
// logs its failure and reports success as a boolean.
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
// Inserts a new research (id 0) or updates a stored one, the texts cut to what the columns
// hold, in a keyed unit of work of its own (run again after a deadlock).
// Stored with the editor's `key`, kept until it is known stored: a save repeated after a lost
// answer never stores the research twice. The key is renewed once stored.
// *outcome, when given, is what became of the save. A window holding an unconfirmed try asks
// the server first (ServerCanTell), so that NotStored is never said of a try that may be
// stored.
// Kept on disk with SaveTried's words while its outcome is not known.
bool Save(const ResearchRecord& record, ActionKey* key, UnitOutcome* outcome = nullptr);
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
