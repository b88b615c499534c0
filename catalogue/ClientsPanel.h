#pragma once

#include "app/NotebookPanel.h"

class ClientsListCtrl;
class wxStatusBar;

// The clients search: a form over the clients with their addresses and phones, the clients
// found, and the commands on them. Page mode 0 is the main window's page, 1 the body of
// ClientSelectDlg, whose result is GetChosenId() (0 when no client was chosen).
class ClientsPanel : public NotebookPanel
{
public:
    // Only for creation by class name: a page without a form.
    ClientsPanel() = default;
    ClientsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetStatusBar(wxStatusBar* statusBar) { m_statusBar = statusBar; }
    void SetPanelType(int mode);
    int GetPanelType() const { return m_mode; }
    int GetChosenId() const { return m_chosenId; }
    ClientsListCtrl* GetList() const { return m_list; }

    // Searches again for the rows shown.
    void RefillAfterChange() override;
    bool CanNew() override;
    void NewValue() override;

    // Chooses the client and closes the hosting dialog.
    void EndSelect(int id);

private:
    void OnSearch(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);

    ClientsListCtrl* m_list = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    int m_chosenId = 0;
    int m_mode = 0;

    wxDECLARE_DYNAMIC_CLASS(ClientsPanel);
    wxDECLARE_EVENT_TABLE();
};
