#pragma once

#include <wx/dialog.h>

struct ZAVColHeader;

// Lets the user tick the columns that "Copy columns (selection)" copies. Only OK writes the
// ticks into the columns' copy flags; closing the window leaves them as they were.
class ColSelectDlg : public wxDialog
{
public:
    ColSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title, ZAVColHeader* columns,
                 int count, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    // One column chosen among the labels, written into *selection on OK.
    ColSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title, int* selection,
                 const wxString* labels, int count, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

private:
    void AddOkButton(wxSizer* top);
    void OnOk(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
