#pragma once

#include "common/ContactsListCtrl.h"

class wxListEvent;

// The clients found by the clients page, with a status icon for a research (2), an open
// order (4) and books held (8). Activating a client opens it in the client editor, or in a
// selection dialog chooses it.
class ClientsListCtrl : public ContactsListCtrl
{
public:
    ClientsListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);

    // Unread, the user told, when the rows could not be read: the rows shown before stay.
    ReadOutcome GetValues();
    // Opens the row's client in the client editor unless one is open already.
    void OpenRow(int index);

    void Sort(int column) override;

    static int SortClientStatus(ZAVRow** first, ZAVRow** second);
    static int SortClientno(ZAVRow** first, ZAVRow** second);
    static int SortLastname(ZAVRow** first, ZAVRow** second);
    static int SortFirstname(ZAVRow** first, ZAVRow** second);
    static int SortSchoolComp(ZAVRow** first, ZAVRow** second);
    static int SortPostcode(ZAVRow** first, ZAVRow** second);
    static int SortEmail(ZAVRow** first, ZAVRow** second);

    // Which status comes first: 0 research, 1 open order, 2 books held. Shared by every
    // clients list for the whole run; each status sort moves it on.
    static int m_flagsSort;

private:
    void OnActivate(wxListEvent& event);

    wxDECLARE_EVENT_TABLE();
};
