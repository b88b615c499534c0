#pragma once

#include <wx/dialog.h>

class wxRadioBox;
class wxTextCtrl;

// Asks the invoice number and the payment term; OK copies them into the caller's variables.
class TransactionInvoiceDlg : public wxDialog
{
public:
    TransactionInvoiceDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                          wxString* numberText, int* termIndex,
                          const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    wxTextCtrl* GetTcInvoiceno() const;
    wxRadioBox* GetRbPayment() const;

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
