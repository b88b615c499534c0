#pragma once

#include "common/HeldControls.h"
#include "common/ReadStatus.h"
#include "common/HeldTries.h"
#include "common/ValuesBox.h"
#include "data/Money.h"
#include "data/ReadOutcome.h"

#include <wx/datetime.h>
#include <wx/dialog.h>

class CartRow;
class CartsListCtrl;
class TransactionsData;
class ZAVTables;
class wxButton;
class wxCheckBox;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;
class wxUpdateUIEvent;

// The till: fills a cart, shows its totals and completes it as a till sale or an invoice.
// The cart's lines, client and address change at once; its other fields only on "Save for
// later" (5100) or on completion, after which the dialog ends with 5101 and IsCompleted().
class TransactionsDlg : public wxDialog
{
public:
    TransactionsDlg(wxWindow* parent, wxWindowID id, const wxString& title, TransactionsData* cart,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    void Recalculate();
    // Takes the client `id`, with its default address, once the client was read: a client
    // that could not be read is told, and the till keeps the client it had (or none).
    ReadOutcome LoadClient(int id);
    // The cart's own client read again.
    ReadOutcome LoadClientData();
    // Shows the address `addressId`, or with 0 the client's default one (any one when it has
    // none): one that could not be read is told, and the address shown stays.
    ReadOutcome LoadClientAddr(int addressId, bool defaultOnly);
    // Fills `row` with the book, or with the books held `reserveId`; what could not be read or
    // was not found is told.
    ReadOutcome LoadBookData(ZAVTables* tables, CartRow* row, const wxString& isbn, int reserveId,
                             int quantity, Money price);

    // Print without a print dialog on the till or invoice print settings.
    bool PrintTill();
    bool PrintInvoice();
    // Writes the sale in one transaction; true when committed.
    bool ProceedTransaction(bool tillSale);

    bool IsCompleted() const { return completed; }
    // The last completion was not confirmed: the cart is kept as it was tried, and only the
    // same completion again (or leaving it for later) is taken, until the server tells
    // whether the sale was stored.
    bool IsHeld() const;

    // What the receipt and invoice read while printing.
    const CartsListCtrl* GetCartList() const { return cartList; }
    CartsListCtrl* GetLcBooks() { return cartList; }
    int GetClientId() const { return *clientId; }
    int64_t GetInvoiceNumber() const { return *invoiceNumber; }
    const wxDateTime& GetDueDate() const { return *dueDate; }
    const wxDateTime& GetSaleDate() const { return saleDate; }
    const ValuesBox& GetVatRates() const { return vatRates; }

    wxTextCtrl* GetTcTitle() const;
    wxTextCtrl* GetTcClient() const;
    wxButton* GetBtClient() const;
    wxTextCtrl* GetTcStreet1() const;
    wxTextCtrl* GetTcStreet2() const;
    wxTextCtrl* GetTcStreet3() const;
    wxTextCtrl* GetTcPostcode() const;
    wxTextCtrl* GetTcPlace() const;
    wxTextCtrl* GetTcCountry() const;
    wxButton* GetBtAddr() const;
    wxTextCtrl* GetTcDiscount() const;
    wxCheckBox* GetChNovat() const;
    wxTextCtrl* GetTcPost() const;
    wxTextCtrl* GetTcDepPaid() const;
    wxTextCtrl* GetTcGtPaid() const;
    wxTextCtrl* GetTcDepRemb() const;
    wxTextCtrl* GetTcGtRemb() const;
    wxTextCtrl* GetTcCash() const;
    wxTextCtrl* GetTcCcard() const;
    wxTextCtrl* GetTcDcard() const;
    wxTextCtrl* GetTcOther() const;
    wxStaticText* GetTxSubtot1() const;
    wxStaticText* GetTxSubtot2() const;
    wxStaticText* GetTxTot() const;
    wxStaticText* GetTxBalance() const;
    wxCheckBox* GetChPrint() const;

private:
    // An amount field's current text as an amount; 0 while it is no amount.
    Money Amount(wxWindowID id) const;
    int GlobalDiscount() const;
    // The balance as shown.
    Money Balance() const;
    bool PassesChecks();
    // The VAT rates as stored, read again when the last reading failed: a line's rate and
    // the day's VAT totals come from them. False, with the user told that `refusal` is why
    // nothing was done, when they still could not be read.
    bool HaveVatRates(const wxString& refusal);
    // The client's address, read again when the last reading failed: an invoice is printed
    // only with the address it names. False, with the user told that `refusal` is why, when
    // it still could not be read.
    bool HaveClientAddress(const wxString& refusal);
    // The held completion, as the user reads it when leaving it and once it is looked for.
    HeldTries::Try HeldTry() const;
    bool Print(bool till);
    void Complete(bool tillSale);

    void OnModify(wxCommandEvent& event);
    void OnListModify(wxListEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnAddBook(wxCommandEvent& event);
    void OnDelBook(wxCommandEvent& event);
    void OnChooseClient(wxCommandEvent& event);
    void OnChooseAddr(wxCommandEvent& event);
    void OnAddReserve(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnTill(wxCommandEvent& event);
    void OnInvoice(wxCommandEvent& event);

    TransactionsData* cart;
    CartsListCtrl* cartList = nullptr;
    int* clientId;
    int* addressId;
    Money* clientDeposit;
    int64_t* invoiceNumber;
    ValuesBox vatRates;
    ReadStatus readStatus{this};
    wxDateTime* dueDate;
    wxDateTime saleDate;
    bool completed = false;
    // The last completion found its sale stored by an earlier try: nothing was written by it.
    bool storedBefore = false;
    HeldControls heldControls;

    wxDECLARE_EVENT_TABLE();
};
