#pragma once

#include "common/ReadStatus.h"
#include "orders/HistoriesQuery.h"

#include <wx/dialog.h>

class HistoriesListCtrl;
class wxStaticText;

// Shows one history with its quantity and price sums, or the purchase orders treated in a
// delivery. The caller makes it, calls one filling operation once, shows it modally and
// destroys it; nothing is read back. Sums of a history that could not be read show as not
// known.
class DisplayListDlg : public wxDialog
{
public:
    DisplayListDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE);

    void ClientSalesHistory(int clientId);
    void ClientOrdersHistory(int clientId);
    void SupplierOrdersHistory(int supplierId);
    void SupplierDeliveriesHistory(int supplierId);
    void BookSalesHistory(const wxString& isbn);
    void BookClientOrdersHistory(const wxString& isbn);
    void BookPurchaseOrdersHistory(const wxString& isbn);
    void BookDeliveriesHistory(const wxString& isbn);
    void NonCompleteDelivery(int deliveryId);
    void DeliveredBooks(int deliveryId);

    // What every caller does: the dialog titled for the history, filled, centred, shown
    // modally and destroyed. The contact number serves the client and supplier kinds, the
    // ISBN the book kinds, the delivery's number the books of a delivery.
    static void ShowHistory(wxWindow* parent, HistoryKind kind, int contactId, const wxString& isbn = wxString());
    // The purchase orders treated in a closed delivery.
    static void ShowDeliveryOrders(wxWindow* parent, int deliveryId);
    static wxString HistoryTitle(HistoryKind kind, int contactId, const wxString& isbn);

    wxStaticText* GetTxQtyDdlg() const;
    wxStaticText* GetTxQtyValDdlg() const;
    wxStaticText* GetTxTotDdlg() const;
    wxStaticText* GetTxTotValDdlg() const;

private:
    void ContactHistory(HistoriesListCtrl* list, int contactId);
    void BookHistory(HistoriesListCtrl* list, const wxString& isbn);
    void ShowSums(const HistoriesListCtrl* list, bool read, int quantity, Money total);

    void OnCancel(wxCommandEvent& event);

    ReadStatus m_readStatus{this};

    wxDECLARE_EVENT_TABLE();
};
