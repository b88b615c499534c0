#pragma once

#include "data/ReadOutcome.h"
#include "data/UnitOfWork.h"

#include <wx/string.h>

class RowImage;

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

// The fields the editor writes as it shows them, as a save compares them: the editor's save is
// told it after every load (KeyedSave::Shows).
RowImage Image(const SupplierRecord& record);

// Writes the supplier's own columns through the editor's keyed `save`, which tells the user
// what became of it, so that a contact that is also a client keeps its client columns, its
// deposit, its default address and phone and its pending-order flag. A new supplier is
// inserted and gets its id. A stored one gets only the fields the user changed since the
// editor showed them, never over another station's change: where another station changed a
// field the user changed too, nothing is written and *record becomes what the editor shows
// next (save.MetOtherChange()); a supplier deleted meanwhile is told (save.MetNoRow()). True
// once stored.
bool Save(KeyedSave& save, SupplierRecord* record);
} // namespace SupplierStore
