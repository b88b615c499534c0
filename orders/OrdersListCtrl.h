#pragma once

#include "common/ZAVListCtrl.h"
#include "orders/OrderRow.h"

// A list of orders, one row per order with its contact, date and what is still to deliver;
// activating a row opens the order. Typed once with SetOrdersType; the owner sets the contact
// or ISBN filter before each GetValues.
class OrdersListCtrl : public ZAVListCtrl
{
public:
    // `part`: what the list shows where it is made, as the user reads it named ("the purchase
    // orders"): its reads are noted under it.
    OrdersListCtrl(wxWindow* parent, wxWindowID id, const wxString& part, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

    void SetOrdersType(int type);
    int GetOrdersType() const { return ordersType; }
    // False when the rows could not be read: the rows shown before stay.
    bool GetValues();
    bool GetValuesDelivery(int deliveryId);
    bool LoadValues(const wxString& stmt);

    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;
    // Orders are never deleted from these lists.
    bool CanDelete() override;
    void Sort(int column) override;

    // The order id of the row, -1 outside the rows.
    int GetId(int row) const;
    const ArrayOfOrderRows& GetRows() const { return rows; }
    // Opens the order of the row as its kind says, then reloads what it may have changed.
    void OpenOrder(int row);

    static int SortOrderno(ZAVRow** a, ZAVRow** b);
    static int SortOContactsid(ZAVRow** a, ZAVRow** b);
    static int SortOName(ZAVRow** a, ZAVRow** b);
    static int SortODate(ZAVRow** a, ZAVRow** b);
    static int SortOLines(ZAVRow** a, ZAVRow** b);
    static int SortOQty(ZAVRow** a, ZAVRow** b);

    // Filters, set by the owner before GetValues.
    int contactId = 0;
    wxString isbn;

private:
    void DeleteSelected() override;
    void ReloadOwnerLists();
    void OnActivate(wxListEvent& event);
    void OnColClick(wxListEvent& event);

    int ordersType = -1;
    ArrayOfOrderRows rows;
    ZAVSortFunc lastSort = nullptr;

    wxDECLARE_EVENT_TABLE();
};
