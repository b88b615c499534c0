#include "orders/OrderLineEdits.h"

#include "data/LogHold.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"

#include <wx/log.h>

namespace
{
enum class LostDelete
{
    Deleted,
    NotDeleted,
    NotKnown
};

// After a deletion whose answer was lost, on a connection of its own: the deletion writes every
// line or none, so a line still stored as the list read it says none was deleted, and no line
// left so says they all were.
LostDelete LookForDeleted(const std::vector<OrderItemRow>& lines)
{
    ZAVTables tables;
    if (!tables.GetDb())
        return LostDelete::NotKnown;
    for (const OrderItemRow& line : lines)
    {
        bool unchanged = false;
        if (!line.IsStoredAsRead(&tables, &unchanged))
            return LostDelete::NotKnown;
        if (unchanged)
            return LostDelete::NotDeleted;
    }
    return LostDelete::Deleted;
}
} // namespace

namespace OrderLineEdits
{
bool DeleteLines(int listType, std::vector<OrderItemRow> lines, bool removeEmptyOrders)
{
    // Each line is written only while it is as the list read it: a repeat finds it changed and
    // writes nothing, so it needs no key.
    UnitFailure failure;
    // Held until the outcome is known: a commit whose answer was lost is told here, in words,
    // once it is known whether the lines went, never in the client library's.
    LogHold held;
    const bool deleted = RunIdempotentUnitOfWork(
        [&](ZAVTables& tables) {
            for (OrderItemRow line : lines)
            {
                if (!line.SaveItem(&tables, listType, 0, line.supplierId, false))
                    return false;
                if (removeEmptyOrders &&
                    !(tables.RemoveOrderIfEmpty(line.coId) && tables.RemoveOrderIfEmpty(line.poId)))
                    return false;
            }
            return true;
        },
        &failure);
    if (!failure.commitUnconfirmed)
        held.PassOn();
    else
        held.Drop();
    if (deleted)
    {
        wxLogMessage("Item update proceed successfully");
        return true;
    }
    if (failure.commitUnconfirmed)
    {
        // The server's answer was lost: whether the lines went is looked for before anything is
        // told, as a deletion that was stored is no error.
        switch (LookForDeleted(lines))
        {
        case LostDelete::Deleted:
            wxLogMessage("The lines were deleted; the server's answer was lost on the way");
            return true;
        case LostDelete::NotKnown:
            wxLogWarning("The database server did not confirm the deletion of the lines: whether they were "
                         "deleted is not known. Read the list again once the server answers.");
            return false;
        case LostDelete::NotDeleted:
            break;
        }
    }
    wxLogWarning("An error occured during items suppression");
    return false;
}

void RemoveHeldBooks(const std::vector<OrderItemRow>& held, bool toStock)
{
    for (const OrderItemRow& book : held)
    {
        // This book's removal with its return to stock, or neither. A repeat finds the held book
        // gone and writes nothing: it needs no key.
        RunIdempotentUnitOfWork([&](ZAVTables& tables) {
            // Only the books the list showed go back to stock: a held book that a till sold from
            // meanwhile is left alone and named.
            int quantity = 0;
            bool found = false;
            if (!tables.LockReserve(book.id, &quantity, &found) || !found || quantity != book.quantity)
            {
                if (found)
                    wxLogWarning(
                        L"Book held n\u00b0 %04d was changed at another station (%d held now)\nChanges won't be saved",
                        book.id, quantity);
                return false;
            }
            if (toStock && !tables.IncreaseStock(book.isbn, book.quantity))
                return false;
            return tables.DeleteWhere("reserves", "reserves.id", book.id);
        });
    }
}
} // namespace OrderLineEdits
