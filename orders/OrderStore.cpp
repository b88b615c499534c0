#include "orders/OrderStore.h"

#include "common/HeldTries.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"
#include "orders/OrderItemsQuery.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace
{
// The columns joined to an address.
struct JoinedPlace
{
    char postcode[TextBytes(63)] = {};
    char place[TextBytes(255)] = {};
    char country[TextBytes(63)] = {};
};

template <size_t N>
void BindText(mysqlTable& table, unsigned index, const char* column, char (&buffer)[N])
{
    table.SetColDefs(index, column, DB_DATA_TYPE_TEXT, buffer, MYSQL_TYPE_VAR_STRING, N, false, false,
                     false, true);
}

void AddLine(wxString* text, const wxString& part, const char* after)
{
    if (!part.empty())
        *text += part + after;
}

const unsigned kAddressColumns = 9;

// What GetNext's false says: no row, or a row that could not be read.
ReadOutcome NoRow(const mysqlTable& table, const mysqlDb* db)
{
    return table.RowRefused() ? ReadOutcome::UnreadOn(db) : ReadOutcome::NotFound();
}
} // namespace

namespace OrderStore
{
ReadOutcome ReadOrder(ZAVTables& tables, int orderId, OrderHeader* header, wxDateTime* date)
{
    OrdersTable* orders = tables.m_orders.get();
    if (!orders)
        return ReadOutcome::UnreadOn(tables.GetDb());
    orders->ClearMemberVars(false);
    orders->id = orderId;
    if (!orders->QueryOnKeyFields(false))
        return ReadOutcome::UnreadOn(tables.GetDb());
    if (!orders->GetNext())
        return NoRow(*orders, tables.GetDb());
    header->clientId = orders->contacts_id;
    header->shipAddressId = orders->ship_addresses_id;
    header->billAddressId = orders->bill_addresses_id;
    header->treatmentId = orders->ordertreatments_id;
    header->note = GetText(orders->note);
    header->clientOrderRef = GetText(orders->clientOrderRef);
    *date = GetDate(orders->date);
    return ReadOutcome::Read();
}

bool InsertOrder(ZAVTables& tables, const OrderHeader& header, int* newId)
{
    OrdersTable* orders = tables.m_orders.get();
    ContactsTable* contacts = tables.m_contacts.get();
    if (!orders || !contacts)
        return false;
    orders->ClearMemberVars(false);
    orders->contacts_id = header.clientId;
    orders->ordertreatments_id = static_cast<unsigned short>(header.treatmentId);
    SetDate(orders->date, wxDateTime::Today());
    SetText(orders->clientOrderRef, header.clientOrderRef);
    SetText(orders->note, header.note);
    orders->orderStatus = 0;
    orders->ship_addresses_id = header.shipAddressId;
    orders->bill_addresses_id = header.billAddressId;
    if (!orders->Insert())
    {
        LogSqlFailure("Error executing SQL INSERT Query");
        return false;
    }
    if (orders->GetInsertedId() <= 0)
    {
        LogSqlFailure("Error executing SQL INSERT Query");
        return false;
    }
    *newId = orders->GetInsertedId();

    const wxString set = wxSQL::SetInt(wxString(), "contacts.hasOrderPending", 1);
    const wxString where = wxSQL::WhereInt(wxString(), "contacts.id", header.clientId);
    long matched = 0;
    if (!contacts->Update(wxSQL::NewWhere(wxSQL::NewUpdate("contacts", set), where), &matched))
    {
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    }
    // An order is never stored for a client another station deleted since it was chosen.
    if (matched == 0)
    {
        wxLogWarning(L"Client n\u00b0 %04d was deleted at another station: the order was not stored", header.clientId);
        return false;
    }
    return true;
}

const RecordFields<OrderHeader>& HeaderFields()
{
    static const RecordFields<OrderHeader> fields = [] {
        RecordFields<OrderHeader> f;
        f.Int("orders.ordertreatments_id", _("Order treatment"), &OrderHeader::treatmentId)
            .Text("orders.clientOrderRef", _("Client order ref."), &OrderHeader::clientOrderRef)
            .Text("orders.note", _("Note"), &OrderHeader::note)
            .Int("orders.ship_addresses_id", _("Shipping address"), &OrderHeader::shipAddressId)
            .Int("orders.bill_addresses_id", _("Billing address"), &OrderHeader::billAddressId);
        return f;
    }();
    return fields;
}

OrderHeader HeaderToSave(const OrderHeader& shown, const OrderHeader& typed)
{
    OrderHeader header = typed;
    if (header.treatmentId == 0)
        header.treatmentId = shown.treatmentId;
    if (header.clientOrderRef.empty())
        header.clientOrderRef = shown.clientOrderRef;
    if (header.note.empty())
        header.note = shown.note;
    return header;
}

ReadOutcome ReadContact(ZAVTables& tables, int contactId)
{
    ContactsTable* contacts = tables.m_contacts.get();
    if (!contacts)
        return ReadOutcome::UnreadOn(tables.GetDb());
    contacts->ClearMemberVars(false);
    contacts->id = contactId;
    if (!contacts->QueryOnKeyFields(false))
        return ReadOutcome::UnreadOn(tables.GetDb());
    if (!contacts->GetNext())
        return NoRow(*contacts, tables.GetDb());
    return ReadOutcome::Read();
}

ReadValue<wxString> ReadClientName(ZAVTables& tables, int clientId)
{
    const ReadOutcome read = ReadContact(tables, clientId);
    if (!read.IsRead())
        return read.Pass();
    const ContactsTable* contacts = tables.m_contacts.get();
    return OrderItemsQuery::ContactText(clientId, GetText(contacts->lastName), GetText(contacts->firstName),
                                        GetText(contacts->companyName));
}

ReadValue<wxString> ReadAddress(ZAVTables& tables, int addressId)
{
    if (!tables.GetDb())
        return ReadOutcome::UnreadOn(nullptr);
    wxString stmt = wxSQL::NewSelect("addresses");
    stmt = wxSQL::AddField(wxSQL::AddField(wxSQL::AddField(stmt, "places.postcode"), "places.place"), "countries.name");
    stmt = wxSQL::NewFrom(stmt, "addresses");
    stmt = wxSQL::LeftJoin(stmt, "places", "addresses.places_id", "places.id");
    stmt = wxSQL::LeftJoin(stmt, "countries", "places.countries_id", "countries.id");
    stmt = wxSQL::NewWhere(stmt, wxSQL::WhereInt(wxString(), "addresses.id", addressId));

    AddressesTable addresses(tables.GetDb(), 3);
    JoinedPlace place;
    BindText(addresses, kAddressColumns, "places.postcode", place.postcode);
    BindText(addresses, kAddressColumns + 1, "places.place", place.place);
    BindText(addresses, kAddressColumns + 2, "countries.name", place.country);
    addresses.ClearMemberVars(false);
    if (!addresses.QueryBySqlStmt(stmt))
        return ReadOutcome::UnreadOn(tables.GetDb());
    if (!addresses.GetNext())
        return NoRow(addresses, tables.GetDb());
    wxString result;
    AddLine(&result, GetText(addresses.street1), "\n");
    AddLine(&result, GetText(addresses.street2), "\n");
    AddLine(&result, GetText(addresses.street3), "\n");
    AddLine(&result, GetText(place.postcode), " ");
    AddLine(&result, GetText(place.place), "\n");
    AddLine(&result, GetText(place.country), "");
    return result;
}

bool StoreLines(ZAVTables& tables, const ArrayOfOrderItemRows& lines, int clientOrderId,
                std::vector<std::size_t>* stored, wxString* busy)
{
    stored->clear();
    for (std::size_t i = 0; i < lines.GetCount(); ++i)
    {
        OrderItemRow line = lines.Item(i);
        line.coId = clientOrderId;
        // A line without supplier is never inserted: the user agreed beforehand to skip it.
        if (line.supplierId == 0)
            continue;
        if (busy != nullptr)
            *busy = wxString::Format("The book ISBN '%s' (%s)", line.isbn, line.title);
        if (!line.AddItem(&tables))
            return false;
        stored->push_back(i);
    }
    return true;
}

void RemoveLines(ArrayOfOrderItemRows* lines, const std::vector<std::size_t>& stored)
{
    for (auto it = stored.rbegin(); it != stored.rend(); ++it)
        lines->RemoveAt(*it);
}
} // namespace OrderStore

namespace OrderStore
{
namespace
{
// Every order's status and its contact's pending flag, in `tables`: false when the orders could
// not be read. An order that could not be written is counted, not fatal.
bool RecomputeIn(ZAVTables& tables, IntegrityResult* result)
{
    OrdersTable* orders = tables.m_orders.get();
    if (!orders)
        return false;
    orders->ClearMemberVars(false);
    orders->m_whereClause = wxSQL::Where(wxString(), "orders.id", "<>", "0");
    orders->m_orderByClause.clear();
    orders->m_fromClause.clear();
    if (!orders->Query(false))
    {
        LogSqlFailure("Error executing SQL Query - FROM : %s - WHERE : %s - ORDER %s", "[none]",
                     orders->m_whereClause, "[none]");
        return false;
    }
    result->queried = true;
    // The statuses are written on the same connection while the orders are read: collect the
    // ids first.
    std::vector<int> ids;
    while (orders->GetNext())
        ids.push_back(orders->id);
    for (int id : ids)
    {
        ++result->orders;
        if (!tables.UpdateOrderStatus(id))
            ++result->failed;
    }
    return true;
}
} // namespace

IntegrityResult RecomputeOrderStatuses()
{
    IntegrityResult result;
    // Worked out again from the lines each time: a repeat writes the same, so each check is a
    // try of its own, with a key of its own.
    const ActionKey key;
    const TryWords tried{"The integrity check of " + wxDateTime::Now().Format("%H:%M"), "run again"};
    UnitFailure failure;
    result.outcome = RunKeyedUnitOfWork(
        key, tried,
        [&result](ZAVTables& tables) {
            result = IntegrityResult();
            return RecomputeIn(tables, &result);
        },
        &failure);
    if (result.outcome == UnitOutcome::Unknown)
    {
        wxLogWarning("The database server did not confirm the integrity check and cannot be asked now: it may have "
                     "been stored. It is looked for as soon as the server answers, and you will read what became "
                     "of it.");
        // No window holds it: checking again is a check of its own.
        HeldTries::Leave(key, tried);
    }
    else
        TellUnitOutcome(result.outcome, wxString(), failure, wxString(), "integrity check");
    return result;
}

wxString IntegrityReport(const IntegrityResult& result)
{
    if (result.outcome == UnitOutcome::Unknown)
        return "Integrity check not confirmed: the changes may have been saved";
    if (!result.queried)
        return "Integrity check failed: the orders could not be read";
    if (result.outcome != UnitOutcome::Stored)
        return "Integrity check failed: the changes could not be saved";
    if (result.failed > 0)
        return wxString::Format("Integrity checked: %d of %d orders could not be updated", result.failed,
                                result.orders);
    return "Integrity checked";
}
} // namespace OrderStore
