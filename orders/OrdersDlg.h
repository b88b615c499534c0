#pragma once

#include "common/HeldControls.h"
#include "common/ReadStatus.h"
#include "data/ReadOutcome.h"
#include "data/UnitOfWork.h"
#include "orders/OrderStore.h"

#include <wx/dialog.h>

#include <memory>

class OrderItemsListCtrl;
class OrdersData;
class ValuesComboBox;
class ZAVTables;
class wxBitmapButton;
class wxButton;
class wxSizer;
class wxStaticText;
class wxTextCtrl;
class wxUpdateUIEvent;

wxSizer* OrdersDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
// Blocks of the last order form built, which the dialog shows and hides.
extern wxSizer* OrderDlgSecondSizer;
extern wxSizer* OrderDlgOrderParameters;
extern wxSizer* OrderDlgAddresses;

// The order dialog: drafts a client or stock order and proceeds it into the database, or
// shows a stored client or purchase order whose lines can be changed.
//
// End codes: Cancel (5101) after a successful Proceed and after Delete or Close, on which the
// caller drops a draft; OK (5100) after Save for later, Escape or the close box on a draft,
// and after a Proceed that left lines in the draft: the caller keeps the draft.
class OrdersDlg : public wxDialog
{
public:
    enum Mode
    {
        StoredClientOrder = 0,
        StoredPurchaseOrder = 3,
        ClientDraft = 5,
        StockDraft = 6
    };

    OrdersDlg(wxWindow* parent, wxWindowID id, const wxString& title, OrdersData* draft, int orderId, int mode,
              bool readOnly, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE);
    ~OrdersDlg() override;

    // Recomputes the number of lines, the quantity and the total price shown.
    void Recalculate();
    // The line list reports that it changed a line.
    void SetModified() { modified = true; }
    bool IsModified() const { return modified; }
    // The draft's last Proceed, or a stored order's last save, was not confirmed: nothing of
    // it can change but by the same action again, until the server tells whether it was
    // stored.
    bool IsHeld() const;

    // Copying the draft into the fields is not an edit: `modified` stays as it was.
    bool TransferDataToWindow() override;
    // A stored order that could not be read is not shown: the user reads which, and the
    // dialog ends at once with Cancel, as closed.
    int ShowModal() override;
    // The stored order shown is as read (a draft always is).
    bool IsRead() const { return readStatus.RecordRead(); }

    void LoadOrderData();
    // The client's name read again; told in the window's read status when it could not be.
    ReadOutcome LoadClientData();
    // Shows the address, once it was read; one that could not be read is told, and the one
    // shown stays.
    ReadOutcome LoadAddr(int addressId, bool shipping);
    bool NewOrder(ZAVTables* tables, int* newOrderId);

    OrderItemsListCtrl* GetLcItems() const;
    wxStaticText* GetTxLines() const;
    wxStaticText* GetTxQty() const;
    wxStaticText* GetTxTot() const;
    wxStaticText* GetTxDate() const;
    wxStaticText* GetTxName() const;
    wxStaticText* GetTxClient() const;
    wxTextCtrl* GetTcOdref() const;
    ValuesComboBox* GetCbTreatment() const;
    wxTextCtrl* GetTcNote() const;
    wxBitmapButton* GetBtAddresses() const;
    wxStaticText* GetTxAddrShip() const;
    wxStaticText* GetTxAddrBill() const;
    wxButton* GetCancel() const;
    wxButton* GetBtClient() const;
    wxButton* GetOk() const;
    wxButton* GetBtOrder() const;

private:
    void SetUpStoredOrder();
    void SetUpDraft();
    void BindTexts();
    void ShowBlocks(bool parameters, bool addresses);
    void SelectTreatment(int treatmentId);
    int SelectedTreatment() const;
    // The treatments as stored, read again (the order's own selected again) when the last
    // reading failed. False, with the user told that `refusal` is why nothing was done, when
    // they still could not be read: the box's empty choice is no treatment the user made.
    bool HaveTreatments(const wxString& refusal);
    // The order's header as the form and the draft hold it now.
    // False, with the field named to the user, when a text is too long for its column.
    bool FillHeader(OrderHeader* header) const;
    // Saves the stored client order on Close: its header, or, left without lines, its delete.
    // False while the dialog should stay open.
    bool SaveStoredOrder();
    // Deletes the stored client order the dialog shows without lines, as saving it does; false
    // while the dialog should stay open (nothing was deleted).
    bool RemoveEmptied();
    // "Client order n° 0010".
    wxString OrderName() const;
    // Shows the header another station stored, with what the user typed in the other fields.
    void ShowHeader(const OrderHeader& header);
    // Shows the address the order holds now in place of the one shown.
    void ShowAddress(int addressId, bool shipping);
    void SetClient(int newClientId);
    // Takes the client chosen once its name was read: one that could not be read is told, and
    // the order keeps the client it shows.
    ReadOutcome TakeClient(int newClientId);
    // Copies the header fields into the draft and ends with OK: the caller keeps the draft.
    void KeepDraft();
    void ChooseAddress(bool shipping);
    void DestroyButton(wxWindowID id);

    void OnAddBook(wxCommandEvent& event);
    void OnDelBook(wxCommandEvent& event);
    void OnOrderTreatment(wxCommandEvent& event);
    void OnAddresses(wxCommandEvent& event);
    void OnChooseShipping(wxCommandEvent& event);
    void OnChooseBilling(wxCommandEvent& event);
    void OnChooseClient(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnOrder(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

    OrderItemsListCtrl* itemsList = nullptr;
    bool modified = false;
    // The draft edited: the caller's in the draft modes, the dialog's own for a stored client
    // order; null for a purchase order. headerBound says whether its client-order header
    // (treatment, reference, note, addresses) is edited here, which a stock draft's is not.
    OrdersData* draft = nullptr;
    std::unique_ptr<OrdersData> ownDraft;
    bool headerBound = false;
    int mode = -1;
    bool showAddresses = false;
    int orderId = 0;
    bool readOnly = false;
    HeldControls heldControls;
    ReadStatus readStatus{this};
    // A stored client order's header as the dialog shows it stored, which a save's changes are
    // told from.
    OrderHeader shownHeader;
    // Another station deleted the stored client order: nothing of it can be saved, and Close
    // leaves, the user told once.
    bool orderGone = false;
    // A stored client order's edit, saved on leaving the dialog.
    KeyedSave headerSave{
        [this] { return TryWords{wxString::Format(L"The edit of order n\u00b0 %04d", orderId), "saved again"}; }};
    wxSizer* secondSizer = nullptr;
    wxSizer* parametersSizer = nullptr;
    wxSizer* addressesSizer = nullptr;

    wxDECLARE_EVENT_TABLE();
};
