#pragma once

#include "common/ZAVListCtrl.h"

#include <wx/string.h>

// One author link of a book.
class BookauthorRow : public ZAVRow
{
public:
    BookauthorRow() = default;

    int authorId = 0;
    wxString type;
    wxString lastName; // with " *" when the book is listed under this author
    wxString firstName;
    bool hasNote = false;

private:
    wxDECLARE_DYNAMIC_CLASS(BookauthorRow);
};

using ArrayOfBookauthorRows = ZAVRowArray<BookauthorRow>;

// The authors of one book. Every change made through it is committed at once and the list
// reloads in the server's order. Its "Remove" popup entry (9008) is handled by the owner,
// which calls DeleteRow.
class BookauthorsListCtrl : public ZAVListCtrl
{
public:
    BookauthorsListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = 0);

    // The owner's list-author id; a null argument keeps the one given before. False when the
    // rows could not be read: the rows shown before stay.
    bool GetValues(int* listAuthorsId);
    // The author id of a row, -1 outside the rows.
    int GetId(int row) const;
    const ArrayOfBookauthorRows& GetRows() const { return m_rows; }

    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemImage(long row) const override;
    void Sort(int column) override;

    // Ascending, empty texts last; the last name as shown, with its mark.
    static int SortType(ZAVRow** first, ZAVRow** second);
    static int SortLastname(ZAVRow** first, ZAVRow** second);
    static int SortFirstname(ZAVRow** first, ZAVRow** second);

    // The book whose authors are listed.
    wxString m_isbn;

private:
    void DeleteSelected() override;
    void OnActivate(wxListEvent& event);
    void OnColClick(wxListEvent& event);

    ArrayOfBookauthorRows m_rows;
    int* m_listAuthorsId = nullptr;

    wxDECLARE_EVENT_TABLE();
};
