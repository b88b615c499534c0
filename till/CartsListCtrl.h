#pragma once

#include "common/ValueRow.h"
#include "common/ZAVListCtrl.h"
#include "till/TransactionsData.h"

class TransactionsDlg;

// The till's list of cart lines. It shows the rows of one cart (owned by the cart), opens
// the line editor on activation and gives the sums the till and the invoice need.
class CartsListCtrl : public ZAVListCtrl
{
public:
    CartsListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);

    void SetCartRows(ArrayOfCartRows* rows, TransactionsDlg* dlg);
    void AddCartRow(CartRow row);

    // The cart sums, exact and unrounded (see CartSums).
    ExactSum GetTotal(bool vatExempt, int globalDiscount) const;
    ExactSum GetVatExempt(bool vatExempt) const;
    Money GetVatTotal(Rate rate) const;
    int GetQtyReservesId(const CartRow* row) const;
    const ArrayOfCartRows* GetCartRows() const { return cartRows; }
    // The printed columns: id = width in percent, label = heading.
    const ArrayOfValueRows& GetPrintColumns() const { return printColumns; }

    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;
    void Sort(int column) override;

    static int SortIsbn(ZAVRow** a, ZAVRow** b);
    static int SortTitle(ZAVRow** a, ZAVRow** b);
    static int SortPrice(ZAVRow** a, ZAVRow** b);
    static int SortQty(ZAVRow** a, ZAVRow** b);
    static int SortVat(ZAVRow** a, ZAVRow** b);
    static int SortDiscount(ZAVRow** a, ZAVRow** b);
    static int SortTotal(ZAVRow** a, ZAVRow** b);

private:
    void DeleteSelected() override;
    void Refill();
    void OnColClick(wxListEvent& event);
    void OnActivate(wxListEvent& event);

    ArrayOfCartRows* cartRows = nullptr;
    TransactionsDlg* dialog = nullptr;
    ArrayOfValueRows printColumns;

    wxDECLARE_EVENT_TABLE();
};
