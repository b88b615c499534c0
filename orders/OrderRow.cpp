#include "orders/OrderRow.h"

#include "common/ContactRules.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/ZAVTables.h"
#include "data/wxSQL.h"

#include <wx/log.h>

wxIMPLEMENT_DYNAMIC_CLASS(OrderRow, ZAVRow);

namespace
{
// The contact joined to each order, after the order's own columns.
struct JoinedContact
{
    int id = 0;
    char lastName[TextBytes(63)] = {};
    char firstName[TextBytes(63)] = {};
    char companyName[TextBytes(255)] = {};
    unsigned short isSupplier = 0;
};

template <size_t N>
void BindText(mysqlTable& table, unsigned index, const char* column, char (&buffer)[N])
{
    table.SetColDefs(index, column, DB_DATA_TYPE_TEXT, buffer, MYSQL_TYPE_VAR_STRING, N, false, false,
                     false, true);
}

void BindContact(mysqlTable& table, unsigned first, JoinedContact& contact)
{
    table.SetColDefs(first, "contacts.id", DB_DATA_TYPE_INTEGER, &contact.id, MYSQL_TYPE_LONG,
                     sizeof contact.id, false, false, false, true);
    BindText(table, first + 1, "contacts.lastName", contact.lastName);
    BindText(table, first + 2, "contacts.firstName", contact.firstName);
    BindText(table, first + 3, "contacts.companyName", contact.companyName);
    table.SetColDefs(first + 4, "contacts.isSupplier", DB_DATA_TYPE_INTEGER, &contact.isSupplier,
                     MYSQL_TYPE_SHORT, sizeof contact.isSupplier, false, false, false, true);
}

wxString SelectWithContact()
{
    wxString stmt = wxSQL::NewSelect("orders");
    for (const char* column :
         {"contacts.id", "contacts.lastName", "contacts.firstName", "contacts.companyName", "contacts.isSupplier"})
        stmt = wxSQL::AddField(stmt, column);
    return stmt;
}

wxString WithContactJoin(const wxString& from)
{
    return wxSQL::LeftJoin(from, "contacts", "orders.contacts_id", "contacts.id");
}

const unsigned kOrderColumns = 9;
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

    wxString stmt = wxSQL::AddFrom(wxSQL::NewFrom(SelectWithContact(), "orders"), "orderdetails");
    return wxSQL::NewWhere(WithContactJoin(stmt), where);
}

wxString DeliveryStatement(int deliveryId)
{
    wxString where = wxSQL::Where(wxString(), "orders.id", "delivery_has_order.orders_id", true);
    where = wxSQL::WhereInt(where, "delivery_has_order.deliveries_id", deliveryId);
    where = wxSQL::Where(where, "orderdetails.po_id", "orders.id", true);
    where = wxSQL::GroupBy(where, "orders.id");

    wxString stmt = wxSQL::NewFrom(SelectWithContact(), "orders");
    stmt = wxSQL::AddFrom(wxSQL::AddFrom(stmt, "orderdetails"), "delivery_has_order");
    return wxSQL::NewWhere(WithContactJoin(stmt), where);
}

bool Load(const wxString& stmt, bool purchaseOrders, const wxString& isbn, bool allLines, ArrayOfOrderRows* rows)
{
    rows->Clear();
    ZAVTables tables;
    if (!tables.GetDb() || !tables.m_contacts)
        return false;
    OrdersTable orders(tables.GetDb(), 5);
    JoinedContact contact;
    BindContact(orders, kOrderColumns, contact);
    orders.ClearMemberVars(false);
    if (stmt.empty() || !orders.QueryBySqlStmt(stmt))
    {
        wxLogWarning("Error executing SQL Query : %s", stmt);
        return false;
    }
    while (orders.GetNext())
    {
        OrderRow row;
        row.orderId = orders.id;
        row.contactId = orders.contacts_id;
        row.date = GetDate(orders.date);
        row.dateText = row.date.IsValid() ? row.date.Format("%d-%m-%Y") : wxString();
        row.name = contact.id == 0 ? wxString("[stock]")
                                   : ContactRules::LabelName(GetText(contact.firstName), GetText(contact.lastName),
                                                             GetText(contact.companyName));
        // The list's own join says whether the order is a client or a purchase order: the
        // contact's supplier flag would miscount the client order of a contact who is also a
        // supplier.
        int lines = 0;
        int quantity = 0;
        if (tables.GetOrderLines(row.orderId, &lines, &quantity, purchaseOrders, isbn, allLines))
        {
            row.lines = lines;
            row.quantity = quantity;
        }
        orders.ClearMemberVars(false);
        rows->Add(row);
    }
    return true;
}
} // namespace OrdersQuery
