#ifndef ZAV_APP_MAINFRAME_H
#define ZAV_APP_MAINFRAME_H

#include <wx/frame.h>

#include <memory>

#include "app/MainCommands.h"

class NotebookPanel;
class wxBookCtrlEvent;
class wxBoxSizer;
class wxImageList;
class wxPanel;
class wxTreebook;
class ZAVListCtrl;

// The program's one top-level window: the command table (menus, toolbar, accelerators), the
// tree of database pages, the status bar and the display lock.
class MainFrame : public wxFrame
{
public:
    MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    ~MainFrame() override;

    bool Show(bool show = true) override;

    // Loads the pages that do not reload themselves each time they are shown.
    void LoadValues();
    // An icon of the resources folder's "icons/".
    static wxBitmap GetToolbarBitmap(const wxString& name);
    // The page shown while the display is locked; none when there is no page container.
    wxPanel* InitHomepage();

private:
    void AddPages();
    void CreateMyMenuBar();
    void CreateMyToolBar();

    // The state the enabling rules look at, taken from the focus, the shown page and GB.
    CommandContext CurrentContext() const;
    // The shown page when it is one of the database pages.
    NotebookPanel* ShownDataPage() const;
    // What Print and Print preview act on: the list with the keyboard focus, or else the list
    // of the shown page; none when there is neither.
    ZAVListCtrl* ListToPrint() const;
    // Asks for the login password; true when the right one was typed.
    bool UnlockPrompt();
    void RemoveLockPage();
    // Every other top-level window is asked to close, so editors can save or refuse.
    bool CloseOtherWindows();

    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnNotebook(wxBookCtrlEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnLock(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnReload(wxCommandEvent& event);
    void OnDataChanged(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnAddToSO(wxCommandEvent& event);
    void OnAddToCO(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);

    wxPanel* m_panel = nullptr;
    wxTreebook* m_treebook = nullptr;
    wxBoxSizer* m_sizer = nullptr;
    // The tree uses the tab images but does not own them.
    std::unique_ptr<wxImageList> m_tabImages;
    bool m_locked = false;

    wxDECLARE_EVENT_TABLE();
};

#endif
