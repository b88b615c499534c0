#pragma once

#include "common/ZAVRowArray.h"
#include "data/Money.h"
#include "data/ReadOutcome.h"

#include <wx/datetime.h>
#include <wx/string.h>

class ZAVTables;

// One order line being checked in, which is also the data of one printed label. Copies are
// independent of their source.
class CheckInRow
{
public:
    CheckInRow();

    // Name line and title of the contact clientId: NotFound when clientId is 0 or no such
    // contact is stored, Unread when it could not be read. Without a unit of work the call uses
    // one of its own. The name is changed only when it was read.
    ReadOutcome LoadContactName(ZAVTables* tables = nullptr);
    // The six address lines of address addressId, or when it is 0 of the contact clientId
    // (its default address first when defaultOnly is set): NotFound when there is none, Unread
    // when it could not be read. The lines are changed only when they were read.
    ReadOutcome LoadAddrData(int addressId, bool defaultOnly, ZAVTables* tables = nullptr);

    int lineId = 0;
    int poId = 0;
    int coId = 0;
    int orderedQty = 0;
    int deliveredQty = 0;
    int qty = 0;
    wxDateTime date;
    wxString isbn;
    Money price;
    wxString category;
    wxString displayCategory;
    int supplierId = 0;
    int clientId = 0;
    wxString clientTitle;
    wxString clientName;
    wxString treatment;
    int billAddrId = 0;
    int shipAddrId = 0;
    wxString street1;
    wxString street2;
    wxString street3;
    wxString postcode;
    wxString place;
    wxString country;
    // The address the lines were last read from.
    int addressRead = 0;

private:
    ReadOutcome ReadContactName(ZAVTables& tables);
    ReadOutcome ReadAddress(int addressId, bool defaultOnly, ZAVTables& tables);
};

using ArrayOfCheckInRows = ZAVRowArray<CheckInRow>;
