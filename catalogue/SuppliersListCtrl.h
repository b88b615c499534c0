#pragma once

#include "common/ContactsListCtrl.h"

class wxListEvent;

// The suppliers found by the suppliers page, with a status icon for lines not yet sent (2)
// and an open purchase order (4). Activating a supplier opens it in the supplier editor.
class SuppliersListCtrl : public ContactsListCtrl
{
public:
    SuppliersListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);

    // Unread, the user told, when the rows could not be read: the rows shown before stay.
    ReadOutcome GetValues();
    // Opens the row's supplier in the supplier editor unless one is open already.
    void OpenRow(int index);

    void Sort(int column) override;

    static int SortSupplierStatus(ZAVRow** first, ZAVRow** second);
    static int SortSupplierno(ZAVRow** first, ZAVRow** second);
    static int SortCompany(ZAVRow** first, ZAVRow** second);
    static int SortAccount(ZAVRow** first, ZAVRow** second);
    static int SortCountry(ZAVRow** first, ZAVRow** second);
    static int SortPhone(ZAVRow** first, ZAVRow** second);
    static int SortEmail(ZAVRow** first, ZAVRow** second);

    // Which status comes first: 0 lines to send, 1 open order. Shared by every suppliers
    // list for the whole run; each status sort toggles it.
    static int m_flagsSort;

private:
    void OnActivate(wxListEvent& event);

    wxDECLARE_EVENT_TABLE();
};
