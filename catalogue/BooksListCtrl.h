#pragma once

#include "catalogue/BookRow.h"
#include "common/ZAVListCtrl.h"

// The books found by the books page. A chosen column order is kept across searches.
class BooksListCtrl : public ZAVListCtrl
{
public:
    BooksListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);

    void SetSearchValues(const wxString& condition, const wxString& order);
    // Unread, the user told, when the rows could not be read: the rows shown before stay.
    ReadOutcome GetValues();
    // The row's ISBN, "" outside the rows.
    wxString GetISBN(int index) const;
    const ArrayOfBookRows& GetRows() const { return m_rows; }

    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemImage(long row) const override;
    bool CanOrder() override;
    // Adds the selected books to the stock order (true) or the client order draft.
    void Order(bool stock) override;
    void Sort(int column) override;

    // Column orderings: ascending, empty texts last.
    static int SortIsbn(ZAVRow** first, ZAVRow** second);
    static int SortTitle(ZAVRow** first, ZAVRow** second);
    static int SortAuthor(ZAVRow** first, ZAVRow** second);
    static int SortLevel(ZAVRow** first, ZAVRow** second);
    static int SortBinding(ZAVRow** first, ZAVRow** second);
    static int SortPrice(ZAVRow** first, ZAVRow** second);
    static int SortStock(ZAVRow** first, ZAVRow** second);

private:
    void DeleteSelected() override;
    void OnActivate(wxListEvent& event);
    void OnColClick(wxListEvent& event);

    ArrayOfBookRows m_rows;
    wxString m_condition;
    wxString m_order;
    ZAVSortFunc m_currentSort = nullptr;

    wxDECLARE_EVENT_TABLE();
};
