#pragma once

#include <wx/string.h>

// Rules of the contact lists that need no window.
namespace ContactRules
{
// Index into the shared list icons for the status bits 2, 4 and 8 of a contact row (other
// bits ignored); -1 for no icon.
int StatusImage(int flags);

// Appends one contact's address to a mailing list joined by ";". Skipped: an empty address,
// a contact who wants no publicity unless such contacts are included, and an address holding
// CR, LF or NUL, which could smuggle a header or a command into the message.
void AddToMailing(wxString* mailing, const wxString& email, bool noPublicity, bool includeNoPub);

// The name line of an address label: "First Last" then the company, joined without a blank.
wxString LabelName(const wxString& firstName, const wxString& lastName, const wxString& companyName);
} // namespace ContactRules
