#include "orders/OrderItemRow.h"

#include "common/ValueListForm.h"
#include "data/BooksTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/TypedNumber.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/log.h>
#include <wx/msgdlg.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(OrderItemRow, ZAVRow);

namespace
{
const char kInsertFailed[] = "Error executing SQL INSERT Query";
const char kUpdateFailed[] = "Error executing SQL UPADTE Query";
const char kSupplierLocked[] = "Line already ordered to supplier\nSupplier can't be modified";
const char kAdaptedToDelivered[] =
    "Quantity can't be decreased because of delivered quantity\nQuantity will be adapted in consequence";

bool HasLines(ZAVTables* tables)
{
    return tables != nullptr && tables->m_orderDetails != nullptr;
}

void Inform(const wxString& text)
{
    wxMessageBox(text, MessageCaption(), wxOK | wxICON_INFORMATION);
}

// An informative box that only a notifying caller wants to see.
void Notify(bool notify, const wxString& text)
{
    if (notify)
        Inform(text);
}

wxString FormatDate(const wxDateTime& date)
{
    return date.IsValid() ? date.Format("%d-%m-%Y") : wxString();
}

// The line's row as this line read it: another station may have sent, changed or deleted it
// since.
wxString AsRead(const OrderItemRow& line)
{
    wxString where = wxSQL::WhereInt(wxString(), "orderdetails.id", line.id);
    where = wxSQL::WhereInt(where, "orderdetails.co_id", line.coId);
    where = wxSQL::WhereInt(where, "orderdetails.po_id", line.poId);
    where = wxSQL::WhereInt(where, "orderdetails.contacts_id", line.supplierId);
    where = wxSQL::WhereInt(where, "orderdetails.quantity", line.quantity);
    return wxSQL::WhereInt(where, "orderdetails.deliveredQuantity", line.deliveredQuantity);
}

// Writes the SET list to the line's row when the condition still holds; a failure or a row
// that no longer meets it is logged.
bool UpdateLine(ZAVTables& tables, const OrderItemRow& line, const wxString& set, const wxString& where)
{
    long matched = 0;
    if (!tables.m_orderDetails->Update(wxSQL::NewWhere(wxSQL::NewUpdate("orderdetails", set), where), &matched))
    {
        wxLogWarning(kUpdateFailed);
        return false;
    }
    if (matched != 1)
    {
        wxLogWarning(line.ChangedElsewhereText());
        return false;
    }
    return true;
}
} // namespace

bool OrderItemRow::ParseQuantity(const wxString& text, int* value)
{
    wxString reason;
    return ReadTypedWhole(text, WholeLimits::SmallCount(), value, &reason);
}

ReadOutcome OrderItemRow::LoadBookData(const wxString& bookIsbn, ZAVTables* tables)
{
    std::unique_ptr<ZAVTables> own;
    if (tables == nullptr)
    {
        own = std::make_unique<ZAVTables>();
        tables = own.get();
    }
    if (!tables->m_books)
    {
        wxLogWarning(_("The book ISBN '%s' could not be read"), bookIsbn);
        return ReadOutcome::UnreadOn(tables->GetDb());
    }

    BooksTable& books = *tables->m_books;
    books.ClearMemberVars(false);
    SetText(books.ISBN, bookIsbn);
    // A read that failed found nothing: the record is not "not found".
    if (!books.QueryOnKeyFields(false))
    {
        wxLogWarning(_("The book ISBN '%s' could not be read"), bookIsbn);
        return ReadOutcome::UnreadOn(tables->GetDb());
    }
    if (!books.GetNext())
    {
        // A row that was there but could not be read was told as such.
        if (books.RowRefused())
            return ReadOutcome::UnreadOn(tables->GetDb());
        wxLogWarning("Record not found in the database");
        return ReadOutcome::NotFound();
    }

    id = 0;
    coId = 0;
    poId = 0;
    date = wxDateTime::Now();
    dateText = FormatDate(date);
    isbn = bookIsbn.Left(63);
    supplierId = books.contacts_id;
    deliveredQuantity = 0;
    quantity = 1;
    title = GetText(books.title);
    price = books.price;
    total = price.Times(quantity);

    // The book was read just before: a supplier not read now is not shown as none.
    wxString supplier;
    const ReadOutcome supplierRead = tables->GetBookSupplier(isbn, &supplier);
    if (supplierRead.IsUnread())
        wxLogWarning(_("The book ISBN '%s' could not be read"), bookIsbn);
    if (!supplierRead.IsRead())
        return supplierRead.Pass();
    supplierName = supplier.empty() ? wxString("[none]") : supplier;
    return ReadOutcome::Read();
}

bool OrderItemRow::InsertLine(ZAVTables* tables, int clientOrderId, int purchaseOrderId,
                              int lineQuantity, int lineDelivered, int* newId)
{
    // A quantity the column cannot hold would wrap silently in the bound buffer.
    if (!FitsQuantity(lineQuantity) || !FitsQuantity(lineDelivered))
    {
        wxLogWarning(kInsertFailed);
        return false;
    }
    OrderDetailsTable& lines = *tables->m_orderDetails;
    lines.ClearMemberVars(false);
    lines.id = 0;
    lines.contacts_id = supplierId;
    lines.co_id = clientOrderId;
    lines.po_id = purchaseOrderId;
    SetText(lines.books_ISBN, isbn);
    SetDate(lines.date, date);
    lines.quantity = static_cast<unsigned short>(lineQuantity);
    lines.deliveredQuantity = static_cast<unsigned short>(lineDelivered);
    lines.price = price;
    if (!lines.Insert() || lines.GetInsertedId() <= 0)
    {
        wxLogWarning(kInsertFailed);
        return false;
    }
    if (newId != nullptr)
        *newId = lines.GetInsertedId();
    return true;
}

bool OrderItemRow::AddItem(ZAVTables* tables)
{
    if (!HasLines(tables))
        return false;
    if (supplierId == 0)
    {
        return wxMessageBox(NoSupplierQuestion(), MessageCaption(), wxYES_NO | wxICON_QUESTION) == wxYES;
    }
    return InsertLine(tables, coId, poId, quantity, 0, nullptr);
}

bool OrderItemRow::UpdateIds(ZAVTables* tables, int clientOrderId, int purchaseOrderId)
{
    if (!HasLines(tables) || (clientOrderId == -1 && purchaseOrderId == -1))
        return false;
    wxString set;
    if (clientOrderId != -1)
        set = wxSQL::SetInt(set, "orderdetails.co_id", clientOrderId);
    if (purchaseOrderId != -1)
        set = wxSQL::SetInt(set, "orderdetails.po_id", purchaseOrderId);
    return UpdateLine(*tables, *this, set, AsRead(*this));
}

bool OrderItemRow::UpdateItem(ZAVTables* tables, int newQuantity, int newSupplierId, int newDelivered)
{
    if (!HasLines(tables))
        return false;
    const int lineQuantity = newQuantity == -1 ? quantity : newQuantity;
    if (!FitsQuantity(lineQuantity) || (newDelivered != -1 && !FitsQuantity(newDelivered)))
    {
        wxLogWarning(kUpdateFailed);
        return false;
    }
    wxString set = wxSQL::SetInt(wxString(), "orderdetails.quantity", lineQuantity);
    if (newSupplierId != -1)
        set = wxSQL::SetInt(set, "orderdetails.contacts_id", newSupplierId);
    if (newDelivered != -1)
        set = wxSQL::SetInt(set, "orderdetails.deliveredQuantity", newDelivered);
    return UpdateLine(*tables, *this, set, AsRead(*this));
}

bool OrderItemRow::RaiseDelivered(ZAVTables* tables, int count)
{
    if (!HasLines(tables) || count < 1 || !FitsQuantity(count))
        return false;
    // Added on the server, within what the line ordered: two check-ins of the same line
    // both count, and never beyond the line.
    const wxString set = wxString::Format("  SET  orderdetails.deliveredQuantity = orderdetails.deliveredQuantity + %d",
                                          count);
    const wxString where = wxSQL::AddWhere(
        wxSQL::WhereInt(wxString(), "orderdetails.id", id),
        wxString::Format("orderdetails.deliveredQuantity + %d <= orderdetails.quantity", count));
    if (!UpdateLine(*tables, *this, set, where))
        return false;
    deliveredQuantity += count;
    return true;
}

bool OrderItemRow::IsStoredAsRead(ZAVTables* tables, bool* unchanged) const
{
    *unchanged = false;
    if (!HasLines(tables))
        return false;
    OrderDetailsTable lines(tables->GetDb(), 0);
    lines.ClearMemberVars(false);
    lines.m_whereClause = AsRead(*this);
    if (!lines.Query(false))
    {
        LogSqlFailure("Error executing SQL Query");
        return false;
    }
    *unchanged = lines.GetNext();
    return true;
}

wxString OrderItemRow::NoSupplierQuestion() const
{
    return wxString::Format("No supplier for ISBN '%s'\nThis item won't be ordered\nContinue?", isbn);
}

wxString OrderItemRow::ChangedElsewhereText() const
{
    return wxString::Format(L"Order line n\u00b0 %04d (ISBN '%s') was changed, sent or deleted at another station",
                            id, isbn);
}

bool OrderItemRow::Split(ZAVTables* tables, int clientOrderId, int purchaseOrderId, int moved, int* newId)
{
    if (!HasLines(tables))
        return false;
    const int excess = deliveredQuantity + moved - quantity;
    int insertedId = 0;
    if (!InsertLine(tables, clientOrderId, purchaseOrderId, moved, excess > 0 ? excess : 0, &insertedId))
        return false;
    if (newId != nullptr)
        *newId = insertedId;
    // The stored line is written as it was read, so the lowered count is kept in memory only
    // once it is stored.
    const int keptDelivered = excess >= 1 ? deliveredQuantity - excess : deliveredQuantity;
    if (!UpdateItem(tables, quantity - moved, -1, keptDelivered))
        return false;
    deliveredQuantity = keptDelivered;
    return true;
}

bool OrderItemRow::SaveOrderedClientLine(ZAVTables* tables, int newQuantity, int newSupplierId,
                                         bool notify)
{
    const bool otherSupplier = newSupplierId != supplierId;
    if (otherSupplier)
        wxLogWarning(kSupplierLocked);
    else if (newQuantity < deliveredQuantity)
    {
        Notify(notify, kAdaptedToDelivered);
        newQuantity = deliveredQuantity;
    }
    if (newQuantity > quantity)
    {
        wxLogWarning("Line already ordered to supplier\nClient order quantity can't be increased");
        return false;
    }
    if (otherSupplier)
        return false;
    if (newQuantity < quantity)
    {
        // The books the client no longer wants stay on the purchase order, for stock.
        Notify(notify, "Line already ordered to supplier\nReminds books will be for stock");
        return Split(tables, 0, poId, quantity - newQuantity, nullptr);
    }
    return true;
}

bool OrderItemRow::SavePurchaseLine(ZAVTables* tables, int newQuantity, int newSupplierId, bool notify)
{
    if (newSupplierId != supplierId)
    {
        wxLogWarning(kSupplierLocked);
        return false;
    }
    if (newQuantity < deliveredQuantity)
    {
        Notify(notify, kAdaptedToDelivered);
        newQuantity = deliveredQuantity;
    }
    if (newQuantity > quantity)
    {
        Inform(coId != 0 ? "Quantity will also be increased in corresponding client order"
                         : "Quantity will also be increased in corresponding stock order");
        return UpdateItem(tables, newQuantity, -1, -1);
    }
    if (newQuantity < quantity)
    {
        Notify(notify, coId != 0
                           ? "Quantity removed will be consider as 'pending' in corresponding client order"
                           : "Quantity removed will be consider as 'pending' in corresponding stock order");
        if (!UpdateItem(tables, newQuantity, -1, -1))
            return false;
        // The removed books wait again for the same client order (or stock).
        OrderItemRow pending(*this);
        pending.quantity = quantity - newQuantity;
        pending.poId = 0;
        return pending.AddItem(tables);
    }
    return true;
}

bool OrderItemRow::SaveItem(ZAVTables* tables, int listType, int newQuantity, int newSupplierId, bool notify)
{
    if (!HasLines(tables))
        return false;
    bool saved = true;
    switch (listType)
    {
    case OrderListType::SupplierPending:
    case OrderListType::BookPending:
        saved = UpdateItem(tables, newQuantity, newSupplierId, -1);
        break;
    case OrderListType::ClientOrder:
        saved = poId == 0 ? UpdateItem(tables, newQuantity, newSupplierId, -1)
                          : SaveOrderedClientLine(tables, newQuantity, newSupplierId, notify);
        break;
    case OrderListType::PurchaseOrder:
        saved = SavePurchaseLine(tables, newQuantity, newSupplierId, notify);
        break;
    default:
        break;
    }
    return saved && tables->RemoveItemIfEmpty(id) && tables->UpdateOrderStatus(coId) &&
           tables->UpdateOrderStatus(poId);
}

bool OrderItemRow::Swap(ZAVTables* tables, int purchaseLineId, int* clientLineId, int moved,
                        std::vector<int>* created)
{
    if (!HasLines(tables) || clientLineId == nullptr)
        return false;
    wxLogInfo("PO detail %d\nCO detail %d", purchaseLineId, *clientLineId);

    OrderItemRow purchaseLine;
    OrderItemRow clientLine;
    if (!tables->GetOrderDetail(purchaseLineId, &purchaseLine) ||
        !tables->GetOrderDetail(*clientLineId, &clientLine))
        return false;

    // Each side gives up exactly `moved` books: a bigger line is split first and its new
    // piece takes part in the exchange.
    const auto takePiece = [tables, moved, created](OrderItemRow& line) {
        if (line.quantity == moved)
            return true;
        int pieceId = 0;
        if (!line.Split(tables, line.coId, line.poId, moved, &pieceId))
            return false;
        if (created != nullptr)
            created->push_back(pieceId);
        return tables->GetOrderDetail(pieceId, &line);
    };
    const auto fullyDelivered = [](const OrderItemRow& line) {
        return line.deliveredQuantity == line.quantity;
    };

    if (!takePiece(purchaseLine) || fullyDelivered(purchaseLine))
        return false;
    if (!takePiece(clientLine) || fullyDelivered(clientLine))
        return false;

    const int formerClientOrder = purchaseLine.coId;
    if (!purchaseLine.UpdateIds(tables, clientLine.coId, -1) ||
        !clientLine.UpdateIds(tables, formerClientOrder, -1))
        return false;
    *clientLineId = purchaseLine.id;
    return true;
}
