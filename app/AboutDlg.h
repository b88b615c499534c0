#ifndef ZAV_APP_ABOUTDLG_H
#define ZAV_APP_ABOUTDLG_H

#include <wx/dialog.h>

class wxStaticText;

// The about box: the program's icon, name, version and rights lines.
class AboutDlg : public wxDialog
{
public:
    AboutDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& version,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxDEFAULT_DIALOG_STYLE);

    wxStaticText* GetTxVersion() const;
};

#endif
