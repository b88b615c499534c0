#pragma once

#include "data/ReadOutcome.h"
#include "data/RecordFields.h"
#include "data/UnitOfWork.h"
#include "orders/OrderItemRow.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstddef>
#include <vector>

class ZAVTables;

// The header of a client order as the order dialog edits it.
struct OrderHeader
{
    int clientId = 0;
    int treatmentId = 0; // 0: none chosen
    wxString clientOrderRef;
    wxString note;
    int shipAddressId = 0;
    int billAddressId = 0;
};

// What the order dialog reads and writes, apart from any window. Every write runs in the
// caller's unit of work and never commits.
namespace OrderStore
{
// The order's header and date; the caller tells what could not be read or was not found.
ReadOutcome ReadOrder(ZAVTables& tables, int orderId, OrderHeader* header, wxDateTime* date);
// Inserts an open client order dated today and marks its client as having an order pending;
// false, told, when another station deleted the client.
bool InsertOrder(ZAVTables& tables, const OrderHeader& header, int* newId);
// The header fields the order dialog edits on a stored client order, as a save writes them:
// the client, the date and the status stay the order's own.
const RecordFields<OrderHeader>& HeaderFields();
// The header a save of what was typed writes, from the header as the dialog shows it stored:
// no treatment chosen and an empty reference or note leave what the order holds, so clearing
// a field in the dialog does not erase it.
OrderHeader HeaderToSave(const OrderHeader& shown, const OrderHeader& typed);

// Reads a contact by id into the unit of work's contacts object.
ReadOutcome ReadContact(ZAVTables& tables, int contactId);
// "First Last Company (n° 0042)".
ReadValue<wxString> ReadClientName(ZAVTables& tables, int clientId);
// The address as the dialog shows it: the streets, "postcode place" and the country, one a
// line, each only when not empty.
ReadValue<wxString> ReadAddress(ZAVTables& tables, int addressId);

// Stores the lines, in order, for the client order (0: stock), asking nothing. A line without
// supplier is skipped: the user was asked about it before. Stops at the first failure.
// *stored receives the indices of the lines inserted; *busy (when given) names the book of
// the line being stored.
bool StoreLines(ZAVTables& tables, const ArrayOfOrderItemRows& lines, int clientOrderId,
                std::vector<std::size_t>* stored, wxString* busy = nullptr);
// Removes those lines (indices in ascending order) from the draft.
void RemoveLines(ArrayOfOrderItemRows* lines, const std::vector<std::size_t>& stored);
} // namespace OrderStore

// What a recomputation of every order's status came to.
struct IntegrityResult
{
    bool queried = false;   // the orders could be read
    int orders = 0;
    int failed = 0;         // orders whose status or client flag could not be written
    UnitOutcome outcome = UnitOutcome::NotStored;
};

namespace OrderStore
{
// Recomputes the status of every order and the pending flag of its contact in a keyed unit of
// work of its own, which commits what could be written; an answer lost on the way is told.
IntegrityResult RecomputeOrderStatuses();
// The outcome as the user is told it; "Integrity checked" only when everything was saved.
wxString IntegrityReport(const IntegrityResult& result);
} // namespace OrderStore
