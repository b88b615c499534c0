#pragma once

#include "orders/OrderItemRow.h"

#include <vector>

// The deletions the order-line lists offer, apart from any window.
namespace OrderLineEdits
{
// Deletes the lines through the change rules of the list kind (quantity 0, own supplier),
// in one unit of work: committed when every line succeeded, else rolled back whole. With
// the flag, the client and purchase orders left without lines are deleted as well.
bool DeleteLines(int listType, std::vector<OrderItemRow> lines, bool removeEmptyOrders);

// Removes books held, each with its return to stock (when asked) in a transaction of its
// own; a book whose return to stock fails stays held.
void RemoveHeldBooks(const std::vector<OrderItemRow>& held, bool toStock);
} // namespace OrderLineEdits
