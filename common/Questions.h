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
