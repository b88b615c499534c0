#include "till/CartsListCtrl.h"

#include "app/ZAVApp.h"
#include "till/TransactionBooksDlg.h"
#include "till/TransactionsDlg.h"

#include <wx/msgdlg.h>

#include <vector>

namespace
{
const wxWindowID ID_CART_LIST = 10096;

struct CartColumn
{
    const char* label;
    int width;
    ZAVSortFunc sort;
    bool rightAlign;
    bool clip;
    ColumnHolds holds;
};

const CartRow& Row(ZAVRow** row)
{
    return *static_cast<const CartRow*>(*row);
}

template <class T>
int Compare(T a, T b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}
} // namespace

wxBEGIN_EVENT_TABLE(CartsListCtrl, ZAVListCtrl)
    EVT_LIST_ITEM_ACTIVATED(ID_CART_LIST, CartsListCtrl::OnActivate)
    EVT_LIST_COL_CLICK(wxID_ANY, CartsListCtrl::OnColClick)
wxEND_EVENT_TABLE()

CartsListCtrl::CartsListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
    : ZAVListCtrl(parent, id, _("the cart"), pos, size, style)
{
    const CartColumn columns[] = {
        {"ISBN", 15, SortIsbn, false, true, ColumnHolds::Isbn},
        {"Title", 35, SortTitle, false, true, ColumnHolds::Title},
        {"Price", 10, SortPrice, true, false, ColumnHolds::Amount},
        {"Qty", 10, SortQty, true, true, ColumnHolds::Number},
        {"VAT %", 10, SortVat, true, true, ColumnHolds::Number},
        {"Disc.", 10, SortDiscount, true, true, ColumnHolds::Number},
        {"Total", 10, SortTotal, true, true, ColumnHolds::Amount},
    };
    SetConfigPath("Carts/");
    AllocColumns(WXSIZEOF(columns));
    int field = 0;
    for (const CartColumn& c : columns)
    {
        AddColumn(field++, c.label, c.width, c.sort, true, c.rightAlign, c.clip, c.holds);
        printColumns.Add(ValueRow{c.width, c.label, 0.0f, false, Rate()});
    }
    SetColumnUsual(1, kLongestTitle);
    SetColumnLongest(3, "999");
    SetColumnLongest(4, "99.99");
    SetColumnLongest(5, "100 %");
    LoadConfig();
    ResizeColumns();
    SetItemCount(0);
}

void CartsListCtrl::SetCartRows(ArrayOfCartRows* rows, TransactionsDlg* dlg)
{
    cartRows = rows;
    dialog = dlg;
    Refill();
}

void CartsListCtrl::AddCartRow(CartRow row)
{
    if (!cartRows)
        return;
    cartRows->Add(row);
    Refill();
}

void CartsListCtrl::Refill()
{
    SetItemCount(cartRows ? static_cast<long>(cartRows->GetCount()) : 0);
    Refresh();
}

ExactSum CartsListCtrl::GetTotal(bool vatExempt, int globalDiscount) const
{
    return cartRows ? CartSums::Total(*cartRows, vatExempt, globalDiscount) : ExactSum();
}

ExactSum CartsListCtrl::GetVatExempt(bool vatExempt) const
{
    return cartRows ? CartSums::VatExempt(*cartRows, vatExempt) : ExactSum();
}

Money CartsListCtrl::GetVatTotal(Rate rate) const
{
    return cartRows ? CartSums::VatTotal(*cartRows, rate) : Money();
}

int CartsListCtrl::GetQtyReservesId(const CartRow* row) const
{
    return CartSums::QtyReservesId(cartRows, row);
}

wxString CartsListCtrl::OnGetItemText(long item, long column) const
{
    if (!cartRows || item < 0 || item >= static_cast<long>(cartRows->GetCount()))
        return wxString();
    const CartRow& row = cartRows->Item(item);
    switch (column)
    {
    case 0:
        return row.isbn;
    case 1:
        return row.title;
    case 2:
        return row.price.Format2();
    case 3:
        return wxString::Format("%d", row.quantity);
    case 4:
        return row.vatRate.ToText();
    case 5:
        return row.discount ? wxString::Format("%d %%", row.discount) : wxString();
    case 6:
        return row.rowTotal.Format2();
    }
    return wxString();
}

int CartsListCtrl::OnGetItemImage(long) const
{
    return 0;
}

void CartsListCtrl::DeleteSelected()
{
    if (!cartRows || GetSelectedItemCount() == 0)
        return;
    const wxString question =
        GetSelectedItemCount() == 1 ? "Delete this record?" : "Delete all these records?";
    if (wxMessageBox(question, wxTheApp->GetAppDisplayName(), wxOK | wxCANCEL | wxICON_QUESTION,
                     this) != wxOK)
        return;
    // Selected indexes come in ascending order; each removal shifts the later ones down.
    std::vector<long> selected;
    for (long item = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected.push_back(item);
    long removed = 0;
    for (long item : selected)
    {
        SetItemState(item, 0, wxLIST_STATE_SELECTED);
        cartRows->RemoveAt(static_cast<size_t>(item - removed));
        ++removed;
    }
    Refill();
    if (dialog)
        dialog->Recalculate();
}

void CartsListCtrl::Sort(int column)
{
    if (!cartRows)
        return;
    if (column >= 0 && column < GetColUsed())
        cartRows->Sort(GetColSort(column));
    Refill();
}

void CartsListCtrl::OnColClick(wxListEvent& event)
{
    Sort(event.GetColumn());
}

void CartsListCtrl::OnActivate(wxListEvent& event)
{
    const long item = event.GetIndex();
    if (!cartRows || item < 0 || item >= static_cast<long>(cartRows->GetCount()) || (dialog && dialog->IsHeld()))
        return;
    CartRow& row = cartRows->Item(item);
    {
        TransactionBooksDlg editor(this, wxID_ANY, "Add book", &row);
        editor.CentreOnParent(wxBOTH);
        editor.ShowModal();
    }
    row.GetRowTotal(cartRows);
    Refresh();
    if (dialog)
        dialog->Recalculate();
}

int CartsListCtrl::SortIsbn(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortString(Row(a).isbn, Row(b).isbn);
}

int CartsListCtrl::SortTitle(ZAVRow** a, ZAVRow** b)
{
    return ZAVApp::SortString(Row(a).title, Row(b).title);
}

int CartsListCtrl::SortPrice(ZAVRow** a, ZAVRow** b)
{
    return Compare(Row(a).price, Row(b).price);
}

int CartsListCtrl::SortQty(ZAVRow** a, ZAVRow** b)
{
    return Compare(Row(a).quantity, Row(b).quantity);
}

int CartsListCtrl::SortVat(ZAVRow** a, ZAVRow** b)
{
    return Compare(Row(a).vatRate, Row(b).vatRate);
}

int CartsListCtrl::SortDiscount(ZAVRow** a, ZAVRow** b)
{
    return Compare(Row(a).discount, Row(b).discount);
}

int CartsListCtrl::SortTotal(ZAVRow** a, ZAVRow** b)
{
    return Compare(Row(a).rowTotal, Row(b).rowTotal);
}
