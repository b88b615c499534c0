#include "app/AboutDlg.h"

#include "app/ShellForms.h"

#include <wx/stattext.h>

AboutDlg::AboutDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& version,
                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    AboutDlgFunc(this, true, true);
    if (wxStaticText* text = GetTxVersion())
        text->SetLabel(version);
}

wxStaticText* AboutDlg::GetTxVersion() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_ABOUT_VERSION));
}
