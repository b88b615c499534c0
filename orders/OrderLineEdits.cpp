#include "orders/OrderLineEdits.h"

#include "common/DeleteUnit.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace OrderLineEdits
{
bool DeleteLines(int listType, std::vector<OrderItemRow> lines, bool removeEmptyOrders)
{
    const auto work = [&](ZAVTables& tables) {
        for (OrderItemRow line : lines)
        {
            if (!line.SaveItem(&tables, listType, 0, line.supplierId, false))
                return false;
            if (removeEmptyOrders && !(tables.RemoveOrderIfEmpty(line.coId) && tables.RemoveOrderIfEmpty(line.poId)))
                return false;
        }
        return true;
    };
    switch (RunDelete(work, lines.size() == 1 ? _("the order line") : _("the order lines")))
    {
    case DeleteOutcome::Deleted:
        wxLogMessage("Item update proceed successfully");
        return true;
    case DeleteOutcome::NotDeleted:
        wxLogWarning("An error occured during items suppression");
        return false;
    case DeleteOutcome::MaybeDeleted:
        break; // told in words
    }
    return false;
}

void RemoveHeldBooks(const std::vector<OrderItemRow>& held, bool toStock)
{
    for (const OrderItemRow& book : held)
    {
        // This book's removal with its return to stock, or neither. A repeat finds the held book
        // gone and writes nothing.
        const auto work = [&](ZAVTables& tables) {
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
        };
        const DeleteOutcome outcome = RunDelete(work, wxString::Format(L"Book held n\u00b0 %04d", book.id));
        (void)outcome; // told; the list is read again either way
    }
}
} // namespace OrderLineEdits
