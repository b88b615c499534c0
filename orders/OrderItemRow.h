#pragma once

#include "common/ZAVRow.h"
#include "data/Money.h"
#include "data/ReadOutcome.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

class ZAVTables;

// The kinds of order-line lists; a list's kind also decides which change rules apply when
// one of its lines is edited or deleted.
namespace OrderListType
{
enum
{
    ClientOrder = 0,     // lines of one stored client order
    ClientOpenLines = 1, // a client's open client-order lines
    PurchaseOrder = 3,   // lines of one purchase order
    ClientDraft = 5,     // lines of a client-order draft, in memory
    StockDraft = 6,      // lines of a stock-order draft, in memory
    SupplierPending = 7, // a supplier's lines not yet sent
    BookPending = 8,     // a book's lines not yet sent
    ClientHeld = 9,      // books held for a client
    BookHeld = 10        // books held of one book
};

inline bool IsDraft(int type)
{
    return type == ClientDraft || type == StockDraft;
}
} // namespace OrderListType

// One order line: a row of orderdetails, which serves a client order (coId, 0 for stock)
// and the purchase order it went out on (poId, 0 while pending). supplierId is the line's
// supplier, never the client.
//
// Every write runs in the caller's unit of work and never commits: the caller commits when
// all its steps succeeded and rolls back otherwise. A write to a stored line goes through
// only while the row is still as this line read it (ids, supplier, quantities); when another
// station changed, sent or deleted it meanwhile, the write fails with a warning naming the
// line.
class OrderItemRow : public ZAVRow
{
public:
    int id = 0;
    int coId = 0;
    int poId = 0;
    int supplierId = 0;
    wxString isbn;
    wxString title;
    wxString dateText;
    wxDateTime date;
    int quantity = 0;
    int deliveredQuantity = 0;
    Money price;
    Money total;
    wxString supplierName;
    wxString clientName;
    int clientId = 0;
    int statusImage = 0;

    // Fills this line as a new line of one copy of the book; with no unit of work, one of
    // its own is used for the reading. A book not found or not read is told.
    ReadOutcome LoadBookData(const wxString& bookIsbn, ZAVTables* tables);
    // Inserts this line. A line without supplier is not inserted: the user chooses between
    // skipping it (true) and abandoning the whole operation (false).
    bool AddItem(ZAVTables* tables);
    // -1 keeps a column; both -1 is refused.
    bool UpdateIds(ZAVTables* tables, int clientOrderId, int purchaseOrderId);
    // -1 for the quantity means this line's own; -1 keeps the supplier or the delivered quantity.
    bool UpdateItem(ZAVTables* tables, int newQuantity, int newSupplierId, int newDelivered);
    // Adds delivered books to the stored line, counted on the server, never beyond its
    // quantity; this line's count follows.
    bool RaiseDelivered(ZAVTables* tables, int count);
    // Moves `moved` books into a new line on the given orders; the delivered books that no
    // longer fit in what stays go with them.
    bool Split(ZAVTables* tables, int clientOrderId, int purchaseOrderId, int moved, int* newId);
    // Applies the change rules of the list kind for a new quantity (0 deletes the line) and
    // supplier, then drops the line if emptied and refreshes both orders' status.
    bool SaveItem(ZAVTables* tables, int listType, int newQuantity, int newSupplierId, bool notify);
    // The check-in's exchange of client orders between a purchase-order line and a
    // client-order line; *clientLineId receives the line that now carries the delivery.
    // The ids of the lines it splits off are added to *created, when given, in the order made.
    static bool Swap(ZAVTables* tables, int purchaseLineId, int* clientLineId, int moved,
                     std::vector<int>* created = nullptr);

    // Whether the stored line is still as this line read it.
    bool IsStoredAsRead(ZAVTables* tables, bool* unchanged) const;
    // What AddItem asks about a line without supplier.
    wxString NoSupplierQuestion() const;
    // The warning for a line that another station took first.
    wxString ChangedElsewhereText() const;

    // What a smallint unsigned column can hold.
    static bool FitsQuantity(int value) { return value >= 0 && value <= 65535; }
    // A typed quantity: blanks around a whole number that a column can hold; anything else
    // (a sign, letters, too many books) is refused and leaves *value alone.
    static bool ParseQuantity(const wxString& text, int* value);

private:
    bool SaveOrderedClientLine(ZAVTables* tables, int newQuantity, int newSupplierId, bool notify);
    bool SavePurchaseLine(ZAVTables* tables, int newQuantity, int newSupplierId, bool notify);
    bool InsertLine(ZAVTables* tables, int clientOrderId, int purchaseOrderId, int lineQuantity,
                    int lineDelivered, int* newId);

    wxDECLARE_DYNAMIC_CLASS(OrderItemRow);
};

using ArrayOfOrderItemRows = ZAVRowArray<OrderItemRow>;
