#include "catalogue/SupplierRecord.h"

#include "catalogue/ContactStore.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/RecordFields.h"
#include "data/ZAVTables.h"

#include <wx/intl.h>

#include <vector>

namespace
{
// The fields the editor stores as it shows them, in the words of its form. Whether the
// contact is a supplier is set when it is made, never by a later save.
const RecordFields<SupplierRecord>& Fields()
{
    static const RecordFields<SupplierRecord> fields = [] {
        RecordFields<SupplierRecord> f;
        f.Text("contacts.companyName", _("Company"), &SupplierRecord::companyName)
            .Text("contacts.contactName", _("Contact name"), &SupplierRecord::contactName)
            .Text("contacts.accountNumber", wxString::FromUTF8("Account n\u00b0"), &SupplierRecord::account)
            .Int("contacts.usualDiscount", _("Usual discount"), &SupplierRecord::discount)
            .Int("contacts.paymentmethods_id", _("Payment method"), &SupplierRecord::paymentMethodId)
            .Int("contacts.orderMethod", _("Order method"), &SupplierRecord::orderMethod)
            .Text("contacts.website", _("Website"), &SupplierRecord::website)
            .Text("contacts.email", _("E-mail"), &SupplierRecord::email)
            .Text("contacts.note", _("Note"), &SupplierRecord::note);
        return f;
    }();
    return fields;
}
} // namespace

namespace SupplierStore
{
ReadOutcome Load(int id, SupplierRecord* record)
{
    ZAVTables tables;
    const ReadOutcome read = ContactStore::Read(tables, id);
    if (!read.IsRead())
        return read.Pass();
    const ContactsTable& c = *tables.m_contacts;
    record->id = id;
    record->companyName = GetText(c.companyName);
    record->contactName = GetText(c.contactName);
    record->account = GetText(c.accountNumber);
    record->discount = c.usualDiscount;
    record->paymentMethodId = c.paymentmethods_id;
    record->orderMethod = c.orderMethod;
    record->website = GetText(c.website);
    record->email = GetText(c.email);
    record->note = GetText(c.note);
    return ReadOutcome::Read();
}

RowImage Image(const SupplierRecord& record)
{
    return Fields().Image(record);
}

bool Save(KeyedSave& save, SupplierRecord* record)
{
    if (record->id == 0)
    {
        const auto fillNew = [&](ContactsTable& c) {
            c.isSupplier = 1;
            SetText(c.companyName, record->companyName);
            SetText(c.contactName, record->contactName);
            SetText(c.accountNumber, record->account);
            c.usualDiscount = static_cast<unsigned short>(record->discount);
            c.paymentmethods_id = static_cast<unsigned short>(record->paymentMethodId);
            c.orderMethod = static_cast<unsigned short>(record->orderMethod);
            SetText(c.website, record->website);
            SetText(c.email, record->email);
            SetText(c.note, record->note);
        };
        return ContactStore::SaveNew(save, &record->id, Image(*record), fillNew) == UnitOutcome::Stored;
    }
    const int id = record->id;
    const auto reload = [id](SupplierRecord* stored) { return Load(id, stored); };
    return Fields().Save(save, RowKey::ById("contacts", id), record, reload, {}, _("Changes won't be saved"),
                         wxString::Format(wxString::FromUTF8("Supplier n\u00b0 %04d"), id),
                         "contact") == UnitOutcome::Stored;
}
} // namespace SupplierStore
