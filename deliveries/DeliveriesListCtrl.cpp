#include "deliveries/DeliveriesListCtrl.h"

#include "app/ZAVApp.h"
#include "common/Questions.h"
#include "common/DeleteUnit.h"
#include "data/ConnectionSource.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/ResultStream.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"
#include "deliveries/DeliveriesDlg.h"

#include <wx/log.h>
#include <wx/utils.h>

#include <memory>

namespace
{
enum DeliveryField
{
    FIELD_ID,
    FIELD_SUPPLIER_ID,
    FIELD_NAME,
    FIELD_DATE,
    FIELD_INVOICE,
    FIELD_LINES,
    FIELD_QTY
};

enum ClaimField
{
    FIELD_C_ISBN,
    FIELD_C_TITLE,
    FIELD_C_QTY,
    FIELD_C_CLAIM
};

const DeliveryRow& D(ZAVRow** row)
{
    return *static_cast<DeliveryRow*>(*row);
}

const ClaimRow& C(ZAVRow** row)
{
    return *static_cast<ClaimRow*>(*row);
}

int SortDeliveryno(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortInt(D(a).id, D(b).id); }
int SortContactsid(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortInt(D(a).supplierId, D(b).supplierId); }
int SortName(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortString(D(a).supplierName, D(b).supplierName); }
int SortDate(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortDate(D(a).date, D(b).date); }
int SortInvoiceno(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortString(D(a).invoiceNumber, D(b).invoiceNumber); }
int SortLines(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortInt(D(a).linesLeft, D(b).linesLeft); }
int SortQty(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortInt(D(a).quantityLeft, D(b).quantityLeft); }
int SortCIsbn(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortString(C(a).isbn, C(b).isbn); }
int SortCTitle(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortString(C(a).title, C(b).title); }
int SortCQty(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortInt(C(a).quantity, C(b).quantity); }
int SortCClaim(ZAVRow** a, ZAVRow** b) { return ZAVApp::SortString(C(a).claim, C(b).claim); }

// " (n\u00b0 0042)": a supplier's number as the list shows it after the name, at least four
// digits, added to the name without the formatting machinery that a list of thousands notices.
void AppendNumberSuffix(int number, wxString* name)
{
    wchar_t digits[16];
    int length = 0;
    unsigned value = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    do
    {
        digits[length++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (length < 4)
        digits[length++] = L'0';
    wchar_t suffix[32] = L" (n\u00b0 ";
    size_t at = 5;
    if (number < 0)
        suffix[at++] = L'-';
    while (length > 0)
        suffix[at++] = digits[--length];
    suffix[at++] = L')';
    name->append(suffix, at);
}

wxString Count(bool known, int left)
{
    return known ? wxString::Format("%d", left) : wxString("[unknown]");
}

// A delivery with its claims and its links, all or nothing.
bool DeleteDelivery(ZAVTables& tables, int deliveryId)
{
    if (!tables.m_claims || !tables.m_deliveryHasBook || !tables.m_deliveryHasOrder || !tables.m_deliveries)
        return false;
    const bool deleted =
        tables.m_claims->DeleteWhere(wxSQL::WhereInt(wxString(), "claims.deliveries_id", deliveryId)) &&
        tables.m_deliveryHasBook->DeleteWhere(
            wxSQL::WhereInt(wxString(), "delivery_has_book.deliveries_id", deliveryId)) &&
        tables.m_deliveryHasOrder->DeleteWhere(
            wxSQL::WhereInt(wxString(), "delivery_has_order.deliveries_id", deliveryId)) &&
        tables.m_deliveries->DeleteWhere(wxSQL::WhereInt(wxString(), "deliveries.id", deliveryId));
    if (deleted)
        return true;
    LogSqlFailure("Error executing SQL DELETE Query");
    return false;
}
} // namespace

namespace DeliveriesQuery
{
wxString Statement()
{
    wxString stmt = "SELECT deliveries.id,deliveries.contacts_id,deliveries.date,deliveries.invoiceNumber,"
                    "deliveries.quantity,deliveries.invoicedLines,contacts.id,contacts.lastName,contacts.firstName,"
                    "contacts.companyName,"
                    "(SELECT COUNT(*) FROM delivery_has_book WHERE delivery_has_book.deliveries_id = deliveries.id),"
                    "(SELECT SUM(delivery_has_book.quantity) FROM delivery_has_book"
                    " WHERE delivery_has_book.deliveries_id = deliveries.id)";
    // Joined by the contact's key, a delivery is one row: nothing to group.
    stmt = wxSQL::NewFrom(stmt, wxSQL::LeftJoin("deliveries", "contacts", "deliveries.contacts_id", "contacts.id"));
    return wxSQL::NewWhere(stmt, wxSQL::WhereInt(wxString(), "deliveries.deliveryStatus", 0));
}

bool Load(mysqlDb* db, ArrayOfDeliveryRows* rows)
{
    rows->Clear();
    if (!db)
        return false;
    const wxString stmt = Statement();
    ResultStream result(db);
    if (!result.Run(stmt))
    {
        LogSqlFailure(L"Error executing SQL Query : %s", stmt);
        return false;
    }
    while (result.Next())
    {
        // Made in place (in a row of the last reading, when there is one) and handed over: a
        // copy would copy each of its texts again.
        auto row = rows->NewRow();
        row->id = result.Int(0);
        row->supplierId = result.Int(1);
        row->date = result.Date(2);
        result.ReadDayText(2, &row->dateText);
        result.ReadText(3, &row->invoiceNumber);
        const int contactId = result.Int(6);
        if (contactId != 0)
        {
            // Made in one piece: no character of a UTF-8 text takes fewer bytes than one.
            wxString& name = row->supplierName;
            name.reserve(result.Length(8) + result.Length(7) + result.Length(9) + 16);
            result.AppendText(8, &name);
            if (!name.empty())
                name += L' ';
            result.AppendText(7, &name);
            result.AppendText(9, &name);
            AppendNumberSuffix(contactId, &name);
        }
        else
            row->supplierName = "[stock]";
        const int invoicedQuantity = result.Int(4);
        const int invoicedLines = result.Int(5);
        row->quantityKnown = invoicedQuantity != 0;
        row->linesKnown = invoicedLines != 0;
        row->linesLeft = invoicedLines - result.Int(10);
        row->quantityLeft = invoicedQuantity - result.Int(11);
        rows->Add(std::move(row));
    }
    if (!result.Failed())
        return true;
    rows->Clear();
    LogSqlFailure(L"Error executing SQL Query : %s", stmt);
    return false;
}
} // namespace DeliveriesQuery

wxBEGIN_EVENT_TABLE(DeliveriesListCtrl, ZAVListCtrl)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, DeliveriesListCtrl::OnActivate)
    EVT_LIST_COL_CLICK(wxID_ANY, DeliveriesListCtrl::OnColClick)
wxEND_EVENT_TABLE()

DeliveriesListCtrl::DeliveriesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : ZAVListCtrl(parent, id, _("the deliveries"), pos, size, style)
{
    SetConfigPath("Deliveries/");
    AllocColumns(7);
    SetItemCount(0);
}

void DeliveriesListCtrl::SetDeliveriesType(int type)
{
    m_type = type;
    if (type != 0 || GetColUsed() > 0)
        return;
    AddColumn(FIELD_ID, L"Delivery n\u00b0", 15, SortDeliveryno, true, false, true, ColumnHolds::Number);
    AddColumn(FIELD_SUPPLIER_ID, L"Supplier n\u00b0", 15, SortContactsid, true, false, true, ColumnHolds::Number);
    AddColumn(FIELD_NAME, "Name", 20, SortName, true, false, true, ColumnHolds::Name);
    AddColumn(FIELD_DATE, "Date", 15, SortDate, true, false, true, ColumnHolds::Date);
    AddColumn(FIELD_INVOICE, L"Invoice n\u00b0", 15, SortInvoiceno, true, false, true, ColumnHolds::Code);
    SetColumnLongest(4, "FA-2026/12-000881");
    AddColumn(FIELD_LINES, "Lines", 10, SortLines, true, true, true, ColumnHolds::Number);
    AddColumn(FIELD_QTY, "Qty", 10, SortQty, true, true, true, ColumnHolds::Number);
    LoadConfig();
    ResizeColumns();
}

bool DeliveriesListCtrl::GetValues()
{
    bool read = false;
    {
        wxBusyCursor busy;
        const ConnectionLease db = ConnectionSource::Lend();
        read = Reload(m_rows, [&](ArrayOfDeliveryRows* fresh) { return DeliveriesQuery::Load(db.get(), fresh); });
    }
    ShowSorted(m_rows, m_sortFn);
    FitCodesToRows();
    ShowCountOnPage();
    return read;
}

int DeliveriesListCtrl::GetId(long row) const
{
    return row >= 0 && row < static_cast<long>(m_rows.GetCount()) ? m_rows[row].id : -1;
}

wxString DeliveriesListCtrl::OnGetItemText(long row, long column) const
{
    if (row < 0 || row >= static_cast<long>(m_rows.GetCount()) || column < 0 || column >= GetColUsed())
        return wxString();
    const DeliveryRow& r = m_rows[row];
    switch (GetColumn(column).fieldId)
    {
    case FIELD_ID:
        return wxString::Format("%04d", r.id);
    case FIELD_SUPPLIER_ID:
        return wxString::Format("%04d", r.supplierId);
    case FIELD_NAME:
        return r.supplierName;
    case FIELD_DATE:
        return r.dateText;
    case FIELD_INVOICE:
        return r.invoiceNumber;
    case FIELD_LINES:
        return Count(r.linesKnown, r.linesLeft);
    case FIELD_QTY:
        return Count(r.quantityKnown, r.quantityLeft);
    default:
        return wxString();
    }
}

size_t DeliveriesListCtrl::ItemTextLength(long row, long column) const
{
    // The invoice numbers are the codes measured after each load: read where they are kept.
    if (row >= 0 && row < static_cast<long>(m_rows.GetCount()) && column >= 0 && column < GetColUsed() &&
        GetColumn(column).fieldId == FIELD_INVOICE)
        return m_rows[row].invoiceNumber.length();
    return ZAVListCtrl::ItemTextLength(row, column);
}

int DeliveriesListCtrl::OnGetItemImage(long) const
{
    return 0;
}

void DeliveriesListCtrl::Sort(int column)
{
    if (column < 0 || column >= GetColUsed())
        return;
    m_sortFn = GetColSort(column);
    ShowSorted(m_rows, m_sortFn);
}

void DeliveriesListCtrl::OnColClick(wxListEvent& event)
{
    Sort(event.GetColumn());
}

void DeliveriesListCtrl::OnActivate(wxListEvent& event)
{
    const int id = GetId(event.GetIndex());
    if (id < 0)
        return;
    const wxString title = wxString::Format(L"Delivery n\u00b0 %04d", id);
    DeliveriesDlg dlg(this, wxID_ANY, title, id);
    if (!dlg.IsRead())
    {
        TellUnread(title);
        return;
    }
    dlg.Centre(wxBOTH);
    dlg.ShowModal();
    GetValues();
}

void DeliveriesListCtrl::DeleteSelected()
{
    std::vector<int> ids;
    for (long item = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        ids.push_back(GetId(item));
    if (ids.empty() || !AskDelete(this, ids.size() > 1))
        return;
    for (int id : ids)
    {
        const DeleteOutcome outcome = RunDelete([id](ZAVTables& tables) { return DeleteDelivery(tables, id); },
                                                wxString::Format(L"Delivery n\u00b0 %04d", id));
        (void)outcome; // told; the list is read again either way
    }
    GetValues();
}

wxBEGIN_EVENT_TABLE(ClaimsListCtrl, ZAVListCtrl)
    EVT_LIST_COL_CLICK(wxID_ANY, ClaimsListCtrl::OnColClick)
wxEND_EVENT_TABLE()

ClaimsListCtrl::ClaimsListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : ZAVListCtrl(parent, id, _("the claims"), pos, size, style)
{
    SetConfigPath("Claims/");
    AllocColumns(4);
    AddColumn(FIELD_C_ISBN, "ISBN", 25, SortCIsbn, true, false, true, ColumnHolds::Isbn);
    AddColumn(FIELD_C_TITLE, "Title", 25, SortCTitle, true, false, true, ColumnHolds::Title);
    AddColumn(FIELD_C_QTY, "Qty", 10, SortCQty, true, true, true, ColumnHolds::Number);
    AddColumn(FIELD_C_CLAIM, "Claim", 40, SortCClaim, true, false, true);
    LoadConfig();
    SetItemCount(0);
    ResizeColumns();
}

bool ClaimsListCtrl::GetValues()
{
    ZAVTables tables;
    Reload(m_rows, [&](ArrayOfClaimRows* fresh) {
        ClaimsTable* claims = tables.m_claims.get();
        if (!claims)
            return false;
        claims->ClearMemberVars();
        claims->m_whereClause = wxSQL::WhereInt(wxString(), "claims.deliveries_id", m_deliveryId);
        claims->m_orderByClause = "claims.ISBN";
        if (!claims->Query())
        {
            LogSqlFailure("Error executing SQL Query");
            return false;
        }
        while (claims->GetNext())
        {
            ClaimRow row;
            row.id = claims->id;
            row.deliveryId = claims->deliveries_id;
            row.isbn = GetText(claims->ISBN);
            row.title = GetText(claims->title);
            row.quantity = claims->quantity;
            row.claim = GetText(claims->claim);
            fresh->Add(row);
        }
        return !claims->RowRefused();
    });
    ShowSorted(m_rows, m_sortFn);
    return IsRead();
}

int ClaimsListCtrl::GetId(long row) const
{
    return row >= 0 && row < static_cast<long>(m_rows.GetCount()) ? m_rows[row].id : -1;
}

wxString ClaimsListCtrl::OnGetItemText(long row, long column) const
{
    if (row < 0 || row >= static_cast<long>(m_rows.GetCount()) || column < 0 || column >= GetColUsed())
        return wxString();
    const ClaimRow& r = m_rows[row];
    switch (GetColumn(column).fieldId)
    {
    case FIELD_C_ISBN:
        return r.isbn;
    case FIELD_C_TITLE:
        return r.title;
    case FIELD_C_QTY:
        return wxString::Format("%d", r.quantity);
    case FIELD_C_CLAIM:
        return r.claim;
    default:
        return wxString();
    }
}

int ClaimsListCtrl::OnGetItemImage(long) const
{
    return -1;
}

void ClaimsListCtrl::Sort(int column)
{
    if (column < 0 || column >= GetColUsed())
        return;
    m_sortFn = GetColSort(column);
    ShowSorted(m_rows, m_sortFn);
}

void ClaimsListCtrl::OnColClick(wxListEvent& event)
{
    Sort(event.GetColumn());
}
