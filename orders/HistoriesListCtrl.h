#pragma once

#include "common/ZAVListCtrl.h"
#include "orders/HistoriesQuery.h"
#include "orders/HistoryRow.h"

// A history of one client, supplier or book, shown in the history dialog. The kind decides
// the columns and the statement; GetValues loads the rows once and gives the sums.
class HistoriesListCtrl : public ZAVListCtrl
{
public:
    HistoriesListCtrl(wxWindow* parent, wxWindowID id, HistoryKind kind, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);
    ~HistoriesListCtrl() override;

    // For the client and supplier kinds; the sums are written through the pointers given.
    // The delivery kinds never write a price. False when the history could not be read: the
    // sums are then not known (as the caller set them).
    virtual bool GetValues(int contactId, int* quantity, Money* total);
    // For the book kinds.
    virtual bool GetValues(const wxString& isbn, int* quantity, Money* total);

    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemImage(long row) const override;
    void Sort(int column) override;

    HistoryKind GetKind() const { return kind; }
    const ArrayOfHistoryRows& GetRows() const { return rows; }

    static int SortDate(ZAVRow** a, ZAVRow** b);
    static int SortIsbn(ZAVRow** a, ZAVRow** b);
    static int SortTitle(ZAVRow** a, ZAVRow** b);
    static int SortName(ZAVRow** a, ZAVRow** b);
    static int SortOrderId(ZAVRow** a, ZAVRow** b);
    static int SortContactsId(ZAVRow** a, ZAVRow** b);
    static int SortDeliveriesId(ZAVRow** a, ZAVRow** b);
    static int SortQty(ZAVRow** a, ZAVRow** b);
    static int SortNotInvoiced(ZAVRow** a, ZAVRow** b);
    static int SortTotal(ZAVRow** a, ZAVRow** b);

private:
    void AddKindColumns();
    bool Load(const HistoriesQuery::Key& key, int* quantity, Money* total);
    void OnColClick(wxListEvent& event);

    HistoryKind kind;
    ArrayOfHistoryRows rows;
    ZAVSortFunc sortFn = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The kinds, each a history with its own columns and statement.
template <HistoryKind K>
class HistoriesKindLC : public HistoriesListCtrl
{
public:
    HistoriesKindLC(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0)
        : HistoriesListCtrl(parent, id, K, pos, size, style)
    {
    }
};

using HistoriesClientSalesLC = HistoriesKindLC<HistoryKind::ClientSales>;
using HistoriesClientOrdersLC = HistoriesKindLC<HistoryKind::ClientOrders>;
using HistoriesSupplierOrdersLC = HistoriesKindLC<HistoryKind::SupplierOrders>;
using HistoriesSupplierDeliveriesLC = HistoriesKindLC<HistoryKind::SupplierDeliveries>;
using HistoriesBookSalesLC = HistoriesKindLC<HistoryKind::BookSales>;
using HistoriesBookClientOrdersLC = HistoriesKindLC<HistoryKind::BookClientOrders>;
using HistoriesBookPurchaseOrdersLC = HistoriesKindLC<HistoryKind::BookPurchaseOrders>;
using HistoriesBookDeliveriesLC = HistoriesKindLC<HistoryKind::BookDeliveries>;
using HistoriesDeliveryBooksLC = HistoriesKindLC<HistoryKind::DeliveryBooks>;
