#include "till/TransactionInvoiceDlg.h"

#include "common/FieldInput.h"
#include "till/TillForms.h"
#include "till/TillIds.h"
#include "till/TillTotals.h"

#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxBEGIN_EVENT_TABLE(TransactionInvoiceDlg, wxDialog)
    EVT_BUTTON(wxID_OK, TransactionInvoiceDlg::OnOk)
    EVT_BUTTON(wxID_CANCEL, TransactionInvoiceDlg::OnCancel)
wxEND_EVENT_TABLE()

TransactionInvoiceDlg::TransactionInvoiceDlg(wxWindow* parent, wxWindowID id,
                                             const wxString& title, wxString* numberText,
                                             int* termIndex, const wxPoint& pos,
                                             const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    TransactionInvoiceDlgFunc(this, true, true);
    // Taken as typed: the till refuses a number it cannot read rather than drop what does not
    // belong in one.
    GetTcInvoiceno()->SetValidator(wxGenericValidator(numberText));
    GetRbPayment()->SetValidator(wxGenericValidator(termIndex));
}

wxTextCtrl* TransactionInvoiceDlg::GetTcInvoiceno() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_INVOICE_NUMBER));
}

wxRadioBox* TransactionInvoiceDlg::GetRbPayment() const
{
    return static_cast<wxRadioBox*>(FindWindow(ID_INVOICE_TERM));
}

// A number the till would refuse is refused here, so that the dialog stays open with what was
// typed.
void TransactionInvoiceDlg::OnOk(wxCommandEvent& event)
{
    wxString reason;
    if (!ReadInvoiceNumber(GetTcInvoiceno()->GetValue(), nullptr, &reason))
    {
        FieldInput::Refuse(GetTcInvoiceno(), wxString::FromUTF8("Invoice n°"), reason);
        return;
    }
    event.Skip();
}

void TransactionInvoiceDlg::OnCancel(wxCommandEvent& event)
{
    event.Skip();
}
