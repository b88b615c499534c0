#ifndef ZAV_APP_NOTEBOOKPANEL_H
#define ZAV_APP_NOTEBOOKPANEL_H

#include <wx/panel.h>

// Base of the main window's database pages, through which the main window loads them and
// creates records from them.
class NotebookPanel : public wxPanel
{
public:
    NotebookPanel() = default;
    NotebookPanel(wxWindow* parent, wxWindowID id = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxTAB_TRAVERSAL);

    // Whether the page loads its content each time it is shown and on Reload.
    virtual bool CanReload();
    virtual void LoadValues();
    // Whether the New command applies to the page.
    virtual bool CanNew();
    virtual void NewValue();

    // "N° of results: n" becomes the page's status text, and shows at once in the status bar
    // of the window that holds the page when the page is the one shown. Every load of the
    // page's list calls it, so the count is never that of an earlier load.
    void SetResultCount(int count);

    // Shown in the main window's status bar while the page is shown.
    wxString m_statusText;

private:
    wxDECLARE_DYNAMIC_CLASS(NotebookPanel);
};

#endif
