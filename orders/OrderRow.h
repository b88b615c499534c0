#pragma once

#include "common/ZAVRow.h"

#include <wx/datetime.h>
#include <wx/string.h>

class mysqlDb;

// The kinds of orders lists. Whether an order is a client or a purchase order follows from the
// kind: the same orders row is told apart only by how its lines point to it.
namespace OrdersListType
{
enum
{
    ClientOrders = 0,           // open client orders
    PurchaseOrders = 1,         // open purchase orders
    BookPurchaseOrders = 10,    // open purchase orders with a line for one book
    SupplierPurchaseOrders = 11, // open purchase orders of one supplier
    DeliveryPurchaseOrders = 12 // purchase orders of one delivery, open or not
};

bool IsPurchase(int type);
} // namespace OrdersListType

// One order of an orders list, with what is still to deliver of it.
class OrderRow : public ZAVRow
{
public:
    int orderId = 0;
    int contactId = 0;
    wxString name;
    wxString dateText;
    wxDateTime date;
    int quantity = 0; // books not yet delivered on the counted lines
    int lines = 0;    // lines not yet fully delivered

private:
    wxDECLARE_DYNAMIC_CLASS(OrderRow);
};

using ArrayOfOrderRows = ZAVRowArray<OrderRow>;

// What the orders lists read, apart from any window.
namespace OrdersQuery
{
// The open orders of a list kind, filtered by a contact (when not 0) or else a book (when
// not empty); one row per order.
wxString Statement(int type, int contactId, const wxString& isbn);
// The purchase orders a delivery brought, complete or not, each with all its lines counted.
wxString DeliveryStatement(int deliveryId);
// Replaces *rows by the orders the statement selects, each with its undelivered lines
// counted by the statement itself. False (after a warning) when the statement is empty or
// fails.
bool Load(const wxString& stmt, ArrayOfOrderRows* rows);
bool Load(mysqlDb* db, const wxString& stmt, ArrayOfOrderRows* rows);
} // namespace OrdersQuery
