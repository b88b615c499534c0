#pragma once

#include "data/UnitOfWork.h"
#include "orders/OrderItemRow.h"

#include <wx/datetime.h>
#include <wx/string.h>

// An order being prepared in memory: its lines and the client-order header fields that the
// order dialog edits. Nothing of it reaches the database until the order is proceeded.
class OrdersData
{
public:
    explicit OrdersData(bool stock);

    // Stock drafts only: replaces the lines by one line per sale of that day, each with the
    // book's current price and usual supplier and the sold quantity. Not read, the lines stay.
    ReadOutcome LoadSales(const wxDateTime& day);

    wxDateTime date;
    wxString dateText;
    ArrayOfOrderItemRows lines;
    bool isStock = false;
    int treatmentId = 0;
    wxString clientOrderRef;
    wxString note;
    int clientId = 0;
    wxString clientName;
    int shipAddressId = 0;
    wxString shipAddress;
    int billAddressId = 0;
    wxString billAddress;
    // The proceeding of this draft, kept until it is known stored: a Proceed repeated after a
    // lost answer never orders the lines twice.
    ActionKey proceedKey;
    // The last Proceed was not confirmed: the draft stays as it was tried, and the next
    // Proceed asks the server first, until it is known whether it was stored.
    bool proceedUnconfirmed = false;
    // What the user reads of that Proceed ("The stock order of 2 lines of 12:04").
    wxString proceedTried;
};
