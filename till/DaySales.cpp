#include "till/DaySales.h"

#include "data/DbValue.h"
#include "data/SalesTables.h"
#include "data/ZAVTables.h"
#include "data/wxSQL.h"

#include <wx/log.h>

ReadOutcome LoadDaySales(const wxDateTime& day, DaySales* sales)
{
    *sales = DaySales();
    ZAVTables tables;
    DaysalesTable* daysales = tables.m_daysales.get();
    DayvatsTable* dayvats = tables.m_dayvats.get();
    if (!daysales || !dayvats)
        return ReadOutcome::UnreadOn(tables.GetDb());

    daysales->ClearMemberVars();
    daysales->m_whereClause = wxSQL::WhereDate(wxString(), "daysales.date", day);
    if (!daysales->Query())
        return ReadOutcome::UnreadOn(tables.GetDb());
    while (daysales->GetNext())
    {
        if (daysales->paymentType >= 1 && daysales->paymentType <= 4)
            sales->byType[daysales->paymentType] = daysales->total;
        sales->total += daysales->total;
    }
    sales->totalsRead = !daysales->RowRefused();
    if (!sales->totalsRead)
        return ReadOutcome::UnreadOn(tables.GetDb());

    dayvats->ClearMemberVars();
    dayvats->m_whereClause = wxSQL::WhereDate(wxString(), "dayvats.date", day);
    if (!dayvats->Query())
        return ReadOutcome::UnreadOn(tables.GetDb());
    while (dayvats->GetNext())
        sales->vatLines.Add(DayVatLine(dayvats->total, dayvats->vatrate));
    sales->vatRead = !dayvats->RowRefused();
    return sales->vatRead ? ReadOutcome::Read() : ReadOutcome::UnreadOn(tables.GetDb());
}

wxString DayVatLine(Money gross, Rate rate)
{
    const Money vat = gross.VatPart(rate, Money::Step::Cent);
    return wxString::Format("%s Frs at %s%% (%s Frs)", gross.Format2(), rate.ToText(), vat.Format2());
}
