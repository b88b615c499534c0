#include "deliveries/CheckInStore.h"

#include "common/ValuesBox.h"
#include "data/BooksTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/SalesTables.h"
#include "data/TypedNumber.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/mysqlDb.h"
#include "data/wxSQL.h"
#include "orders/OrderItemRow.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>

namespace
{
const char kQueryFailed[] = "Error executing SQL Query";
const char kUpdateFailed[] = "Error executing SQL UPADTE Query";
const char kInsertFailed[] = "Error executing SQL INSERT Query";

wxString LineDate(const OrderDetailsTable& line)
{
    const wxDateTime date = GetDate(line.date);
    return date.IsValid() ? date.Format("%d-%m-%Y") : wxString();
}

CheckInRow RowOf(const OrderDetailsTable& line)
{
    CheckInRow row;
    row.lineId = line.id;
    row.poId = line.po_id;
    row.coId = line.co_id;
    row.orderedQty = line.quantity;
    row.deliveredQty = line.deliveredQuantity;
    return row;
}

wxString ContactName(const char* firstName, const char* lastName, const char* companyName)
{
    wxString name;
    const wxString first = GetText(firstName);
    if (!first.empty())
        name << first << " ";
    name << GetText(lastName) << GetText(companyName);
    return name;
}

// Binds one extra result column of a line query to a buffer of the caller.
template <class T>
void BindExtra(mysqlTable& table, unsigned index, const wxString& name, T& buffer, int bufferType)
{
    table.SetColDefs(index, name, bufferType == MYSQL_TYPE_VAR_STRING ? DB_DATA_TYPE_TEXT : DB_DATA_TYPE_INTEGER,
                     &buffer, bufferType, sizeof(buffer), false, false, false, true);
}

wxString OrderedLinesStatement(const wxString& extraFields, const wxString& tables, const wxString& where)
{
    wxString stmt = wxSQL::NewSelect("orderdetails");
    stmt = wxSQL::AddField(stmt, extraFields);
    stmt = wxSQL::NewFrom(stmt, tables);
    stmt = wxSQL::NewWhere(stmt, where);
    return wxSQL::NewOrder(stmt, "orderdetails.date");
}

// The delivery's row of the book raised by `quantity` (`notInvoicedQty` when not invoiced),
// made when the delivery has none yet. One statement on the server, so that two stations
// checking in the same delivery both count.
bool RaiseDeliveredBook(ZAVTables& tables, const CheckInBook& book, int quantity, bool invoiced)
{
    const char* column = invoiced ? "delivery_has_book.quantity" : "delivery_has_book.notInvoicedQty";
    const wxString stmt = wxString::Format(
        "INSERT INTO delivery_has_book (delivery_has_book.deliveries_id, delivery_has_book.books_ISBN,"
        " delivery_has_book.quantity, delivery_has_book.notInvoicedQty) VALUES (%d, '%s', %d, %d)"
        " ON DUPLICATE KEY UPDATE %s = %s + %d",
        book.deliveryId, wxSQL::Escape(book.isbn.Left(63)), invoiced ? quantity : 0, invoiced ? 0 : quantity,
        column, column, quantity);
    // A total beyond what the column holds is refused by the server (strict mode).
    if (!OrderItemRow::FitsQuantity(quantity) || !tables.m_deliveryHasBook->Update(stmt))
    {
        wxLogWarning(kUpdateFailed);
        return false;
    }
    return true;
}

// The books of a client line held for the client of that order: added on the server to the
// held book of this delivery and client order, or held anew.
bool HoldForClient(ZAVTables& tables, const CheckInBook& book, const OrderItemRow& line, int quantity)
{
    ReservesTable& reserves = *tables.m_reserves;
    wxString where = wxSQL::Where(wxString(), "reserves.books_ISBN", book.isbn);
    where = wxSQL::WhereInt(where, "reserves.contacts_id", line.clientId);
    where = wxSQL::WhereInt(where, "reserves.deliveries_id", book.deliveryId);
    where = wxSQL::WhereInt(where, "reserves.orders_id", line.coId);
    const wxString stmt = wxSQL::NewWhere(
        wxSQL::NewUpdate("reserves", wxString::Format("  SET  reserves.quantity = reserves.quantity + %d", quantity)),
        where) + " ORDER BY reserves.id LIMIT 1";
    long matched = 0;
    if (!OrderItemRow::FitsQuantity(quantity) || !reserves.Update(stmt, &matched))
    {
        wxLogWarning(kUpdateFailed);
        return false;
    }
    if (matched != 0)
        return true;
    reserves.ClearMemberVars();
    reserves.orders_id = line.coId;
    reserves.deliveries_id = book.deliveryId;
    SetText(reserves.books_ISBN, book.isbn);
    reserves.contacts_id = line.clientId;
    SetDate(reserves.date, wxDateTime::Today());
    reserves.quantity = static_cast<unsigned short>(quantity);
    reserves.price = book.price;
    if (!reserves.Insert())
    {
        wxLogWarning(kInsertFailed);
        return false;
    }
    return true;
}

// The purchase order counts among the delivery's orders; a row another station made first
// is kept.
bool LinkDeliveredOrder(ZAVTables& tables, int deliveryId, int orderId)
{
    const wxString stmt = wxString::Format(
        "INSERT INTO delivery_has_order (delivery_has_order.deliveries_id, delivery_has_order.orders_id)"
        " VALUES (%d, %d) ON DUPLICATE KEY UPDATE delivery_has_order.orders_id = delivery_has_order.orders_id",
        deliveryId, orderId);
    if (!tables.m_deliveryHasOrder->Update(stmt))
    {
        wxLogWarning(kInsertFailed);
        return false;
    }
    return true;
}

// Names the record the next step changes.
void Naming(wxString* busy, const wxString& record)
{
    if (busy != nullptr)
        *busy = record;
}

wxString LineName(int lineId)
{
    return wxString::Format(L"Order line n\u00b0 %04d", lineId);
}

wxString StockName(const wxString& isbn)
{
    return wxString::Format("The stock of ISBN '%s'", isbn);
}

wxString DeliveryName(int deliveryId)
{
    return wxString::Format(L"Delivery n\u00b0 %04d", deliveryId);
}

// A swap refused on its own (no statement failed, whose error would tell): the line of the
// two that can no longer give `moved` books was changed at another station, and is named.
void NameRefusedSwap(ZAVTables& tables, int purchaseLineId, int clientLineId, int moved, wxString* busy)
{
    if (!tables.GetDb() || tables.GetDb()->LastErrno() != 0)
        return;
    for (int lineId : {clientLineId, purchaseLineId})
    {
        OrderItemRow line;
        if (tables.GetOrderDetail(lineId, &line) && line.quantity - line.deliveredQuantity >= moved)
            continue;
        Naming(busy, LineName(lineId));
        wxLogWarning("%s was changed, delivered or deleted at another station", LineName(lineId));
        return;
    }
}
} // namespace

wxString CheckInStore::BusyQuestion(const wxString& busy, const wxString& serverText)
{
    return BusyText(busy, serverText) + "\nTry again?";
}

wxString CheckInStore::Plural(int count)
{
    return count == 1 ? wxString() : wxString("s");
}

ReadOutcome CheckInStore::FindOpenPurchaseLine(ZAVTables& tables, const wxString& isbn, int supplierId)
{
    if (!tables.m_orderDetails)
        return ReadOutcome::UnreadOn(tables.GetDb());
    wxString where = wxSQL::Where(wxString(), "orderdetails.books_ISBN", isbn);
    where = wxSQL::Where(where, "orderdetails.po_id", "orders.id", true);
    where = wxSQL::Where(where, "orderdetails.quantity", "<>", "orderdetails.deliveredQuantity", true);
    where = wxSQL::Where(where, "orders.orderStatus", "<>", "1", true);
    where = wxSQL::WhereInt(where, "orders.contacts_id", supplierId);
    const wxString stmt =
        wxSQL::NewWhere(wxSQL::NewFrom(wxSQL::NewSelect("orderdetails"), "orderdetails, orders"), where);
    OrderDetailsTable& lines = *tables.m_orderDetails;
    lines.ClearMemberVars();
    if (!lines.QueryBySqlStmt(stmt))
        return ReadOutcome::UnreadOn(tables.GetDb());
    if (lines.GetNext())
        return ReadOutcome::Read();
    return lines.RowRefused() ? ReadOutcome::Unread(_("a value of it could not be read")) : ReadOutcome::NotFound();
}

bool CheckInStore::LoadPurchaseLines(ZAVTables& tables, const wxString& isbn, int supplierId, CheckInLines* lines)
{
    lines->rows.Clear();
    lines->texts.Clear();
    if (!tables.GetDb())
        return false;
    auto query = std::make_unique<OrderDetailsTable>(tables.GetDb(), 1);
    int clientContactId = 0;
    BindExtra(*query, 9, "contacts.id", clientContactId, MYSQL_TYPE_LONG);

    wxString where = wxSQL::Where(wxString(), "orderdetails.books_ISBN", isbn);
    where = wxSQL::WhereInt(where, "orders.contacts_id", supplierId);
    where = wxSQL::WhereInt(where, "orders.orderStatus", 0);
    where = wxSQL::Where(where, "orderdetails.po_id", "orders.id", true);
    where = wxSQL::Where(where, "orderdetails.quantity", "<>", "orderdetails.deliveredQuantity", true);
    // The two joined tables are grouped: the joins that follow refer to orderdetails, which
    // a bare comma join would leave out of their reach.
    const wxString from = wxSQL::LeftJoin(
        wxSQL::LeftJoin("(orderdetails, orders)", "orders AS o1", "orderdetails.co_id", "o1.id"), "contacts",
        "o1.contacts_id", "contacts.id");
    const wxString stmt = OrderedLinesStatement("contacts.id", from, where);
    query->ClearMemberVars();
    if (!query->QueryBySqlStmt(stmt))
    {
        LogSqlFailure(L"Error executing SQL Query : %s", stmt);
        return false;
    }
    while (query->GetNext())
    {
        const wxString reference = query->co_id == 0
                                       ? wxString("[stock]")
                                       : wxString::Format("Ref %04d-%04d", clientContactId, query->co_id);
        lines->rows.Add(RowOf(*query));
        lines->texts.Add(wxString::Format(L"%s - PO n\u00b0 %04d - %s - %d book%s (%d delivered)",
                                          LineDate(*query), query->po_id, reference, query->quantity,
                                          Plural(query->quantity), query->deliveredQuantity));
    }
    return true;
}

bool CheckInStore::LoadCandidateLines(ZAVTables& tables, const wxString& isbn,
                                      const std::function<bool(int lineId)>& hidden, CheckInLines* lines)
{
    lines->rows.Clear();
    lines->texts.Clear();
    if (!tables.GetDb())
        return false;
    auto query = std::make_unique<OrderDetailsTable>(tables.GetDb(), 10);
    int clientId = 0;
    char lastName[TextBytes(63)] = {};
    char firstName[TextBytes(63)] = {};
    char companyName[TextBytes(255)] = {};
    char title[TextBytes(63)] = {};
    char treatment[TextBytes(63)] = {};
    int shipAddrId = 0;
    int billAddrId = 0;
    char supplierName[TextBytes(255)] = {};
    int isSupplier = 0;
    BindExtra(*query, 9, "contacts.id", clientId, MYSQL_TYPE_LONG);
    BindExtra(*query, 10, "contacts.lastName", lastName, MYSQL_TYPE_VAR_STRING);
    BindExtra(*query, 11, "contacts.firstName", firstName, MYSQL_TYPE_VAR_STRING);
    BindExtra(*query, 12, "contacts.companyName", companyName, MYSQL_TYPE_VAR_STRING);
    BindExtra(*query, 13, "contacts.title", title, MYSQL_TYPE_VAR_STRING);
    BindExtra(*query, 14, "ordertreatments.name", treatment, MYSQL_TYPE_VAR_STRING);
    BindExtra(*query, 15, "orders.ship_addresses_id", shipAddrId, MYSQL_TYPE_LONG);
    BindExtra(*query, 16, "orders.bill_addresses_id", billAddrId, MYSQL_TYPE_LONG);
    BindExtra(*query, 17, "suppliers.companyName", supplierName, MYSQL_TYPE_VAR_STRING);
    BindExtra(*query, 18, "suppliers.isSupplier", isSupplier, MYSQL_TYPE_LONG);

    wxString where = wxSQL::Where(wxString(), "orderdetails.books_ISBN", isbn);
    where = wxSQL::Where(where, "orderdetails.quantity", "<>", "orderdetails.deliveredQuantity", true);
    where = wxSQL::Where(where, "orderdetails.po_id", "<>", "0");
    wxString from = wxSQL::LeftJoin("orderdetails", "orders", "orderdetails.co_id", "orders.id");
    from = wxSQL::LeftJoin(from, "contacts", "orders.contacts_id", "contacts.id");
    from = wxSQL::LeftJoin(from, "ordertreatments", "orders.ordertreatments_id", "ordertreatments.id");
    // Only the line's own supplier is read, however many suppliers the shop has.
    from = wxSQL::LeftJoin(from, "contacts AS suppliers", "orderdetails.contacts_id", "suppliers.id");
    const wxString stmt = OrderedLinesStatement(
        "contacts.id,contacts.lastName,contacts.firstName,contacts.companyName,contacts.title,"
        "ordertreatments.name,orders.ship_addresses_id,orders.bill_addresses_id,suppliers.companyName,"
        "suppliers.isSupplier",
        from, where);
    query->ClearMemberVars();
    if (!query->QueryBySqlStmt(stmt))
    {
        LogSqlFailure(L"Error executing SQL Query : %s", stmt);
        return false;
    }
    while (query->GetNext())
    {
        if (hidden && hidden(query->id))
            continue;
        CheckInRow row = RowOf(*query);
        row.treatment = GetText(treatment);
        row.shipAddrId = shipAddrId;
        row.billAddrId = billAddrId;
        // Named as the suppliers list names it; a contact that is no supplier is not named.
        const wxString supplier =
            isSupplier != 0 ? ValueLabels::Supplier(GetText(supplierName), query->contacts_id) : wxString();
        const wxString counts = wxString::Format(L"%d book%s (%d delivered) - PO n\u00b0 %04d at %s",
                                                 query->quantity, Plural(query->quantity),
                                                 query->deliveredQuantity, query->po_id, supplier);
        if (query->co_id == 0)
            lines->texts.Add(wxString::Format("%s - SO\n%s", LineDate(*query), counts));
        else
        {
            row.clientId = clientId;
            row.clientName = ContactName(firstName, lastName, companyName);
            if (title[0] != '\0')
                row.clientTitle = GetText(title);
            const wxString client =
                row.clientName + wxString::Format(" - Ref %04d-%04d", clientId, query->co_id);
            lines->texts.Add(wxString::Format(L"%s - CO n\u00b0 %04d from %s\n%s", LineDate(*query),
                                              query->co_id, client, counts));
        }
        lines->rows.Add(row);
    }
    return true;
}

int CheckInStore::TypedCount(const wxString& text)
{
    WholeLimits limits = WholeLimits::SmallCount();
    limits.emptyIsZero = true;
    int value = 0;
    wxString reason;
    return ReadTypedWhole(text, limits, &value, &reason) ? value : -1;
}

bool CheckInStore::ReadQuantities(const wxArrayString& typed, const ArrayOfCheckInRows& rows,
                                  ArrayOfCheckInRows* chosen, bool* unreadable)
{
    chosen->Clear();
    bool ok = true;
    for (size_t n = 0; n < rows.GetCount() && n < typed.GetCount(); ++n)
    {
        const CheckInRow& row = rows[n];
        const wxString text = wxString(typed[n]).Trim(false);
        if (!text.empty() && !wxIsdigit(text[0]) && text[0] != '-' && text[0] != '+')
        {
            wxLogWarning("Quantity at line %d is not a number", static_cast<int>(n + 1));
            if (unreadable)
                *unreadable = true;
            ok = false;
            continue;
        }
        const int quantity = TypedCount(typed[n]);
        if (quantity < 0 || quantity > row.orderedQty - row.deliveredQty)
        {
            wxLogWarning("Quantity missmatch at line %d", static_cast<int>(n + 1));
            ok = false;
            continue;
        }
        if (quantity != 0)
        {
            CheckInRow copy(row);
            copy.qty = quantity;
            chosen->Add(copy);
        }
    }
    return ok;
}

bool CheckInStore::CheckPurchaseChoice(const wxArrayString& typed, const ArrayOfCheckInRows& rows,
                                       ArrayOfCheckInRows* chosen)
{
    bool unreadable = false;
    bool ok = ReadQuantities(typed, rows, chosen, &unreadable);
    // A quantity that is not a number is the problem to name, not an empty choice.
    if (chosen->IsEmpty() && !unreadable)
    {
        wxLogWarning("You must select at least one row.");
        ok = false;
    }
    return ok;
}

bool CheckInStore::CheckLineChoice(const wxArrayString& typed, const ArrayOfCheckInRows& rows, int expected,
                                   int currentPoId, ArrayOfCheckInRows* chosen, bool* foreign)
{
    bool ok = ReadQuantities(typed, rows, chosen);
    int sum = 0;
    *foreign = false;
    for (const auto& row : *chosen)
    {
        sum += row->qty;
        if (row->poId != currentPoId)
            *foreign = true;
    }
    if (sum != expected)
    {
        wxLogWarning("Total quantity must match with quantity in PO line (%d book%s).", expected,
                     Plural(expected));
        ok = false;
    }
    if (chosen->IsEmpty())
    {
        wxLogWarning("You must select at least one row.");
        ok = false;
    }
    return ok;
}

bool CheckInStore::WriteAttribution(ZAVTables& tables, const CheckInBook& book, int purchaseLineId,
                                    int currentPoId, ArrayOfCheckInRows* attributed, wxString* busy,
                                    std::vector<int>* created)
{
    if (!tables.m_reserves || !tables.m_deliveryHasBook || !tables.m_deliveryHasOrder || !tables.m_orderDetails)
        return false;
    for (const auto& chosen : *attributed)
    {
        int lineId = chosen->lineId;
        Naming(busy, wxString::Format(L"Order lines n\u00b0 %04d and %04d", purchaseLineId, lineId));
        if (chosen->poId != currentPoId && !OrderItemRow::Swap(&tables, purchaseLineId, &lineId, chosen->qty, created))
        {
            NameRefusedSwap(tables, purchaseLineId, lineId, chosen->qty, busy);
            return false;
        }
        chosen->lineId = lineId;

        OrderItemRow line;
        Naming(busy, LineName(lineId));
        if (!tables.GetOrderDetail(lineId, &line) || !line.RaiseDelivered(&tables, chosen->qty))
            return false;
        Naming(busy, line.coId == 0 ? StockName(book.isbn)
                                    : wxString::Format(L"The list of books held for client n\u00b0 %04d", line.clientId));
        if (!(line.coId == 0 ? tables.IncreaseStock(book.isbn, chosen->qty)
                             : HoldForClient(tables, book, line, chosen->qty)))
            return false;
        Naming(busy, wxString::Format(L"Order n\u00b0 %04d", line.coId));
        if (!tables.UpdateOrderStatus(line.coId))
            return false;
        Naming(busy, wxString::Format(L"Order n\u00b0 %04d", line.poId));
        if (!tables.UpdateOrderStatus(line.poId))
            return false;
        Naming(busy, DeliveryName(book.deliveryId));
        if (!RaiseDeliveredBook(tables, book, chosen->qty, true) ||
            !LinkDeliveredOrder(tables, book.deliveryId, line.poId))
            return false;
    }
    return true;
}

bool CheckInStore::RecordUnorderedBook(ZAVTables& tables, const CheckInBook& book, int quantity, bool invoiced,
                                       wxString* busy)
{
    if (!tables.m_deliveryHasBook || quantity < 1)
        return false;
    Naming(busy, StockName(book.isbn));
    if (!tables.IncreaseStock(book.isbn, quantity))
        return false;
    Naming(busy, DeliveryName(book.deliveryId));
    return RaiseDeliveredBook(tables, book, quantity, invoiced);
}

bool CheckInStore::StoreDefaultPrice(ZAVTables& tables, const wxString& isbn, Money price, wxString* busy)
{
    Naming(busy, wxString::Format("The book ISBN '%s'", isbn));
    const wxString stmt =
        wxSQL::NewWhere(wxSQL::NewUpdate("books", wxSQL::SetMoney(wxString(), "books.price", price)),
                        wxSQL::Where(wxString(), "books.ISBN", isbn));
    long matched = 0;
    if (!tables.m_books || !tables.m_books->Update(stmt, &matched))
    {
        wxLogWarning(kUpdateFailed);
        return false;
    }
    if (matched != 1)
    {
        wxLogWarning("The book ISBN '%s' was deleted at another station: the changes were not saved", isbn);
        return false;
    }
    return true;
}

wxString CheckInStore::ClaimText(int reason, const wxString& description)
{
    switch (reason)
    {
    case ClaimDamaged:
        return description.empty() ? wxString("Damaged") : wxString::Format("%s (%s)", "Damaged", description);
    case ClaimMissing:
        return "Missing";
    default:
        return "Unordered";
    }
}

bool CheckInStore::RecordClaim(ZAVTables& tables, int deliveryId, const wxString& isbn, const wxString& title,
                               int quantity, const wxString& claim, wxString* busy)
{
    Naming(busy, DeliveryName(deliveryId));
    if (!tables.m_claims || deliveryId == 0)
        return false;
    ClaimsTable& claims = *tables.m_claims;
    claims.ClearMemberVars();
    claims.deliveries_id = deliveryId;
    SetText(claims.ISBN, isbn);
    SetText(claims.title, title);
    claims.quantity = static_cast<unsigned short>(std::clamp(quantity, 0, 65535));
    SetText(claims.claim, claim);
    if (!claims.Insert())
    {
        wxLogWarning(kInsertFailed);
        return false;
    }
    return true;
}

int CheckInStore::LabelKind(bool stockLabel, bool addressLabel)
{
    if (stockLabel)
        return 0;
    return addressLabel ? 2 : 1;
}

void CheckInPlan::Add(Step step, const void* decidedBy)
{
    m_steps.push_back({std::move(step), decidedBy});
}

bool CheckInPlan::Write(ZAVTables& tables, const Step& extra, wxString* busy)
{
    m_failedBy = nullptr;
    Created created;
    for (const Decided& decided : m_steps)
        if (!decided.step(tables, created, busy))
        {
            m_failedBy = decided.by;
            return false;
        }
    if (extra && !extra(tables, created, busy))
        return false;
    m_lastCreated = created;
    return true;
}

void CheckInPlan::DropFrom(const void* decidedBy)
{
    const auto first = std::find_if(m_steps.begin(), m_steps.end(),
                                    [decidedBy](const Decided& decided) { return decided.by == decidedBy; });
    m_steps.erase(first, m_steps.end());
    // Only the attribution page's steps split lines off, and they go together: the pages
    // read the lines as stored again.
    m_lastCreated.clear();
    m_labels.clear();
    m_printed = 0;
}

void CheckInPlan::DropLastLabel()
{
    if (m_labels.size() > m_printed)
        m_labels.pop_back();
}

int CheckInPlan::Keep(int lineId) const
{
    const auto found = std::find(m_lastCreated.begin(), m_lastCreated.end(), lineId);
    return found == m_lastCreated.end() ? lineId : -1 - static_cast<int>(found - m_lastCreated.begin());
}

int CheckInPlan::Find(int keptId, const Created& created)
{
    if (keptId >= 0)
        return keptId;
    const size_t place = static_cast<size_t>(-1 - keptId);
    return place < created.size() ? created[place] : 0;
}
