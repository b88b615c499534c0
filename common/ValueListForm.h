#pragma once

#include "common/Questions.h"

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/string.h>

class wxFlexGridSizer;
class wxWindow;

// The form shared by the editors of lookup tables: a ValuesListBox (id listId, name "listBox")
// beside a column of "Add" (listId + 1), "Delete" (listId + 2), "Edit" (listId + 3) and
// "Close" (5100). Returns the grid, whose first column and row grow.
wxFlexGridSizer* ValueListFunc(wxWindow* parent, wxWindowID listId, const wxSize& listSize,
                               bool callFit, bool setSizer);

// Opens a row editor titled "Value" modally, loaded with the row `id` unless it is 0 (a new
// row); the caller refills its list afterwards, whatever the editor returned.
template <class ValueDlg>
void ShowValueDlg(wxWindow* parent, int id)
{
    ValueDlg dialog(parent, wxID_ANY, _("Value"));
    if (id != 0 && !dialog.LoadValues(id))
    {
        TellUnread(dialog.RecordName());
        return;
    }
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
}
