#include "catalogue/SupplierRecord.h"

#include "catalogue/ContactStore.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/ZAVTables.h"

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

bool Save(SupplierRecord* record, ActionKey* key, const TryWords& tried, UnitOutcome* outcome)
{
    wxString set;
    ContactStore::Set(&set, "contacts.isSupplier", 1);
    ContactStore::Set(&set, "contacts.companyName", record->companyName);
    ContactStore::Set(&set, "contacts.contactName", record->contactName);
    ContactStore::Set(&set, "contacts.accountNumber", record->account);
    ContactStore::Set(&set, "contacts.usualDiscount", record->discount);
    ContactStore::Set(&set, "contacts.paymentmethods_id", record->paymentMethodId);
    ContactStore::Set(&set, "contacts.orderMethod", record->orderMethod);
    ContactStore::Set(&set, "contacts.website", record->website);
    ContactStore::Set(&set, "contacts.email", record->email);
    ContactStore::Set(&set, "contacts.note", record->note);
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
    return ContactStore::Write(key, tried, &record->id, set, fillNew, wxString(), nullptr, outcome);
}
} // namespace SupplierStore
