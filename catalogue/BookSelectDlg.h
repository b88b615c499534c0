#pragma once

#include "data/ReadOutcome.h"

#include <wx/dialog.h>

class BooksPanel;

// The books page as a modal picker: after the modal run the caller reads GetChosen().
class BookSelectDlg : public wxDialog
{
public:
    BookSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    BooksPanel* GetPanel() const { return m_panel; }
    // The ISBN chosen (Read); none (NotFound); or none because the books of the last search
    // could not be read (Unread, the user told).
    ReadValue<wxString> GetChosen() const;

private:
    BooksPanel* m_panel;
};
