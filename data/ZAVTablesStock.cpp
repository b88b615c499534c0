#include "data/ZAVTables.h"

#include "data/BooksTables.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/SalesTables.h"
#include "data/ZAVTablesLog.h"
#include "data/mysqlDb.h"
#include "data/wxSQL.h"

#include <wx/log.h>

#include <memory>

namespace
{
// The lines of an order, whether it is the client order or the purchase order they serve.
wxString OrderLinesWhere(int orderId)
{
    return wxString::Format(" (%s OR %s) ", wxSQL::WhereInt(wxString(), "orderdetails.co_id", orderId),
                            wxSQL::WhereInt(wxString(), "orderdetails.po_id", orderId));
}

wxString OpenOrdersOf(int contactId)
{
    return wxSQL::WhereInt(wxSQL::WhereInt(wxString(), "orders.contacts_id", contactId),
                           "orders.orderStatus", 0);
}
} // namespace

ReadOutcome ZAVTables::ReadBook(BooksTable& books, const wxString& isbn)
{
    books.ClearMemberVars(false);
    SetText(books.ISBN, isbn);
    if (!books.QueryOnKeyFields(false))
    {
        LogSqlFailure("Error executing SQL Query");
        return ReadOutcome::UnreadOn(books.GetDb());
    }
    if (books.GetNext())
        return ReadOutcome::Read();
    return books.RowRefused() ? ReadOutcome::UnreadOn(books.GetDb()) : ReadOutcome::NotFound();
}

bool ZAVTables::ReadOrder(OrdersTable& orders, int orderId)
{
    orders.ClearMemberVars(false);
    orders.id = orderId;
    if (!orders.QueryOnKeyFields(false))
        LogSqlFailure("Error executing SQL Query");
    if (!orders.GetNext())
    {
        LogSqlFailure(RecordNotLoadedText());
        return false;
    }
    return true;
}

// Writes whether the contact still has an open order, as client or as supplier. The server
// decides in the same statement, so that an order another station opened or closed
// meanwhile is counted.
bool ZAVTables::SetPendingFlag(OrdersTable& orders, int contactId)
{
    // An order of no contact (contacts_id 0) has no flag to write.
    if (contactId == 0)
        return true;
    const wxString set = wxString::Format(
        "  SET  contacts.hasOrderPending = EXISTS (SELECT 1 FROM orders WHERE %s)", OpenOrdersOf(contactId));
    const wxString stmt =
        wxSQL::NewWhere(wxSQL::NewUpdate("contacts", set), wxSQL::WhereInt(wxString(), "contacts.id", contactId));
    long matched = 0;
    if (!orders.Update(stmt, &matched))
    {
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    }
    // A flag of a contact another station deleted meanwhile is not taken as written.
    if (matched != 1)
    {
        wxLogWarning(L"Contact n\u00b0 %04d was deleted at another station: the changes were not saved", contactId);
        return false;
    }
    return true;
}

bool ZAVTables::GetCurrentStock(const wxString& isbn, int* stock)
{
    if (stock == nullptr || !m_db)
        return false;
    auto books = std::make_unique<BooksTable>(m_db.get(), 0);
    if (!ReadBook(*books, isbn).IsRead())
    {
        LogSqlFailure(RecordNotLoadedText());
        return false;
    }
    *stock = books->quantity;
    return true;
}

bool ZAVTables::IncreaseStock(const wxString& isbn, int delta)
{
    return CheckStock(isbn, delta) && AddStock(isbn, delta);
}

bool ZAVTables::CheckStock(const wxString& isbn, int delta)
{
    if (!m_db)
        return false;
    auto books = std::make_unique<BooksTable>(m_db.get(), 0);
    if (!ReadBook(*books, isbn).IsRead())
    {
        LogSqlFailure(RecordNotLoadedText());
        return false;
    }
    const int level = static_cast<int>(books->quantity) + delta;
    if (level < 0)
        wxLogWarning("ISBN '%s' negative stock quantity of %d introduced by this opertation\nStock level set to 0",
                     isbn, level);
    return true;
}

bool ZAVTables::AddStock(const wxString& isbn, int delta)
{
    if (!m_db)
        return false;
    // One statement computes the new level on the server, so that a sale or a check-in
    // committed meanwhile by another unit of work is added to, not overwritten.
    const wxString set = wxString::Format(
        "  SET  books.quantity = GREATEST(0, LEAST(65535, CAST(books.quantity AS SIGNED) + (%d)))", delta);
    const wxString stmt =
        wxSQL::NewWhere(wxSQL::NewUpdate("books", set), wxSQL::Where(wxString(), "books.ISBN", isbn));
    auto books = std::make_unique<BooksTable>(m_db.get(), 0);
    long matched = 0;
    if (!books->Update(stmt, &matched))
    {
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    }
    // A book another station deleted meanwhile has no stock to change: never taken as changed.
    if (matched != 1)
    {
        wxLogWarning("The book ISBN '%s' was deleted at another station: the changes were not saved", isbn);
        return false;
    }
    return true;
}

bool ZAVTables::UpdateOrderStatus(int orderId)
{
    if (orderId == 0)
        return true;
    if (!m_db)
        return false;

    auto orders = std::make_unique<OrdersTable>(m_db.get(), 0);
    if (!ReadOrder(*orders, orderId))
        return false;
    const int contactId = orders->contacts_id;

    // Complete when no line is still waiting for books, as the server sees the lines now.
    const wxString openLines =
        wxSQL::Where(OrderLinesWhere(orderId), "orderdetails.quantity", "<>", "orderdetails.deliveredQuantity", true);
    const wxString set = wxString::Format(
        "  SET  orders.orderStatus = NOT EXISTS (SELECT 1 FROM orderdetails WHERE %s)", openLines);
    const wxString stmt =
        wxSQL::NewWhere(wxSQL::NewUpdate("orders", set), wxSQL::WhereInt(wxString(), "orders.id", orderId));
    long matched = 0;
    if (!orders->Update(stmt, &matched))
    {
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    }
    if (matched != 1)
    {
        wxLogWarning(L"Order n\u00b0 %04d was deleted at another station: the changes were not saved", orderId);
        return false;
    }
    return SetPendingFlag(*orders, contactId);
}

bool ZAVTables::RemoveOrderIfEmpty(int orderId, bool* removed, bool* gone)
{
    if (removed != nullptr)
        *removed = false;
    if (gone != nullptr)
        *gone = false;
    if (orderId == 0)
        return true;
    if (!m_db)
        return false;

    auto lines = std::make_unique<OrderDetailsTable>(m_db.get(), 0);
    lines->m_whereClause = OrderLinesWhere(orderId);
    if (!lines->Query(false))
    {
        LogQueryFailure("[none]", lines->m_whereClause, "[none]");
        return false;
    }
    if (lines->GetNext())
        return true;

    // The order's row, locked until the unit ends: one another station deletes meanwhile is
    // never taken for one that has lines again.
    const wxString lock =
        wxString::Format("SELECT orders.contacts_id FROM orders WHERE orders.id = %d FOR UPDATE", orderId);
    if (!m_db->ExecSql(lock))
    {
        LogSqlFailure("Error executing SQL Query : %s", lock);
        return false;
    }
    int contactId = 0;
    const bool found = m_db->GetNext();
    const bool taken = !found || m_db->GetData(1, MYSQL_TYPE_LONG, &contactId, 0, nullptr);
    m_db->FreeResult();
    if (!taken)
    {
        LogSqlFailure(RecordNotLoadedText());
        return false;
    }
    if (!found)
    {
        // A caller that asked tells the user in its own words.
        if (gone != nullptr)
            *gone = true;
        else
            LogSqlFailure(RecordNotLoadedText());
        return false;
    }

    auto orders = std::make_unique<OrdersTable>(m_db.get(), 0);

    // Still without lines when it goes: a line another station added meanwhile keeps it.
    const wxString where = wxSQL::AddWhere(wxSQL::WhereInt(wxString(), "orders.id", orderId),
                                           "NOT EXISTS (SELECT 1 FROM orderdetails WHERE" + OrderLinesWhere(orderId) + ")");
    if (!orders->DeleteWhere(where))
    {
        LogQueryFailure(wxString(), where, wxString());
        return false;
    }
    if (removed != nullptr)
        *removed = orders->GetRowCount() > 0;
    return SetPendingFlag(*orders, contactId);
}

bool ZAVTables::RemoveItemIfEmpty(int lineId)
{
    if (lineId == 0)
        return true;
    if (!m_db)
        return false;
    auto lines = std::make_unique<OrderDetailsTable>(m_db.get(), 0);
    const wxString where = wxSQL::WhereInt(wxSQL::WhereInt(wxString(), "orderdetails.id", lineId),
                                           "orderdetails.quantity", 0);
    if (!lines->DeleteWhere(where))
    {
        LogQueryFailure(wxString(), where, wxString());
        return false;
    }
    return true;
}

bool ZAVTables::RemoveEmptyReserve(int clientId)
{
    if (!m_db)
        return false;
    const wxString where = wxSQL::WhereInt(wxSQL::WhereInt(wxString(), "reserves.contacts_id", clientId),
                                           "reserves.quantity", 0);
    auto reserves = std::make_unique<ReservesTable>(m_db.get(), 0);
    if (!reserves->DeleteWhere(where))
    {
        LogQueryFailure(wxString(), where, wxString());
        return false;
    }
    return true;
}

bool ZAVTables::LockReserve(int reserveId, int* quantity, bool* found)
{
    *found = false;
    if (!m_db)
        return false;
    const wxString stmt = wxString::Format(
        "SELECT reserves.quantity FROM reserves WHERE reserves.id = %d FOR UPDATE", reserveId);
    if (!m_db->ExecSql(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return false;
    }
    *found = m_db->GetNext() && m_db->GetData(1, MYSQL_TYPE_LONG, quantity, 0, nullptr);
    return true;
}

bool ZAVTables::GetOrderLines(int orderId, int* lineCount, int* quantity, bool purchaseOrder,
                              const wxString& isbn, bool allLines)
{
    if (lineCount == nullptr || quantity == nullptr)
        return false;
    *lineCount = 0;
    *quantity = 0;
    if (!m_db)
        return false;

    auto lines = std::make_unique<OrderDetailsTable>(m_db.get(), 0);
    wxString where = wxSQL::WhereInt(wxString(), purchaseOrder ? "orderdetails.po_id" : "orderdetails.co_id",
                                     orderId);
    where = wxSQL::Where(where, "orderdetails.books_ISBN", isbn);
    lines->m_whereClause = where;
    if (!lines->Query(false))
    {
        LogQueryFailure("[none]", where, "[none]");
        return false;
    }
    while (lines->GetNext())
    {
        if (allLines)
        {
            ++*lineCount;
            *quantity += lines->quantity;
        }
        else if (lines->quantity != lines->deliveredQuantity)
        {
            ++*lineCount;
            *quantity += static_cast<int>(lines->quantity) - static_cast<int>(lines->deliveredQuantity);
        }
    }
    return true;
}
