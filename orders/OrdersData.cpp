#include "orders/OrdersData.h"

#include "app/GB.h"
#include "data/DbValue.h"
#include "data/SalesTables.h"
#include "data/ZAVTables.h"
#include "data/wxSQL.h"

#include <wx/log.h>
#include <wx/utils.h>

#include <utility>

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

ReadOutcome OrdersData::LoadSales(const wxDateTime& day)
{
    if (!isStock)
        return ReadOutcome::NotFound();

    ZAVTables tables;
    if (!tables.m_sales)
        return ReadOutcome::UnreadOn(tables.GetDb());
    SalesTable& sales = *tables.m_sales;
    sales.ClearMemberVars(false);
    sales.m_whereClause = wxSQL::Where(wxString(), "sales.date", day.Format("%Y-%m-%d"));
    if (!sales.Query(false))
        return ReadOutcome::UnreadOn(tables.GetDb());

    // The lines are replaced only once every sale of the day was read: a re-order of part of
    // the day's sales would look like the whole.
    ArrayOfOrderItemRows read;
    wxBusyCursor busy;
    while (sales.GetNext())
    {
        // The book is read on the same connection, which leaves the sales result intact.
        const wxString isbn = GetText(sales.books_ISBN);
        const int sold = sales.quantity;
        OrderItemRow line;
        const ReadOutcome book = line.LoadBookData(isbn, &tables);
        // A book no longer stored is left out, as told; one that could not be read is not.
        if (book.IsUnread())
            return book.Pass();
        if (book.IsNotFound())
            continue;
        line.quantity = sold;
        line.total = line.price.Times(sold);
        read.Add(line);
    }
    if (sales.RowRefused())
        return ReadOutcome::UnreadOn(tables.GetDb());
    lines = std::move(read);
    return ReadOutcome::Read();
}
