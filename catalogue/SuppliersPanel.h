#pragma once

#include "app/NotebookPanel.h"

class SuppliersListCtrl;
class wxStatusBar;

// The suppliers search: a form over the suppliers with their addresses, countries and phones,
// the suppliers found, and the commands on them. Page mode 0 is the main window's page, 1 the
// body of SupplierSelectDlg, whose result is GetChosenId() after OK.
class SuppliersPanel : public NotebookPanel
{
public:
    // Only for creation by class name: a page without a form.
    SuppliersPanel() = default;
    SuppliersPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetStatusBar(wxStatusBar* statusBar) { m_statusBar = statusBar; }
    void SetPanelType(int mode);
    int GetPanelType() const { return m_mode; }
    int GetChosenId() const { return m_chosenId; }
    SuppliersListCtrl* GetList() const { return m_list; }

    // Fills the country choice, with no entry selected.
    void LoadValues() override;
    // Searches again for the rows shown.
    void RefillAfterChange() override;
    bool CanNew() override;
    void NewValue() override;

private:
    void OnSearch(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    SuppliersListCtrl* m_list = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    int m_chosenId = 0;
    int m_mode = 0;

    wxDECLARE_DYNAMIC_CLASS(SuppliersPanel);
    wxDECLARE_EVENT_TABLE();
};
