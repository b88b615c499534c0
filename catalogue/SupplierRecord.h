#pragma once

#include "data/ReadOutcome.h"
#include "data/UnitOfWork.h"

#include <wx/string.h>

// One supplier as the supplier editor shows it.
struct SupplierRecord
{
    int id = 0; // 0 until first saved
    wxString companyName;
    wxString contactName;
    wxString account;
    int discount = 0;
    int paymentMethodId = 0;
    int orderMethod = 0; // 0 fax, 1 e-mail, 2 CSV file
    wxString website;
    wxString email;
    wxString note;
};

namespace SupplierStore
{
// Reads the supplier through a unit of work of its own; `record` is written only when Read.
ReadOutcome Load(int id, SupplierRecord* record);

// Writes the supplier's own columns through a unit of work of its own, so that a contact
// that is also a client keeps its client columns, its deposit, its default address and phone
// and its pending-order flag. A new supplier is inserted and gets its id. False (logged,
// nothing written) on failure. `key` is the editor's save, kept until it is known stored
// (ContactStore::Write), which sets *outcome.
bool Save(SupplierRecord* record, ActionKey* key, const TryWords& tried, UnitOutcome* outcome = nullptr);
} // namespace SupplierStore
