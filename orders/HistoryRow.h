#pragma once

#include "common/ZAVRow.h"
#include "data/Money.h"

#include <wx/datetime.h>
#include <wx/string.h>

// One line of a history: a sale, an order line or a delivered book. Each history kind fills
// the fields it shows; the others stay empty or 0.
class HistoryRow : public ZAVRow
{
public:
    wxString dateText;
    wxDateTime date;
    wxString isbn;
    wxString title;
    wxString name;
    int orderId = 0;
    int contactId = 0;
    int deliveryId = 0;
    int quantity = 0;
    int notInvoiced = 0; // books of a delivery only: those checked in without an invoice line
    Money total;

private:
    wxDECLARE_DYNAMIC_CLASS(HistoryRow);
};

typedef ZAVRowArray<HistoryRow> ArrayOfHistoryRows;
