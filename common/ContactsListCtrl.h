#pragma once

#include "common/ContactRow.h"
#include "common/ZAVListCtrl.h"

#include <memory>

class CheckInRow;
class ZAVTables;
class wxListEvent;
class wxPrinter;

// Common base of the clients and suppliers lists: owns the rows, formats their cells by field
// id, shows the status icon of each row, opens the composer on a mailing to the contacts and
// prints an address label per contact. The derived
// lists set the columns, the query and the sorting, and fill the rows.
class ContactsListCtrl : public ZAVListCtrl
{
public:
    // `part`: what the list shows, as the user reads it named ("the clients").
    ContactsListCtrl(wxWindow* parent, wxWindowID id, const wxString& part, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0);
    ~ContactsListCtrl() override;

    void SetSearchValues(const wxString& condition, const wxString& order);
    // The window's own id stays reachable beside the row's contact id (-1 outside the rows).
    using ZAVListCtrl::GetId;
    int GetId(int row) const;
    const ArrayOfContactRows& GetRows() const { return m_rows; }

    wxString OnGetItemText(long row, long column) const override;
    size_t ItemTextLength(long row, long column) const override;
    int OnGetItemImage(long row) const override;

    // The addresses of the selected contacts (all contacts when none is selected) that may
    // receive a mailing, joined by ";".
    const wxString& BuildMailingList();
    virtual void AddMail(int row);
    virtual void PrintAddr(int row);


protected:
    using RowsLoader = ReadOutcome (*)(const wxString& condition, const wxString& order, ArrayOfContactRows* rows);

    // Once the columns are added: the user's widths come back and the rows get their icons.
    void ShowColumns();
    // Refills the rows with the search's contacts, kept in the current sort order. Unread, the
    // user told, when they could not be read: the rows of the same search shown before stay.
    ReadOutcome LoadRows(RowsLoader load);

    ArrayOfContactRows m_rows;
    wxString m_condition;
    wxString m_order;
    ZAVSortFunc m_currentSort = nullptr; // set by the derived lists' sorting, kept on reload

private:
    void DeleteSelected() override;
    void OnColClick(wxListEvent& event);
    void OnSendMail(wxCommandEvent& event);
    void OnPrintAddr(wxCommandEvent& event);

    std::unique_ptr<wxPrinter> m_printer;
    std::unique_ptr<ZAVTables> m_tables;
    bool m_firstLabel = true;
    wxString m_mailingList;

    wxDECLARE_EVENT_TABLE();
};
