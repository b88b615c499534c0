#pragma once

#include <wx/string.h>

class wxWindow;

// The program's questions, in message boxes captioned with the application name.

// "Delete this record?", or "Delete all these records?" for several; true on OK.
bool AskDelete(wxWindow* parent, bool several = false);
// Asks "Save changes?" with Yes and No; true on Yes.
bool AskSave(wxWindow* parent);
// The caption of the program's message boxes.
wxString MessageCaption();

// A stored record whose editor could not read it: what the user reads when the editor is not
// opened ("<record> could not be read: it was not opened and nothing of it was changed"), and
// when a save is refused because the form never held what is stored, so that an empty form is
// never written over the record.
void TellUnread(const wxString& record);
void RefuseUnreadSave(const wxString& record);
