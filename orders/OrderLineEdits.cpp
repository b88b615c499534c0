#include "orders/OrderLineEdits.h"

#include "data/ZAVTables.h"

#include <wx/log.h>

namespace OrderLineEdits
{
bool DeleteLines(int listType, std::vector<OrderItemRow> lines, bool removeEmptyOrders)
{
    ZAVTables tables;
    bool deleted = true;
    for (OrderItemRow& line : lines)
    {
        deleted = line.SaveItem(&tables, listType, 0, line.supplierId, false);
        if (deleted && removeEmptyOrders)
            deleted = tables.RemoveOrderIfEmpty(line.coId) && tables.RemoveOrderIfEmpty(line.poId);
        if (!deleted)
            break;
    }
    if (deleted && tables.CommitTrans())
    {
        wxLogMessage("Item update proceed successfully");
        return true;
    }
    tables.RollbackTrans();
    wxLogWarning("An error occured during items suppression");
    return false;
}

void RemoveHeldBooks(const std::vector<OrderItemRow>& held, bool toStock)
{
    ZAVTables tables;
    for (const OrderItemRow& book : held)
    {
        // Only the books the list showed go back to stock: a held book that a till sold from
        // meanwhile is left alone and named.
        int quantity = 0;
        bool found = false;
        if (!tables.LockReserve(book.id, &quantity, &found) || !found || quantity != book.quantity)
        {
            if (found)
                wxLogWarning(L"Book held n\u00b0 %04d was changed at another station (%d held now)\nChanges won't be saved",
                             book.id, quantity);
            tables.RollbackTrans();
            continue;
        }
        if (toStock && !tables.IncreaseStock(book.isbn, book.quantity))
        {
            tables.RollbackTrans();
            continue;
        }
        // Commits this book's removal with its return to stock, or rolls both back.
        tables.DeleteWhere("reserves", "reserves.id", book.id);
    }
}
} // namespace OrderLineEdits
