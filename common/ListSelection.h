#pragma once

#include <wx/listctrl.h>

#include <vector>

// The indices of a list's selected rows, ascending.
inline std::vector<long> SelectedRows(const wxListCtrl& list)
{
    std::vector<long> rows;
    for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}
