#ifndef ZAV_APP_NOTEBOOKPANEL_H
#define ZAV_APP_NOTEBOOKPANEL_H

#include <wx/event.h>
#include <wx/panel.h>

// Sent to every open top-level window when the program itself has written data that windows
// other than the writer's may list; each refills such lists from the database, as an opener
// refills its list after an editor reports a save.
wxDECLARE_EVENT(EVT_ZAV_DATA_CHANGED, wxCommandEvent);
// Tells every top-level window but the writer's own, which refills its lists itself.
void TellDataChanged(wxWindow* writer);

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
    // The program changed data the page may show: a page that loads when shown loads again;
    // a page listing search results runs its search again.
    virtual void RefillAfterChange();
    // Whether the New command applies to the page.
    virtual bool CanNew();
    virtual void NewValue();

    // "N° of results: n" becomes the page's status text, and shows at once in the status bar
    // of the window that holds the page when the page is the one shown. Every load of the
    // page's list calls it, so the count is never that of an earlier load. A count below 0 was
    // not read: "N° of results: not known".
    void SetResultCount(int count);

    // Shown in the main window's status bar while the page is shown.
    wxString m_statusText;

private:
    wxDECLARE_DYNAMIC_CLASS(NotebookPanel);
};

#endif
