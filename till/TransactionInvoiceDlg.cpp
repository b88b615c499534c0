#include "till/TransactionInvoiceDlg.h"

#include "till/TillForms.h"
#include "till/TillIds.h"

#include <wx/valgen.h>
#include <wx/valtext.h>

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
    // Invoice numbers are whole: digits only.
    FindWindow(ID_INVOICE_NUMBER)->SetValidator(wxTextValidator(wxFILTER_DIGITS, numberText));
    FindWindow(ID_INVOICE_TERM)->SetValidator(wxGenericValidator(termIndex));
}

void TransactionInvoiceDlg::OnOk(wxCommandEvent& event)
{
    event.Skip();
}

void TransactionInvoiceDlg::OnCancel(wxCommandEvent& event)
{
    event.Skip();
}
