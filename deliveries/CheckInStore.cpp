#include "deliveries/CheckInStore.h"

#include "common/ValuesBox.h"
#include "data/BooksTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/SalesTables.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "data/wxSQL.h"
#include "orders/OrderItemRow.h"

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

// The delivery's row of the book raised by `quantity` (`notInvoicedQty` when not invoiced).
bool RaiseDeliveredBook(ZAVTables& tables, const CheckInBook& book, int quantity, bool invoiced)
{
    DeliveryHasBookTable& books = *tables.m_deliveryHasBook;
    wxString where = wxSQL::Where(wxString(), "delivery_has_book.books_ISBN", book.isbn);
    where = wxSQL::WhereInt(where, "delivery_has_book.deliveries_id", book.deliveryId);
    books.ClearMemberVars();
    books.m_whereClause = where;
    if (!books.Query())
    {
        wxLogWarning(kQueryFailed);
        return false;
    }
    if (books.GetNext())
    {
        const char* column = invoiced ? "delivery_has_book.quantity" : "delivery_has_book.notInvoicedQty";
        const int total = (invoiced ? books.quantity : books.notInvoicedQty) + quantity;
        if (!OrderItemRow::FitsQuantity(total) ||
            !books.Update(wxSQL::NewWhere(
                wxSQL::NewUpdate("delivery_has_book", wxSQL::SetFloat(wxString(), column, total)), where)))
        {
            wxLogWarning(kUpdateFailed);
            return false;
        }
        return true;
    }
    books.ClearMemberVars();
    books.deliveries_id = book.deliveryId;
    SetText(books.books_ISBN, book.isbn);
    books.quantity = static_cast<unsigned short>(invoiced ? quantity : 0);
    books.notInvoicedQty = static_cast<unsigned short>(invoiced ? 0 : quantity);
    if (!books.Insert())
    {
        wxLogWarning(kInsertFailed);
        return false;
    }
    return true;
}

// The books of a client line held for the client of that order.
bool HoldForClient(ZAVTables& tables, const CheckInBook& book, const OrderItemRow& line, int quantity)
{
    ReservesTable& reserves = *tables.m_reserves;
    wxString where = wxSQL::Where(wxString(), "reserves.books_ISBN", book.isbn);
    where = wxSQL::WhereInt(where, "reserves.contacts_id", line.clientId);
    where = wxSQL::WhereInt(where, "reserves.deliveries_id", book.deliveryId);
    where = wxSQL::WhereInt(where, "reserves.orders_id", line.coId);
    reserves.ClearMemberVars();
    reserves.m_whereClause = where;
    if (!reserves.Query())
    {
        wxLogWarning(kQueryFailed);
        return false;
    }
    if (reserves.GetNext())
    {
        const int total = reserves.quantity + quantity;
        const wxString stmt = wxSQL::NewWhere(
            wxSQL::NewUpdate("reserves", wxSQL::SetFloat(wxString(), "reserves.quantity", total)),
            wxSQL::WhereInt(wxString(), "reserves.id", reserves.id));
        if (!OrderItemRow::FitsQuantity(total) || !reserves.Update(stmt))
        {
            wxLogWarning(kUpdateFailed);
            return false;
        }
        return true;
    }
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

bool LinkDeliveredOrder(ZAVTables& tables, int deliveryId, int orderId)
{
    DeliveryHasOrderTable& orders = *tables.m_deliveryHasOrder;
    orders.ClearMemberVars();
    orders.m_whereClause = wxSQL::WhereInt(wxSQL::WhereInt(wxString(), "delivery_has_order.orders_id", orderId),
                                           "delivery_has_order.deliveries_id", deliveryId);
    if (!orders.Query())
    {
        wxLogWarning(kQueryFailed);
        return false;
    }
    if (orders.GetNext())
        return true;
    orders.ClearMemberVars();
    orders.deliveries_id = deliveryId;
    orders.orders_id = orderId;
    if (!orders.Insert())
    {
        wxLogWarning(kInsertFailed);
        return false;
    }
    return true;
}
} // namespace

wxString CheckInStore::Plural(int count)
{
    return count == 1 ? wxString() : wxString("s");
}

bool CheckInStore::FindOpenPurchaseLine(ZAVTables& tables, const wxString& isbn, int supplierId, bool* found)
{
    *found = false;
    if (!tables.m_orderDetails)
        return false;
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
    {
        wxLogWarning(L"Error executing SQL Query : %s", stmt);
        return false;
    }
    *found = lines.GetNext();
    return true;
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
        wxLogWarning(L"Error executing SQL Query : %s", stmt);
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
    ValuesBox suppliers;
    suppliers.SetTableNumber(1003);
    suppliers.GetValues(0);

    auto query = std::make_unique<OrderDetailsTable>(tables.GetDb(), 8);
    int clientId = 0;
    char lastName[64] = {};
    char firstName[64] = {};
    char companyName[256] = {};
    char title[64] = {};
    char treatment[64] = {};
    int shipAddrId = 0;
    int billAddrId = 0;
    BindExtra(*query, 9, "contacts.id", clientId, MYSQL_TYPE_LONG);
    BindExtra(*query, 10, "contacts.lastName", lastName, MYSQL_TYPE_VAR_STRING);
    BindExtra(*query, 11, "contacts.firstName", firstName, MYSQL_TYPE_VAR_STRING);
    BindExtra(*query, 12, "contacts.companyName", companyName, MYSQL_TYPE_VAR_STRING);
    BindExtra(*query, 13, "contacts.title", title, MYSQL_TYPE_VAR_STRING);
    BindExtra(*query, 14, "ordertreatments.name", treatment, MYSQL_TYPE_VAR_STRING);
    BindExtra(*query, 15, "orders.ship_addresses_id", shipAddrId, MYSQL_TYPE_LONG);
    BindExtra(*query, 16, "orders.bill_addresses_id", billAddrId, MYSQL_TYPE_LONG);

    wxString where = wxSQL::Where(wxString(), "orderdetails.books_ISBN", isbn);
    where = wxSQL::Where(where, "orderdetails.quantity", "<>", "orderdetails.deliveredQuantity", true);
    where = wxSQL::Where(where, "orderdetails.po_id", "<>", "0");
    wxString from = wxSQL::LeftJoin("orderdetails", "orders", "orderdetails.co_id", "orders.id");
    from = wxSQL::LeftJoin(from, "contacts", "orders.contacts_id", "contacts.id");
    from = wxSQL::LeftJoin(from, "ordertreatments", "orders.ordertreatments_id", "ordertreatments.id");
    const wxString stmt = OrderedLinesStatement(
        "contacts.id,contacts.lastName,contacts.firstName,contacts.companyName,contacts.title,"
        "ordertreatments.name,orders.ship_addresses_id,orders.bill_addresses_id",
        from, where);
    query->ClearMemberVars();
    if (!query->QueryBySqlStmt(stmt))
    {
        wxLogWarning(L"Error executing SQL Query : %s", stmt);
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
        const wxString supplier = suppliers.GetItemValue(suppliers.GetItem(query->contacts_id));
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

int CheckInStore::LeadingNumber(const wxString& text)
{
    long value = 0;
    const wxString trimmed = wxString(text).Trim(false);
    size_t end = 0;
    if (end < trimmed.length() && (trimmed[end] == '-' || trimmed[end] == '+'))
        ++end;
    while (end < trimmed.length() && wxIsdigit(trimmed[end]))
        ++end;
    if (!trimmed.Left(end).ToLong(&value))
        return 0;
    // A typed count never needs more than the quantity columns hold.
    return static_cast<int>(std::clamp<long>(value, -100000, 100000));
}

bool CheckInStore::ReadQuantities(const wxArrayString& typed, const ArrayOfCheckInRows& rows,
                                  ArrayOfCheckInRows* chosen)
{
    chosen->Clear();
    bool ok = true;
    for (size_t n = 0; n < rows.GetCount() && n < typed.GetCount(); ++n)
    {
        const CheckInRow& row = rows[n];
        const int quantity = LeadingNumber(typed[n]);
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
    bool ok = ReadQuantities(typed, rows, chosen);
    if (chosen->IsEmpty())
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
                                    int currentPoId, ArrayOfCheckInRows* attributed)
{
    if (!tables.m_reserves || !tables.m_deliveryHasBook || !tables.m_deliveryHasOrder || !tables.m_orderDetails)
        return false;
    for (const auto& chosen : *attributed)
    {
        int lineId = chosen->lineId;
        if (chosen->poId != currentPoId && !OrderItemRow::Swap(&tables, purchaseLineId, &lineId, chosen->qty))
            return false;
        chosen->lineId = lineId;

        OrderItemRow line;
        if (!tables.GetOrderDetail(lineId, &line))
            return false;
        if (!line.UpdateItem(&tables, -1, -1, line.deliveredQuantity + chosen->qty))
            return false;
        const bool held = line.coId == 0 ? tables.IncreaseStock(book.isbn, chosen->qty)
                                         : HoldForClient(tables, book, line, chosen->qty);
        if (!held || !tables.UpdateOrderStatus(line.coId) || !tables.UpdateOrderStatus(line.poId))
            return false;
        if (!RaiseDeliveredBook(tables, book, chosen->qty, true) ||
            !LinkDeliveredOrder(tables, book.deliveryId, line.poId))
            return false;
    }
    return true;
}

bool CheckInStore::RecordUnorderedBook(ZAVTables& tables, const CheckInBook& book, int quantity, bool invoiced)
{
    if (!tables.m_deliveryHasBook || quantity < 1)
        return false;
    return tables.IncreaseStock(book.isbn, quantity) && RaiseDeliveredBook(tables, book, quantity, invoiced);
}

bool CheckInStore::StoreDefaultPrice(ZAVTables& tables, const wxString& isbn, Money price)
{
    const wxString stmt =
        wxSQL::NewWhere(wxSQL::NewUpdate("books", wxSQL::SetMoney(wxString(), "books.price", price)),
                        wxSQL::Where(wxString(), "books.ISBN", isbn));
    if (!tables.m_books || !tables.m_books->Update(stmt))
    {
        wxLogWarning(kUpdateFailed);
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
                               int quantity, const wxString& claim)
{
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

PageWrites::PageWrites(ZAVTables& tables) : m_tables(tables)
{
    if (mysqlDb* db = m_tables.GetDb())
        m_started = db->ExecSql("SAVEPOINT checkin_page");
}

PageWrites::~PageWrites()
{
    mysqlDb* db = m_tables.GetDb();
    if (!m_started || !db)
        return;
    if (!m_kept)
        db->ExecSql("ROLLBACK TO SAVEPOINT checkin_page");
    db->ExecSql("RELEASE SAVEPOINT checkin_page");
}

void PageWrites::Keep()
{
    m_kept = true;
}
