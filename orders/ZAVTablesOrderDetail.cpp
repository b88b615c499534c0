// ZAVTables::GetOrderDetail lives beside the order line it fills, so that the data layer
// never needs the orders library.
#include "data/ZAVTables.h"

#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/ZAVTablesLog.h"
#include "data/mysqlDb.h"
#include "data/wxSQL.h"
#include "orders/OrderItemRow.h"

#include <wx/log.h>

#include <memory>

bool ZAVTables::GetOrderDetail(int lineId, OrderItemRow* row)
{
    if (row == nullptr || !m_db)
        return false;

    auto lines = std::make_unique<OrderDetailsTable>(m_db.get(), 1);
    auto orders = std::make_unique<OrdersTable>(m_db.get(), 0);
    lines->SetColDefs(9, "orders.contacts_id", DB_DATA_TYPE_INTEGER, &orders->contacts_id,
                      MYSQL_TYPE_LONG, sizeof(orders->contacts_id), false, false, false, true);

    wxString stmt = wxSQL::AddField(wxSQL::NewSelect("orderdetails"), "orders.contacts_id");
    stmt = wxSQL::LeftJoin(wxSQL::NewFrom(stmt, "orderdetails"), "orders", "orderdetails.co_id", "orders.id");
    stmt = wxSQL::NewWhere(stmt, wxSQL::WhereInt(wxString(), "orderdetails.id", lineId));
    lines->ClearMemberVars(false);
    if (!lines->QueryBySqlStmt(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return false;
    }
    if (!lines->GetNext())
    {
        LogSqlFailure(RecordNotLoadedText());
        return false;
    }

    row->id = lineId;
    row->coId = lines->co_id;
    row->poId = lines->po_id;
    row->supplierId = lines->contacts_id;
    row->clientId = orders->contacts_id;
    row->isbn = GetText(lines->books_ISBN);
    row->date = GetDate(lines->date);
    row->dateText = row->date.IsValid() ? row->date.Format("%d-%m-%Y") : wxString();
    row->quantity = lines->quantity;
    row->deliveredQuantity = lines->deliveredQuantity;
    row->price = lines->price;
    row->total = lines->price.Times(lines->quantity);
    row->title.clear();
    row->supplierName.clear();
    row->clientName.clear();
    return true;
}
