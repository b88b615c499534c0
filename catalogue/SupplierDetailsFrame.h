#pragma once

#include "catalogue/ContactEditorFrame.h"
#include "catalogue/PurchaseOrder.h"
#include "catalogue/SupplierRecord.h"
#include "common/ContactDetailsPanel.h"
#include "common/ValueRow.h"

#include <wx/arrstr.h>

#include <memory>
#include <vector>

class OrderItemsListCtrl;
class OrdersListCtrl;
class ValuesComboBox;
class wxComboBox;

// The form of one supplier: identity, terms and order method, note, phones and addresses,
// and the order lines waiting to be sent to it, which it sends as one purchase order.
class SupplierDetailsPanel : public ContactDetailsPanel
{
public:
    SupplierDetailsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    wxString SavedTitle(int contactId) const override;

    AddressesListCtrl* GetLcAddresses() override;
    PhonesListCtrl* GetLcPhones() override;
    wxTextCtrl* GetTcEmail() override;
    bool LoadValues(int contactId) override;
    // False, with the form as typed, when the supplier cannot be written (logged); where another
    // station changed a field the user changed too, that field shows what the station stored.
    bool SaveValues() override;
    void ReloadLists() override;
    bool LeaveHeldWork(wxWindow* parent) override;

    // Writes the order log and the clipboard, then does what the selected order method needs
    // of the user before the order is stored: the fax is printed through its print dialog,
    // the CSV file chosen. *deliver receives what is left for the order's unit of work
    // (putting the chosen file in place), where no window may wait, and *withdraw what takes
    // it back when the order is not stored. False when the order must not go ahead (also when
    // the user cancelled).
    bool OutputOrder(const std::vector<wxArrayString>& lines, int orderId, PurchaseOrder::Delivery* deliver,
                     PurchaseOrder::Withdrawal* withdraw);

    wxTextCtrl* GetTcCompanyname() const;
    wxTextCtrl* GetTcContactname() const;
    wxTextCtrl* GetTcAccount() const;
    wxTextCtrl* GetTcDiscount() const;
    ValuesComboBox* GetCbPaymentMeth() const;
    wxComboBox* GetCbOrderMeth() const;
    wxTextCtrl* GetTcWebsite() const;
    wxTextCtrl* GetTcNote() const;
    OrderItemsListCtrl* GetLcPenditems() const;
    OrdersListCtrl* GetLcOrders() const;

private:
    void ShowRecord();
    // False, with the field named to the user, when a field holds what its column can't take.
    bool ReadForm();
    bool PrintFax(const std::vector<wxArrayString>& lines, int orderId);
    bool OpenMail(const wxString& text);
    bool ChooseCsvFile(int orderId, wxString* path);

    // One purchase order being sent: what was prepared for it, kept while the server has not
    // confirmed it, so that a Send again repeats it under the same key.
    struct OrderSend;
    // Stores the order, then delivers it and reloads the lists; kept when its outcome is not
    // known yet.
    void FinishSend(std::shared_ptr<OrderSend> send);

    void OnSendOrderPending(wxCommandEvent& event);
    void OnWebsite(wxCommandEvent& event);
    void OnDelOrderPending(wxCommandEvent& event);
    void OnRegroup(wxCommandEvent& event);
    void OnOrdersHistory(wxCommandEvent& event);
    void OnDeliveriesHistory(wxCommandEvent& event);

    SupplierRecord m_record;
    // The key of the purchase order being sent, renewed once it is stored.
    ActionKey m_sendKey;
    std::shared_ptr<OrderSend> m_unconfirmedSend;
    // Headings of the fax columns; each row's id is its width in percent.
    ArrayOfValueRows m_faxColumns;

    wxDECLARE_CLASS(SupplierDetailsPanel);
    wxDECLARE_EVENT_TABLE();
};

// The supplier editor's window; its openers keep to one at a time (window id 20001).
class SupplierDetailsFrame : public ContactEditorFrame
{
public:
    SupplierDetailsFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = 0);

    SupplierDetailsPanel* GetPanel() const { return m_panel; }

private:
    SupplierDetailsPanel* m_panel;

    wxDECLARE_EVENT_TABLE();
};
