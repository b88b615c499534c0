#pragma once

#include "orders/HistoryRow.h"

#include <wx/string.h>

class ZAVTables;

// The eight histories of sales, orders and deliveries, and the books of one delivery.
enum class HistoryKind
{
    ClientSales,
    ClientOrders,
    SupplierOrders,
    SupplierDeliveries,
    BookSales,
    BookClientOrders,
    BookPurchaseOrders,
    BookDeliveries,
    DeliveryBooks
};

// What a history reads, apart from any window. The key is a contact number for the client
// and supplier kinds, an ISBN for the book kinds and the delivery's number for the books of
// a delivery.
namespace HistoriesQuery
{
struct Key
{
    int contactId = 0;
    wxString isbn;
};

bool IsBookKind(HistoryKind kind);
// The delivery kinds have no price.
bool HasPrice(HistoryKind kind);
wxString Statement(HistoryKind kind, const Key& key);

struct Sums
{
    int quantity = 0;
    Money total;
};

// Replaces *rows and computes the sums in the same pass. False when nothing was read: the
// statement failed (rows empty, sums 0, after a warning), the unit of work has no connection
// (sums untouched), or a book kind got no ISBN (rows empty, sums 0, nothing sent).
bool Load(HistoryKind kind, const Key& key, ArrayOfHistoryRows* rows, Sums* sums);
bool Load(ZAVTables& tables, HistoryKind kind, const Key& key, ArrayOfHistoryRows* rows, Sums* sums);
} // namespace HistoriesQuery
