#include "catalogue/PurchaseOrder.h"

#include "common/StationRecords.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"
#include "orders/OrderItemRow.h"

#include <wx/log.h>
#include <wx/regex.h>

namespace
{
const char* const kAborted = "Order process failed or has been aborted";

wxString HtmlEscaped(const wxString& text)
{
    wxString escaped;
    for (wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '\'': escaped += "&#39;"; break;
        case '"': escaped += "&quot;"; break;
        default:
            // The file is written in the program's 8-bit text but declares ISO-8859-1; a
            // character reference reads the same under either.
            if (c.IsAscii())
                escaped += c;
            else
                escaped += wxString::Format("&#%u;", unsigned(c.GetValue()));
        }
    }
    return escaped;
}

void FillOrder(OrdersTable& orders, int orderId, int supplierId)
{
    orders.ClearMemberVars();
    orders.id = orderId;
    orders.contacts_id = supplierId;
    SetDate(orders.date, wxDateTime::Today());
}
bool FlagSupplier(ZAVTables& tables, int supplierId)
{
    const wxString set = wxSQL::SetInt(wxString(), "contacts.hasOrderPending", 1);
    const wxString stmt = wxSQL::NewWhere(wxSQL::NewUpdate("contacts", set),
                                          wxSQL::WhereInt(wxString(), "contacts.id", supplierId));
    return tables.m_contacts->Update(stmt);
}
} // namespace

namespace PurchaseOrder
{
wxArrayString LineFields(const OrderItemRow& line)
{
    wxArrayString fields;
    fields.Add(line.isbn);
    fields.Add(line.title);
    fields.Add(wxString::Format("%d", line.quantity));
    fields.Add(line.clientId != 0 ? wxString::Format("%04d-%04d", line.clientId, line.coId)
                                  : wxString("[stock]"));
    return fields;
}

wxString LineText(const wxArrayString& fields)
{
    wxString text;
    for (size_t i = 0; i < fields.GetCount(); ++i)
        text += (i == 0 ? wxString() : wxString("; ")) + fields[i];
    return text;
}

wxString OrderText(const std::vector<wxArrayString>& lines)
{
    wxString text;
    for (const wxArrayString& line : lines)
        text += LineText(line) + "\n";
    return text;
}

wxString CsvFileName(int supplierId, int orderId, const wxDateTime& day)
{
    return wxString::Format("%04d_%04d_%s.csv", supplierId, orderId, day.Format("%d_%m_%Y"));
}

wxString WebsiteUrl(const wxString& website)
{
    static const wxRegEx scheme("^[A-Za-z][A-Za-z0-9+.-]*://");
    return scheme.Matches(website) ? website : "http://" + website;
}

wxString WebsitePage(const wxString& website)
{
    return "<html><head>\n"
           "<meta http-equiv='Refresh' content='0; URL=" + HtmlEscaped(WebsiteUrl(website)) + "'>\n"
           "<meta http-equiv='Content-Type' content='text/html; charset=iso-8859-1'>\n"
           "</head></html>\n";
}

bool WriteFile(const wxString& path, const wxString& text)
{
    wxString reason;
    StationRecords::WholeWrite how;
    how.mode = 0666;
    if (StationRecords::WriteWhole(path, ToMacRoman(text), how, &reason))
        return true;
    wxLogWarning("Impossible to open file '%s' for writing: %s", path, reason);
    return false;
}

bool ReserveId(int supplierId, int* orderId)
{
    ZAVTables tables;
    if (!tables.m_orders)
        return false;
    OrdersTable& orders = *tables.m_orders;
    FillOrder(orders, 0, supplierId);
    const bool numbered = orders.Insert() && orders.GetInsertedId() > 0;
    // The number is for the printout and the file's name only: one taken by an insert that
    // was undone can be handed out again, so the send is told stored by its key, not by it.
    const int reserved = orders.GetInsertedId();
    tables.RollbackTrans();
    if (!numbered)
    {
        LogSqlFailure("Error executing SQL INSERT Query");
        return false;
    }
    *orderId = reserved;
    return true;
}

bool StillPending(int supplierId, const std::vector<OrderItemRow*>& lines)
{
    ZAVTables tables;
    if (!tables.m_orderDetails)
        return false;
    for (const OrderItemRow* line : lines)
    {
        bool unchanged = false;
        if (!line->IsStoredAsRead(&tables, &unchanged))
            return false;
        if (!unchanged || line->poId != 0 || line->supplierId != supplierId)
        {
            wxLogWarning(line->ChangedElsewhereText());
            return false;
        }
    }
    return true;
}

bool Send(int supplierId, int orderId, const std::vector<OrderItemRow*>& lines, const Delivery& deliver,
          const Withdrawal& withdraw)
{
    return Send(ActionKey(), SendTried(orderId), supplierId, orderId, lines, deliver, withdraw) ==
           UnitOutcome::Stored;
}

TryWords SendTried(int orderId)
{
    return {wxString::Format(L"Purchase order n\u00b0 %04d of %s", orderId, wxDateTime::Now().Format("%H:%M")),
            "sent again"};
}

UnitOutcome Send(const ActionKey& key, const TryWords& tried, int supplierId, int orderId,
                 const std::vector<OrderItemRow*>& lines, const Delivery& deliver, const Withdrawal& withdraw)
{
    if (lines.empty())
    {
        if (withdraw)
            withdraw();
        return UnitOutcome::NotStored;
    }
    // Run again from the start when the server ends it to undo a deadlock: it asks nothing.
    wxString busy;
    UnitFailure failure;
    const UnitOutcome outcome = RunKeyedUnitOfWork(key, tried, [&](ZAVTables& tables) {
        if (!tables.GetDb() || !tables.m_orders || !tables.m_contacts || !tables.m_orderDetails)
            return false;
        busy = wxString::Format(L"Purchase order n\u00b0 %04d", orderId);
        FillOrder(*tables.m_orders, orderId, supplierId);
        if (!tables.m_orders->Insert())
        {
            LogSqlFailure("Error executing SQL INSERT Query");
            return false;
        }
        // Each line is linked only while it is still pending for this supplier as the user
        // saw it; a line another station sent, changed or deleted first fails the whole
        // order, so that no order is ever stored or delivered without its lines.
        for (OrderItemRow* line : lines)
        {
            if (line->poId != 0 || line->supplierId != supplierId)
            {
                wxLogWarning(line->ChangedElsewhereText());
                return false;
            }
            busy = wxString::Format(L"Order line n\u00b0 %04d (ISBN '%s')", line->id, line->isbn);
            if (!line->UpdateIds(&tables, -1, orderId))
                return false;
        }
        busy = wxString::Format(L"Supplier n\u00b0 %04d", supplierId);
        return FlagSupplier(tables, supplierId);
    }, &failure);
    TellUnitOutcome(outcome, kAborted, failure, busy, "purchase order");
    if (outcome == UnitOutcome::Unknown)
        return outcome; // what was prepared waits for the send's repeat, or the next start
    if (outcome == UnitOutcome::NotStored)
    {
        if (withdraw)
            withdraw();
        return outcome;
    }
    // Found stored after a lost answer, it was told so already.
    if (!failure.answerLost)
        wxLogMessage("Order proceed successfully");
    if (deliver)
        deliver();
    return outcome;
}
} // namespace PurchaseOrder
