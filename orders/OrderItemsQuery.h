#pragma once

#include "orders/OrderItemRow.h"

#include <wx/string.h>

class ZAVTables;

// What the order-line lists read, apart from any window: the statement of each list kind,
// the loading of its lines and the texts and images the lines carry.
namespace OrderItemsQuery
{
// The owner's filter; 0 or empty when not set.
struct Filter
{
    int contactId = 0;
    int orderId = 0;
    wxString isbn;
};

// The statement of list kinds 0, 1, 3, 7 and 8; empty when the kind's filter is not set.
wxString Statement(int listType, const Filter& filter);
// The statement of the held-books kinds 9 and 10; empty when no filter is set.
wxString ReservesStatement(const Filter& filter);

// Replace *rows by the lines of the kind; false (after a warning) when the statement is
// empty or fails, with *rows left empty.
// Each in one statement: the lines come with their book's title, their client and their
// supplier's name.
bool LoadLines(int listType, const Filter& filter, ArrayOfOrderItemRows* rows);
bool LoadReserves(const Filter& filter, ArrayOfOrderItemRows* rows);
bool LoadLines(ZAVTables& tables, int listType, const Filter& filter, ArrayOfOrderItemRows* rows);
bool LoadReserves(ZAVTables& tables, const Filter& filter, ArrayOfOrderItemRows* rows);

// Shared list image: 1 pending, 6 fully delivered, 4 on a purchase order otherwise.
int StatusImage(const OrderItemRow& line);
// "First Last Company (n° 0042)".
wxString ContactText(int contactId, const wxString& lastName, const wxString& firstName,
                     const wxString& companyName);
} // namespace OrderItemsQuery
