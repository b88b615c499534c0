#include "orders/DisplayListDlg.h"

#include "common/FormLayout.h"
#include "orders/HistoriesListCtrl.h"
#include "orders/OrdersListCtrl.h"
#include "orders/ResearchForms.h"
#include "orders/ResearchIds.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/stattext.h>

namespace
{
const wxSize kHistorySize(600, 400);
const wxSize kDeliverySize(500, 200);
// The purchase orders of one delivery.
const int kDeliveryOrdersType = 12;
} // namespace

wxBEGIN_EVENT_TABLE(DisplayListDlg, wxDialog)
    EVT_BUTTON(FormLayout::kCancelId, DisplayListDlg::OnCancel)
wxEND_EVENT_TABLE()

DisplayListDlg::DisplayListDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
}

void DisplayListDlg::ClientSalesHistory(int clientId)
{
    ContactHistory(new HistoriesClientSalesLC(this, ResearchIds::LcHistory, wxDefaultPosition, kHistorySize), clientId);
}

void DisplayListDlg::ClientOrdersHistory(int clientId)
{
    ContactHistory(new HistoriesClientOrdersLC(this, ResearchIds::LcHistory, wxDefaultPosition, kHistorySize), clientId);
}

void DisplayListDlg::SupplierOrdersHistory(int supplierId)
{
    ContactHistory(new HistoriesSupplierOrdersLC(this, ResearchIds::LcHistory, wxDefaultPosition, kHistorySize),
                   supplierId);
}

void DisplayListDlg::SupplierDeliveriesHistory(int supplierId)
{
    ContactHistory(new HistoriesSupplierDeliveriesLC(this, ResearchIds::LcHistory, wxDefaultPosition, kHistorySize),
                   supplierId);
}

void DisplayListDlg::BookSalesHistory(const wxString& isbn)
{
    BookHistory(new HistoriesBookSalesLC(this, ResearchIds::LcHistory, wxDefaultPosition, kHistorySize), isbn);
}

void DisplayListDlg::BookClientOrdersHistory(const wxString& isbn)
{
    BookHistory(new HistoriesBookClientOrdersLC(this, ResearchIds::LcHistory, wxDefaultPosition, kHistorySize), isbn);
}

void DisplayListDlg::BookPurchaseOrdersHistory(const wxString& isbn)
{
    BookHistory(new HistoriesBookPurchaseOrdersLC(this, ResearchIds::LcHistory, wxDefaultPosition, kHistorySize),
                isbn);
}

void DisplayListDlg::BookDeliveriesHistory(const wxString& isbn)
{
    BookHistory(new HistoriesBookDeliveriesLC(this, ResearchIds::LcHistory, wxDefaultPosition, kHistorySize), isbn);
}

void DisplayListDlg::DeliveredBooks(int deliveryId)
{
    ContactHistory(new HistoriesDeliveryBooksLC(this, ResearchIds::LcHistory, wxDefaultPosition, kHistorySize),
                   deliveryId);
}

void DisplayListDlg::NonCompleteDelivery(int deliveryId)
{
    OrdersListCtrl* list =
        new OrdersListCtrl(this, ResearchIds::LcHistory, _("the orders"), wxDefaultPosition, kDeliverySize, 0);
    list->SetOrdersType(kDeliveryOrdersType);
    const bool read = list->GetValuesDelivery(deliveryId);
    Layout();
    DisplayListDlgFunc(this, true, true);
    // The books the orders hold; their prices are not in this list.
    int quantity = 0;
    for (const auto& row : list->GetRows())
        quantity += row->quantity;
    GetTxQtyValDdlg()->SetLabel(read ? wxString::Format("%d", quantity) : wxString(_("not known")));
    GetTxTotValDdlg()->SetLabel("-");
}

wxString DisplayListDlg::HistoryTitle(HistoryKind kind, int contactId, const wxString& isbn)
{
    switch (kind)
    {
    case HistoryKind::ClientSales:
        return wxString::Format(wxGetTranslation(L"Sales history of client n\u00b0 %04d"), contactId);
    case HistoryKind::ClientOrders:
        return wxString::Format(wxGetTranslation(L"Orders history of client n\u00b0 %04d"), contactId);
    case HistoryKind::SupplierOrders:
        return wxString::Format(wxGetTranslation(L"Orders history of supplier n\u00b0 %04d"), contactId);
    case HistoryKind::SupplierDeliveries:
        return wxString::Format(wxGetTranslation(L"Deliveries history of supplier n\u00b0 %04d"), contactId);
    case HistoryKind::BookSales:
        return wxString::Format(_("Sales history of book %s"), isbn);
    case HistoryKind::BookClientOrders:
        return wxString::Format(_("Client orders history of book %s"), isbn);
    case HistoryKind::BookPurchaseOrders:
        return wxString::Format(_("Purchase orders history of book %s"), isbn);
    case HistoryKind::BookDeliveries:
        return wxString::Format(_("Deliveries history of book %s"), isbn);
    case HistoryKind::DeliveryBooks:
        return wxString::Format(wxGetTranslation(L"Books delivered in delivery n\u00b0 %04d"), contactId);
    }
    return wxString();
}

void DisplayListDlg::ShowHistory(wxWindow* parent, HistoryKind kind, int contactId, const wxString& isbn)
{
    DisplayListDlg dialog(parent, wxID_ANY, HistoryTitle(kind, contactId, isbn));
    switch (kind)
    {
    case HistoryKind::ClientSales: dialog.ClientSalesHistory(contactId); break;
    case HistoryKind::ClientOrders: dialog.ClientOrdersHistory(contactId); break;
    case HistoryKind::SupplierOrders: dialog.SupplierOrdersHistory(contactId); break;
    case HistoryKind::SupplierDeliveries: dialog.SupplierDeliveriesHistory(contactId); break;
    case HistoryKind::BookSales: dialog.BookSalesHistory(isbn); break;
    case HistoryKind::BookClientOrders: dialog.BookClientOrdersHistory(isbn); break;
    case HistoryKind::BookPurchaseOrders: dialog.BookPurchaseOrdersHistory(isbn); break;
    case HistoryKind::BookDeliveries: dialog.BookDeliveriesHistory(isbn); break;
    case HistoryKind::DeliveryBooks: dialog.DeliveredBooks(contactId); break;
    }
    dialog.Centre(wxBOTH);
    dialog.m_readStatus.TellUnread(dialog.GetTitle());
    dialog.ShowModal();
}

void DisplayListDlg::ShowDeliveryOrders(wxWindow* parent, int deliveryId)
{
    DisplayListDlg dialog(parent, wxID_ANY, wxString::Format("Orders treated in delivery %04d", deliveryId));
    dialog.NonCompleteDelivery(deliveryId);
    dialog.Centre(wxBOTH);
    dialog.m_readStatus.TellUnread(dialog.GetTitle());
    dialog.ShowModal();
}

void DisplayListDlg::ContactHistory(HistoriesListCtrl* list, int contactId)
{
    int quantity = 0;
    Money total;
    const bool read = list->GetValues(contactId, &quantity, HistoriesQuery::HasPrice(list->GetKind()) ? &total : nullptr);
    DisplayListDlgFunc(this, true, true);
    ShowSums(list, read, quantity, total);
}

void DisplayListDlg::BookHistory(HistoriesListCtrl* list, const wxString& isbn)
{
    int quantity = 0;
    Money total;
    const bool read = list->GetValues(isbn, &quantity, HistoriesQuery::HasPrice(list->GetKind()) ? &total : nullptr);
    DisplayListDlgFunc(this, true, true);
    ShowSums(list, read, quantity, total);
}

void DisplayListDlg::ShowSums(const HistoriesListCtrl* list, bool read, int quantity, Money total)
{
    const wxString notKnown = _("not known");
    GetTxQtyValDdlg()->SetLabel(read ? wxString::Format("%d", quantity) : notKnown);
    GetTxTotValDdlg()->SetLabel(!HistoriesQuery::HasPrice(list->GetKind()) ? wxString("-")
                                : read                                      ? total.Format2()
                                                                            : notKnown);
}

wxStaticText* DisplayListDlg::GetTxQtyDdlg() const
{
    return static_cast<wxStaticText*>(FindWindow(ResearchIds::TxQty));
}

wxStaticText* DisplayListDlg::GetTxQtyValDdlg() const
{
    return static_cast<wxStaticText*>(FindWindow(ResearchIds::TxQtyVal));
}

wxStaticText* DisplayListDlg::GetTxTotDdlg() const
{
    return static_cast<wxStaticText*>(FindWindow(ResearchIds::TxTot));
}

wxStaticText* DisplayListDlg::GetTxTotValDdlg() const
{
    return static_cast<wxStaticText*>(FindWindow(ResearchIds::TxTotVal));
}

void DisplayListDlg::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}
