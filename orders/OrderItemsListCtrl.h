#pragma once

#include "common/ValueRow.h"
#include "common/ZAVListCtrl.h"
#include "orders/OrderItemRow.h"

class OrdersDlg;

// The list of order lines or of books held, typed once with SetType: the type decides the
// columns, the statement that fills it, the status images and the popup entries. Draft types
// show the draft's own lines, so sorting or deleting there changes the draft.
class OrderItemsListCtrl : public ZAVListCtrl
{
public:
    // `part`: what the list shows where it is made, as the user reads it named ("the books
    // held"): its reads are noted under it.
    OrderItemsListCtrl(wxWindow* parent, wxWindowID id, const wxString& part, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);

    void SetType(int type, ArrayOfOrderItemRows* draftLines, ArrayOfValueRows* selectionResult);
    int GetType() const { return listType; }
    // False when the rows could not be read: the rows shown before stay.
    bool GetValues();
    bool GetReserves();

    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemImage(long row) const override;
    void Sort(int column) override;
    virtual void AddTotal(int row);

    // The row's id, -1 outside the rows; GetId() stays the window's id.
    using ZAVListCtrl::GetId;
    int GetId(int row) const;
    // Sums over every row shown, selected or not.
    void GetTotal(Money* total, int* quantity) const;
    void AddItemRow(OrderItemRow line);
    // The lines in display order; null before SetType.
    ArrayOfOrderItemRows* GetRows() const { return rows; }

    void OpenRow(int row);
    // The whole client order of a client's open line, in the order dialog.
    void OpenClientOrder(int row);
    void OpenReserveRow(int row, bool lockQuantities);
    // Deletes the selected lines; the empty-order flag also drops the orders left without lines.
    using ZAVListCtrl::DeleteRow;
    void DeleteRow(bool removeEmptyOrders);
    void DeletePendingRow();
    void DeleteReserveRow();
    // The order dialog that shows this list: its totals follow the lines changed here.
    void SetOrdersDlg(OrdersDlg* dialog) { ordersDlg = dialog; }
    // The total-price command: sums the selected rows (every row when none is) and shows it.
    void ShowTotalPrice();
    Money GetTotalSum() const { return totalSum; }

    static int SortStatus(ZAVRow** a, ZAVRow** b);
    static int SortIsbn(ZAVRow** a, ZAVRow** b);
    static int SortTitle(ZAVRow** a, ZAVRow** b);
    static int SortCO(ZAVRow** a, ZAVRow** b);
    static int SortDate(ZAVRow** a, ZAVRow** b);
    static int SortClient(ZAVRow** a, ZAVRow** b);
    static int SortSupplier(ZAVRow** a, ZAVRow** b);
    static int SortQty(ZAVRow** a, ZAVRow** b);
    static int SortDelivered(ZAVRow** a, ZAVRow** b);
    static int SortPrice(ZAVRow** a, ZAVRow** b);

    // Filters, set by the owner before GetValues.
    int contactId = 0;
    int orderId = 0;
    wxString isbn;
    bool readOnly = false;

private:
    void AddTypeColumns();
    void AddTypePopupEntries();
    void Refill();
    bool ConfirmDeletion();
    void OnActivated(wxListEvent& event);
    void OnColClick(wxListEvent& event);
    void OnTotalPrice(wxCommandEvent& event);

    ArrayOfOrderItemRows* rows = nullptr;
    int listType = -1;
    ArrayOfOrderItemRows ownRows;
    ArrayOfValueRows* selection = nullptr;
    OrdersDlg* ordersDlg = nullptr;
    ZAVSortFunc lastSort = nullptr;
    Money totalSum;

    wxDECLARE_EVENT_TABLE();
};
