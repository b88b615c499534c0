#include "orders/OrderRow.h"

#include "common/ContactRules.h"
#include "data/ConnectionSource.h"
#include "data/ResultStream.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/log.h>

wxIMPLEMENT_DYNAMIC_CLASS(OrderRow, ZAVRow);

namespace
{
// The order, its contact and what is still to deliver of its joined lines: the number of
// lines not fully delivered and their books still awaited. The joined lines are those the
// list counts (a book's list joins only that book's lines), so the counts come with the
// orders in one statement. Quantities are unsigned: the difference is taken signed.
// With `allLines`, every joined line counts, with the books it ordered.
wxString SelectWithCounts(bool allLines = false)
{
    const wxString select = "SELECT orders.id,orders.contacts_id,orders.date,contacts.id,contacts.lastName,"
                            "contacts.firstName,contacts.companyName,";
    if (allLines)
        return select + "COUNT(orderdetails.id),SUM(orderdetails.quantity)";
    return select + "SUM(orderdetails.quantity <> orderdetails.deliveredQuantity),"
                    "SUM(IF(orderdetails.quantity <> orderdetails.deliveredQuantity,"
                    " CAST(orderdetails.quantity AS SIGNED) - orderdetails.deliveredQuantity, 0))";
}

wxString WithContactJoin(const wxString& from)
{
    return wxSQL::LeftJoin(from, "contacts", "orders.contacts_id", "contacts.id");
}

// Every open purchase order. A purchase order is made from its supplier's editor, which marks
// the contact a supplier for good, so the suppliers lead to every purchase order but those
// without a contact, which are read apart; the open client orders, which may be a great many,
// are never looked at. Each supplier's open orders come from the contact-and-status index,
// their lines from the lines index alone.
wxString OpenPurchaseOrdersStatement()
{
    const wxString lines = " JOIN orderdetails ON orderdetails.po_id = orders.id";
    return SelectWithCounts() +
           " FROM contacts JOIN orders ON orders.contacts_id = contacts.id AND orders.orderStatus = 0" + lines +
           " WHERE contacts.isSupplier = 1 GROUP BY orders.id UNION ALL " + SelectWithCounts() + " FROM orders" +
           lines + " LEFT JOIN contacts ON orders.contacts_id = contacts.id"
                   " WHERE orders.contacts_id = 0 AND orders.orderStatus = 0 GROUP BY orders.id ORDER BY 1";
}
} // namespace

namespace OrdersListType
{
bool IsPurchase(int type)
{
    return type == PurchaseOrders || type == BookPurchaseOrders || type == SupplierPurchaseOrders ||
           type == DeliveryPurchaseOrders;
}
} // namespace OrdersListType

namespace OrdersQuery
{
wxString Statement(int type, int contactId, const wxString& isbn)
{
    if (type == OrdersListType::PurchaseOrders && contactId == 0 && isbn.empty())
        return OpenPurchaseOrdersStatement();
    wxString where;
    if (contactId != 0)
        where = wxSQL::WhereInt(where, "orders.contacts_id", contactId);
    else if (!isbn.empty())
        where = wxSQL::Where(where, "orderdetails.books_ISBN", isbn);
    where = wxSQL::WhereInt(where, "orders.orderStatus", 0);
    if (type == OrdersListType::ClientOrders)
        where = wxSQL::Where(where, "orderdetails.co_id", "orders.id", true);
    else if (OrdersListType::IsPurchase(type) && type != OrdersListType::DeliveryPurchaseOrders)
        where = wxSQL::Where(where, "orderdetails.po_id", "orders.id", true);
    where = wxSQL::GroupBy(where, "orders.id");

    wxString stmt = wxSQL::AddFrom(wxSQL::NewFrom(SelectWithCounts(), "orders"), "orderdetails");
    return wxSQL::NewWhere(WithContactJoin(stmt), where);
}

wxString DeliveryStatement(int deliveryId)
{
    wxString where = wxSQL::Where(wxString(), "orders.id", "delivery_has_order.orders_id", true);
    where = wxSQL::WhereInt(where, "delivery_has_order.deliveries_id", deliveryId);
    where = wxSQL::Where(where, "orderdetails.po_id", "orders.id", true);
    where = wxSQL::GroupBy(where, "orders.id");

    // The orders a delivery treated show what they ordered: counting only what is still to
    // deliver would show a just delivered order as empty.
    wxString stmt = wxSQL::NewFrom(SelectWithCounts(true), "orders");
    stmt = wxSQL::AddFrom(wxSQL::AddFrom(stmt, "orderdetails"), "delivery_has_order");
    return wxSQL::NewWhere(WithContactJoin(stmt), where);
}

bool Load(const wxString& stmt, ArrayOfOrderRows* rows)
{
    const ConnectionLease db = ConnectionSource::Lend();
    return Load(db.get(), stmt, rows);
}

bool Load(mysqlDb* db, const wxString& stmt, ArrayOfOrderRows* rows)
{
    rows->Clear();
    if (!db)
        return false;
    ResultStream result(db);
    if (stmt.empty() || !result.Run(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return false;
    }
    while (result.Next())
    {
        auto row = rows->NewRow();
        row->orderId = result.Int(0);
        row->contactId = result.Int(1);
        row->date = result.Date(2);
        result.ReadDayText(2, &row->dateText);
        row->name = result.Int(3) == 0 ? wxString("[stock]")
                                       : ContactRules::LabelName(result.Text(5), result.Text(4), result.Text(6));
        row->lines = result.Int(7);
        row->quantity = result.Int(8);
        rows->Add(std::move(row));
    }
    if (!result.Failed())
        return true;
    rows->Clear();
    LogSqlFailure("Error executing SQL Query : %s", stmt);
    return false;
}
} // namespace OrdersQuery
