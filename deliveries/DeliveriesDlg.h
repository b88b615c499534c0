#pragma once

#include "common/ReadStatus.h"
#include "data/ReadOutcome.h"
#include "data/UnitOfWork.h"

#include <wx/datetime.h>
#include <wx/dialog.h>

#include <vector>

class ClaimsListCtrl;
class DeliveriesTable;
class ValuesComboBox;
class ZAVTables;
class wxStaticText;
class wxTextCtrl;

// What the check-in recorded for a delivery: its books' lines, their quantity and the books
// delivered but not invoiced.
struct DeliveryCheckIn
{
    int lines = 0;
    int quantity = 0;
    int notInvoiced = 0;
};

// The fields of a delivery the dialog edits, as its row holds them.
struct DeliveryForm
{
    int supplierId = 0;
    wxString invoiceNumber;
    int year = 0;
    int month = 0;
    int day = 0;
    int lines = 0;
    int quantity = 0;
};

// One supplier delivery: the supplier, the invoice's number, date, lines and books, what
// the check-in recorded and the claims. Add book and Add claim run the check-in wizard;
// Delivery complete closes the delivery.
class DeliveriesDlg : public wxDialog
{
public:
    // Delivery id 0: a new delivery.
    DeliveriesDlg(wxWindow* parent, wxWindowID id, const wxString& title, int deliveryId,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    // Read, NotFound or Unread: a delivery not read leaves its fields as they were, and
    // SaveValues refuses until a later load reads it.
    ReadOutcome LoadValues(int deliveryId);
    // Keyed: a try whose answer was lost is found stored by the next, never stored twice.
    // `complete` closes the delivery in the same unit. A stored delivery the dialog never
    // read is not saved: its empty fields would be written over it.
    bool SaveValues(bool complete = false);
    void UpdateCheckIn(ZAVTables* tables);
    bool ProceedClaimsList();
    // The check-in of one book (claim false) or one claim against this delivery.
    void CheckInWizard(bool claim);

    int GetDeliveryId() const { return m_deliveryId; }
    // A new delivery, or a stored one the dialog holds as it was read; its openers show it
    // only then.
    bool IsRead() const { return m_readStatus.RecordRead(); }
    int GetSupplierId() const { return m_supplierId; }
    bool IsModified() const { return m_modified; }

    ValuesComboBox* GetCbSupplier() const;
    wxTextCtrl* GetTcInvoice() const;
    wxTextCtrl* GetTcDay() const;
    wxTextCtrl* GetTcMonth() const;
    wxTextCtrl* GetTcYear() const;
    wxTextCtrl* GetTcDlvlines() const;
    wxStaticText* GetTxCiLines() const;
    wxTextCtrl* GetTcDlvqty() const;
    wxStaticText* GetTxCiQty() const;
    wxStaticText* GetTxCiNinv() const;
    ClaimsListCtrl* GetLcClaims() const;

private:
    // The typed invoice date, when it is a real date.
    bool ReadDate(wxDateTime* date) const;
    // Shows the delivery's fields as `form` holds them.
    void ShowForm(const DeliveryForm& form);
    // Saves a new delivery after asking; false when the caller should stop.
    bool SaveNewFirst();
    // Before the dialog is left unsaved: true when nothing is held, or the user chose to
    // leave the held try.
    bool LeaveHeld();

    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnAddBook(wxCommandEvent& event);
    void OnAddClaim(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnDeliveryComplete(wxCommandEvent& event);
    void OnDeliveredBooks(wxCommandEvent& event);
    void OnUpdateUISupplier(wxUpdateUIEvent& event);

    bool m_modified = false;
    ReadStatus m_readStatus{this};
    int m_deliveryId = 0;
    // Every save is stored with its key; a new delivery's number is the one its stored unit
    // noted with it.
    TryWords SaveTried() const;
    KeyedSave m_save{[this] { return SaveTried(); }};
    int m_supplierId = 0;
    wxDateTime m_date;
    // Compared with the invoiced counts only once read.
    ReadValue<DeliveryCheckIn> m_checkIn{ReadOutcome::Unread()};

    wxDECLARE_EVENT_TABLE();
};
