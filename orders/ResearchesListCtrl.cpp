#include "orders/ResearchesListCtrl.h"

#include "app/ZAVApp.h"
#include "common/Questions.h"
#include "orders/ResearchCommands.h"
#include "orders/ResearchData.h"
#include "orders/ResearchIds.h"

#include <wx/menu.h>
#include <wx/utils.h>

#include <vector>

namespace
{
enum Field
{
    FIELD_NUMBER,
    FIELD_NICKNAME,
    FIELD_CLIENT_NUMBER,
    FIELD_NAME,
    FIELD_DATE
};

// A research is dated to the minute: its date column shows the time too.
const char kLongestDateAndTime[] = "28-08-2026 23h59";

const ResearchRow& Row(ZAVRow** row)
{
    return *static_cast<const ResearchRow*>(*row);
}
} // namespace

wxBEGIN_EVENT_TABLE(ResearchesListCtrl, ZAVListCtrl)
    EVT_LIST_ITEM_ACTIVATED(ResearchIds::LcResearches, ResearchesListCtrl::OnActivate)
    EVT_LIST_ITEM_ACTIVATED(ResearchIds::LcClientResearches, ResearchesListCtrl::OnActivate)
    EVT_LIST_COL_CLICK(wxID_ANY, ResearchesListCtrl::OnColClick)
wxEND_EVENT_TABLE()

ResearchesListCtrl::ResearchesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : ZAVListCtrl(parent, id, _("the researches"), pos, size, style)
{
    SetConfigPath("Researches/");
    AllocColumns(5);
    SetItemCount(0);
}

void ResearchesListCtrl::SetViewType(int view)
{
    viewType = view;
    if (viewType == 1)
    {
        AddColumn(FIELD_NUMBER, L"Research n\u00b0", 20, SortResearchno, true, false, true, ColumnHolds::Number);
        AddColumn(FIELD_NICKNAME, "Nickname", 50, SortNickname);
        AddColumn(FIELD_DATE, "Date", 30, SortRDate, true, false, true, ColumnHolds::Date);
        SetColumnLongest(2, kLongestDateAndTime);
        GetPopupMenu()->AppendSeparator();
        GetPopupMenu()->Append(ResearchIds::MenuDeleteResearch, "Delete", "Delete research");
    }
    else
    {
        AddColumn(FIELD_NUMBER, L"Research n\u00b0", 10, SortResearchno, true, false, true, ColumnHolds::Number);
        AddColumn(FIELD_NICKNAME, "Nickname", 40, SortNickname);
        AddColumn(FIELD_CLIENT_NUMBER, L"Client n\u00b0", 10, SortRContactsid, true, false, true, ColumnHolds::Number);
        AddColumn(FIELD_NAME, "Name", 25, SortRName, true, false, true, ColumnHolds::Name);
        AddColumn(FIELD_DATE, "Date", 13, SortRDate, true, false, true, ColumnHolds::Date);
        SetColumnLongest(4, kLongestDateAndTime);
    }
    LoadConfig();
    ResizeColumns();
}

bool ResearchesListCtrl::GetValues()
{
    bool read = false;
    {
        wxBusyCursor busy;
        read = Reload(rows, [this](ArrayOfResearchRows* fresh) { return ResearchData::LoadRows(viewType, clientId, fresh); });
    }
    ShowSorted(rows, sortFn);
    ShowCountOnPage();
    return read;
}

wxString ResearchesListCtrl::OnGetItemText(long row, long column) const
{
    if (row < 0 || static_cast<size_t>(row) >= rows.GetCount() || column < 0 || column >= GetColUsed())
        return wxString();
    const ResearchRow& research = rows[row];
    switch (GetColumn(column).fieldId)
    {
    case FIELD_NUMBER:
        return wxString::Format("%04d", research.researchId);
    case FIELD_NICKNAME:
        return research.nickname;
    case FIELD_CLIENT_NUMBER:
        return research.clientId == 0 ? wxString("[none]") : wxString::Format("%04d", research.clientId);
    case FIELD_NAME:
        return research.name;
    case FIELD_DATE:
        return research.dateText;
    default:
        return wxString();
    }
}

int ResearchesListCtrl::OnGetItemImage(long) const
{
    return 0;
}

void ResearchesListCtrl::Sort(int column)
{
    if (column > GetColUsed())
        return;
    sortFn = GetColSort(column);
    ShowSorted(rows, sortFn);
}

void ResearchesListCtrl::DeleteSelected()
{
    std::vector<int> ids;
    for (long item = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (GetId(static_cast<int>(item)) != -1)
            ids.push_back(GetId(static_cast<int>(item)));
    if (ids.empty() || !AskDelete(this, ids.size() > 1))
        return;
    ResearchData::DeleteAll(ids);
    GetValues();
}

int ResearchesListCtrl::GetId(int row) const
{
    if (row < 0 || static_cast<size_t>(row) >= rows.GetCount())
        return -1;
    return rows[row].researchId;
}

void ResearchesListCtrl::OpenRow(int row)
{
    const int id = GetId(row);
    if (id != -1)
        ResearchCommands::OpenResearch(id);
}

void ResearchesListCtrl::OnActivate(wxListEvent& event)
{
    OpenRow(static_cast<int>(event.GetIndex()));
}

void ResearchesListCtrl::OnColClick(wxListEvent& event)
{
    Sort(event.GetColumn());
}

int ResearchesListCtrl::SortResearchno(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(Row(a).researchId, Row(b).researchId);
}

int ResearchesListCtrl::SortNickname(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortString(Row(a).nickname, Row(b).nickname);
}

int ResearchesListCtrl::SortRContactsid(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortInt(Row(a).clientId, Row(b).clientId);
}

int ResearchesListCtrl::SortRName(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortString(Row(a).name, Row(b).name);
}

int ResearchesListCtrl::SortRDate(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortDate(Row(a).date, Row(b).date);
}
