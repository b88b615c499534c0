#pragma once

#include "app/NotebookPanel.h"

class BooksListCtrl;
class wxStatusBar;
struct BookCriteria;

// The catalogue search: a form over the books and the tables joined to them, the books
// found, and the commands on them. Page mode 0 is the main window's page, 1 the picker of
// BookSelectDlg, whose result is GetChosenIsbn().
class BooksPanel : public NotebookPanel
{
public:
    // Only for creation by class name: a page without a form.
    BooksPanel() = default;
    BooksPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetStatusBar(wxStatusBar* statusBar) { m_statusBar = statusBar; }
    void SetPanelType(int mode);
    int GetPanelType() const { return m_mode; }
    const wxString& GetChosenIsbn() const { return m_chosenIsbn; }
    BooksListCtrl* GetList() const { return m_list; }

    void LoadValues() override;
    bool CanNew() override;
    void NewValue() override;

private:
    BookCriteria ReadCriteria() const;

    void OnSearch(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnOrder(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);

    BooksListCtrl* m_list = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    int m_mode = 0;
    wxString m_chosenIsbn;

    wxDECLARE_DYNAMIC_CLASS(BooksPanel);
    wxDECLARE_EVENT_TABLE();
};
