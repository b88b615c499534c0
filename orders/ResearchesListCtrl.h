#pragma once

#include "common/ZAVListCtrl.h"
#include "orders/ResearchRow.h"

// Researches with their client: view 0 every research (the researches page), view 1 those of
// one client (the client editor, which sets clientId before each GetValues). Activating a row
// opens the research in a new editor.
class ResearchesListCtrl : public ZAVListCtrl
{
public:
    ResearchesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);

    void SetViewType(int view);
    int GetViewType() const { return viewType; }
    // False when the rows could not be read: the rows shown before stay.
    bool GetValues();

    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemImage(long row) const override;
    void Sort(int column) override;

    // The row's research number, -1 outside the rows; GetId() stays the window's id.
    using ZAVListCtrl::GetId;
    int GetId(int row) const;
    const ArrayOfResearchRows& GetRows() const { return rows; }
    void OpenRow(int row);

    static int SortResearchno(ZAVRow** a, ZAVRow** b);
    static int SortNickname(ZAVRow** a, ZAVRow** b);
    static int SortRContactsid(ZAVRow** a, ZAVRow** b);
    static int SortRName(ZAVRow** a, ZAVRow** b);
    static int SortRDate(ZAVRow** a, ZAVRow** b);

    // The client whose researches view 1 lists.
    int clientId = 0;

private:
    // Deletes the selected researches after a question, then reloads.
    void DeleteSelected() override;
    void OnActivate(wxListEvent& event);
    void OnColClick(wxListEvent& event);

    int viewType = 0;
    ArrayOfResearchRows rows;
    ZAVSortFunc sortFn = nullptr;

    wxDECLARE_EVENT_TABLE();
};
