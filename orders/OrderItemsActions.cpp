// What the order-line list does with its rows: opening, deleting and the total price.
#include "orders/OrderItemsListCtrl.h"

#include "catalogue/BookReserveDlg.h"
#include "common/ListSelection.h"
#include "common/Questions.h"
#include "common/ValueListForm.h"
#include "orders/OrderItemDlg.h"
#include "orders/OrderItemsSelectDlg.h"
#include "orders/OrderLineEdits.h"
#include "orders/OrdersDlg.h"

#include <wx/msgdlg.h>

#include <vector>

namespace
{
// The client editor's list of the client's open lines.
const wxWindowID kClientOpenLinesList = 10042;

// The window ids whose rows open something when activated.
bool OpensOnActivation(wxWindowID id)
{
    switch (id)
    {
    case 10042:
    case 10045:
    case 10084:
    case 10127:
    case 10131:
    case 13049:
        return true;
    default:
        return false;
    }
}

bool AskOkCancel(wxWindow* parent, const wxString& question)
{
    return wxMessageBox(question, MessageCaption(), wxOK | wxCANCEL | wxICON_QUESTION, parent) == wxOK;
}

wxString LineTitle(int listType)
{
    switch (listType)
    {
    case OrderListType::ClientOrder:
    case OrderListType::ClientDraft:
    case OrderListType::BookPending:
        return "Client order item";
    case OrderListType::PurchaseOrder:
        return "Purchase order item";
    case OrderListType::StockDraft:
        return "Stock order item";
    default:
        return wxString();
    }
}
} // namespace

void OrderItemsListCtrl::OnActivated(wxListEvent& event)
{
    if (!rows || !OpensOnActivation(GetId()))
        return;
    if (readOnly)
    {
        wxMessageBox("Order is opened for consultation only", MessageCaption(), wxOK, this);
        return;
    }
    if (ordersDlg && ordersDlg->IsHeld())
        return;
    const long row = event.GetIndex();
    if (row < 0 || row >= static_cast<long>(rows->GetCount()))
        return;

    if (OrderItemsSelectDlg* picker = dynamic_cast<OrderItemsSelectDlg*>(GetParent()))
    {
        if (!selection)
            return;
        for (long chosen : SelectedRows(*this))
        {
            const OrderItemRow& line = rows->Item(chosen);
            ValueRow result;
            result.id = line.id;
            result.label = line.isbn;
            result.number = static_cast<float>(line.quantity);
            selection->Add(result);
        }
        picker->Close();
        return;
    }
    // A client's open line opens its whole client order.
    if (listType == OrderListType::ClientOpenLines)
    {
        if (GetId() == kClientOpenLinesList)
            OpenClientOrder(static_cast<int>(row));
        return;
    }
    if (listType == OrderListType::ClientHeld)
        OpenReserveRow(static_cast<int>(row), false);
    else
        OpenRow(static_cast<int>(row));
}

void OrderItemsListCtrl::OpenRow(int row)
{
    if (!rows || row < 0 || row >= static_cast<int>(rows->GetCount()))
        return;
    OrderItemRow& line = rows->Item(row);
    {
        OrderItemDlg dialog(this, wxID_ANY, LineTitle(listType), listType, &line);
        dialog.Centre(wxBOTH);
        dialog.ShowModal();
    }
    if (OrderListType::IsDraft(listType))
    {
        line.total = line.price.Times(line.quantity);
        Refresh();
    }
    else
        GetValues();
    if (ordersDlg)
    {
        ordersDlg->Recalculate();
        ordersDlg->SetModified();
    }
}

void OrderItemsListCtrl::OpenClientOrder(int row)
{
    const int coId = rows->Item(row).coId;
    {
        OrdersDlg dialog(this, wxID_ANY, wxString::Format("Client order %04d", coId), nullptr, coId,
                         OrdersDlg::StoredClientOrder, false);
        dialog.Centre(wxBOTH);
        dialog.ShowModal();
    }
    GetValues();
}

void OrderItemsListCtrl::OpenReserveRow(int row, bool lockQuantities)
{
    const int heldId = GetId(row);
    if (heldId == -1)
        return;
    BookReserveDlg dialog(this, wxID_ANY, wxString::Format(L"Detail of book held n\u00b0 %04d", heldId),
                          contactId, lockQuantities, wxString());
    if (!dialog.LoadValues(heldId))
    {
        TellUnread(wxString::Format(L"Book held n\u00b0 %04d", heldId));
        return;
    }
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
    if (dialog.IsModified())
        GetValues();
}

bool OrderItemsListCtrl::ConfirmDeletion()
{
    return AskDelete(this, GetSelectedItemCount() > 1);
}

void OrderItemsListCtrl::DeleteRow(bool removeEmptyOrders)
{
    if (RefuseUnread(_("Nothing was deleted")))
        return;
    if (OrderListType::IsDraft(listType))
    {
        DeletePendingRow();
        return;
    }
    if (!rows || GetSelectedItemCount() == 0 || !ConfirmDeletion())
        return;
    if (listType == OrderListType::ClientOrder &&
        !AskOkCancel(this, "Lines already ordered to supplier will be for stock\nContinue?"))
        return;
    if (listType == OrderListType::PurchaseOrder &&
        !AskOkCancel(this, "Quantity removed will be consider as 'pending' in corresponding stock or client order\nContinue?"))
        return;

    std::vector<OrderItemRow> chosen;
    for (long row : SelectedRows(*this))
        chosen.push_back(rows->Item(row));
    OrderLineEdits::DeleteLines(listType, chosen, removeEmptyOrders);
    GetValues();
}

void OrderItemsListCtrl::DeletePendingRow()
{
    if (!rows || GetSelectedItemCount() == 0 || !ConfirmDeletion())
        return;
    const std::vector<long> chosen = SelectedRows(*this);
    // Ascending indices: each removal moves the later rows up by one.
    for (size_t removed = 0; removed < chosen.size(); ++removed)
        rows->RemoveAt(static_cast<size_t>(chosen[removed]) - removed);
    for (long row : chosen)
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
    Refill();
    if (ordersDlg)
        ordersDlg->Recalculate();
}

void OrderItemsListCtrl::DeleteReserveRow()
{
    if (RefuseUnread(_("Nothing was deleted")))
        return;
    if (!rows || GetSelectedItemCount() == 0 || !ConfirmDeletion())
        return;
    const bool toStock = wxMessageBox("Quantities changed\nTransfer to stock?", MessageCaption(),
                                      wxYES_NO | wxICON_QUESTION, this) == wxYES;
    std::vector<OrderItemRow> held;
    for (long row : SelectedRows(*this))
        held.push_back(rows->Item(row));
    OrderLineEdits::RemoveHeldBooks(held, toStock);
    GetValues();
}

void OrderItemsListCtrl::AddTotal(int row)
{
    if (rows && row >= 0 && row < static_cast<int>(rows->GetCount()))
        totalSum += rows->Item(row).total;
}

void OrderItemsListCtrl::ShowTotalPrice()
{
    // A sum of rows that may be gone is no total of what is stored.
    if (RefuseUnread(_("The total price is not known")))
        return;
    totalSum = Money();
    ZAVTempFunctor<OrderItemsListCtrl> addTotal(this, &OrderItemsListCtrl::AddTotal);
    ProcessList(&addTotal);
    wxMessageBox(wxString::Format("Total price: %s Frs", totalSum.Format2()), MessageCaption(), wxOK | wxICON_INFORMATION,
                 this);
}

void OrderItemsListCtrl::OnTotalPrice(wxCommandEvent&)
{
    ShowTotalPrice();
}
