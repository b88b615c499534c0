#pragma once

#include <wx/dialog.h>

class BooksPanel;

// The books page as a modal picker: after the dialog ended with OK, GetPanel() holds the
// chosen ISBN.
class BookSelectDlg : public wxDialog
{
public:
    BookSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    BooksPanel* GetPanel() const { return m_panel; }

private:
    BooksPanel* m_panel;
};
