#pragma once

#include "app/ZAVApp.h"
#include "common/ZAVListCtrl.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

// The smallest list that follows the derived-list protocol: rows of text cells, each column
// showing the cell its field id names; the first column sorts with empty texts last.
class TestRow : public ZAVRow
{
public:
    TestRow() = default;
    explicit TestRow(const std::vector<wxString>& cells_) : cells(cells_) {}
    std::vector<wxString> cells;
};

inline int SortFirstCell(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortString(static_cast<TestRow*>(*a)->cells[0], static_cast<TestRow*>(*b)->cells[0]);
}

struct TestColumn
{
    wxString label;
    int width = 10;
    bool printable = true;
    bool rightAlign = false;
    bool clip = true;
    ColumnHolds holds = ColumnHolds::Text;
};

class TestList : public ZAVListCtrl
{
public:
    TestList(wxWindow* parent, const wxString& subPath, const std::vector<TestColumn>& columns,
             const wxSize& size = wxSize(600, 300))
        : ZAVListCtrl(parent, wxID_ANY, "the test rows", wxDefaultPosition, size, 0)
    {
        SetConfigPath(subPath);
        AllocColumns(static_cast<int>(columns.size()));
        for (size_t i = 0; i < columns.size(); ++i)
            AddColumn(static_cast<int>(i), columns[i].label, columns[i].width,
                      i == 0 ? SortFirstCell : nullptr, columns[i].printable,
                      columns[i].rightAlign, columns[i].clip, columns[i].holds);
        LoadConfig();
        ResizeColumns();
        SetItemCount(0);
    }

    void SetRows(const std::vector<std::vector<wxString>>& rows)
    {
        m_rows.Clear();
        for (const std::vector<wxString>& cells : rows)
            m_rows.Add(TestRow(cells));
        SetItemCount(static_cast<long>(m_rows.GetCount()));
        FitCodesToRows();
    }

    // Reads the rows again through the list's own reload, `load` filling the fresh rows.
    bool ReloadWith(const std::function<bool(ZAVRowArray<TestRow>*)>& load) { return Reload(m_rows, load); }
    size_t RowsHeld() const { return m_rows.GetCount(); }
    const TestRow& Row(size_t row) const { return m_rows[row]; }

    void Select(std::initializer_list<long> rows)
    {
        for (long row : rows)
            SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    void Sort(int column) override
    {
        m_sort = GetColSort(column);
        m_rows.Sort(m_sort);
        SetItemCount(static_cast<long>(m_rows.GetCount()));
    }

    using ZAVListCtrl::m_colClicked;

    // Highest row whose text the control asked for, how many cells it asked for (over every
    // repaint) and which rows.
    mutable long m_lastFormatted = -1;
    mutable long m_formatted = 0;
    mutable std::set<long> m_formattedRows;

protected:
    wxString OnGetItemText(long item, long column) const override
    {
        if (item < 0 || item >= static_cast<long>(m_rows.GetCount()) || column >= GetColUsed())
            return wxString();
        m_lastFormatted = std::max(m_lastFormatted, item);
        ++m_formatted;
        m_formattedRows.insert(item);
        const std::vector<wxString>& cells = m_rows[item].cells;
        const size_t field = static_cast<size_t>(GetColumn(column).fieldId);
        return field < cells.size() ? cells[field] : wxString();
    }
    int OnGetItemImage(long) const override { return -1; }

private:
    ZAVRowArray<TestRow> m_rows;
    ZAVSortFunc m_sort = nullptr;
};
