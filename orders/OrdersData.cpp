#include "orders/OrdersData.h"

#include "app/GB.h"
#include "data/DbValue.h"
#include "data/SalesTables.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/log.h>
#include <wx/utils.h>

std::unique_ptr<OrdersData> GB::s_clientOrder;
std::unique_ptr<OrdersData> GB::s_stockOrder;
std::unique_ptr<OrdersData> GB::s_todayReorder;
std::unique_ptr<OrdersData> GB::s_dateReorder;

OrdersData::OrdersData(bool stock)
    : date(wxDateTime::Now()),
      dateText(date.Format("%d-%m-%Y")),
      isStock(stock),
      clientName(stock ? "[stock]" : "[none]")
{
}

void OrdersData::LoadSales(const wxDateTime& day)
{
    if (!isStock)
        return;
    lines.Clear();

    ZAVTables tables;
    if (!tables.m_sales)
        return;
    SalesTable& sales = *tables.m_sales;
    sales.ClearMemberVars(false);
    sales.m_whereClause = wxSQL::Where(wxString(), "sales.date", day.Format("%Y-%m-%d"));
    if (!sales.Query(false))
    {
        LogSqlFailure("Error executing SQL Query");
        return;
    }

    wxBusyCursor busy;
    while (sales.GetNext())
    {
        // The book is read on the same connection, which leaves the sales result intact.
        const wxString isbn = GetText(sales.books_ISBN);
        const int sold = sales.quantity;
        OrderItemRow line;
        if (!line.LoadBookData(isbn, &tables))
            continue;
        line.quantity = sold;
        line.total = line.price.Times(sold);
        lines.Add(line);
    }
}
