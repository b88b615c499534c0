#pragma once

#include "data/ReadOutcome.h"

#include <wx/defs.h>
#include <wx/string.h>

class NotebookPanel;
class ZAVListCtrl;
class wxDialog;
class wxStatusBar;
class wxWindow;

// What the clients and suppliers pages and editors do alike with the controls of their forms.
namespace ContactPageTools
{
// The text of a text field or combo box of the window, "" when there is none.
wxString TextOf(const wxWindow* window, wxWindowID id);
// Sets a text field's text without a change event; nothing when the field is missing.
void ShowText(wxWindow* window, wxWindowID id, const wxString& text);
void DestroyChild(wxWindow* window, wxWindowID id);
// "N° of results: %d" into the page's status text and field 1 of the status bar, if any; a
// count below 0 is not known (the search could not be read).
void ShowResultCount(NotebookPanel* page, wxStatusBar* statusBar, int count);
// Runs the search the page's list shows once more, so that its rows and flags are the
// database's; an empty list shows nothing a change could alter and stays as it is.
template <class List>
void SearchAgain(NotebookPanel* page, wxStatusBar* statusBar, List* list)
{
    if (list == nullptr || list->GetRows().IsEmpty())
        return;
    const ReadOutcome read = list->GetValues();
    ShowResultCount(page, statusBar, read.IsUnread() ? -1 : list->GetItemCount());
}
// Puts a page made in picker mode into its selection dialog, fits the dialog around it and
// centres it.
void HostPickerPage(wxDialog* dialog, wxWindow* page);
// What a picker whose user chose nothing answers: NotFound (cancelled, or nothing chosen of a
// list read), or Unread when its list's last search could not be read, so that its caller
// never takes a list it could not read for "nothing chosen".
ReadOutcome NoneChosen(const ZAVListCtrl* list);
// Closes the dialog hosting a picker page, letting it refuse.
void CloseHost(wxWindow* page);
} // namespace ContactPageTools
