#include "till/TransactionBooksDlg.h"

#include "app/ZAVFloatValidator.h"
#include "till/TillForms.h"
#include "till/TillIds.h"
#include "till/TransactionsData.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

wxBEGIN_EVENT_TABLE(TransactionBooksDlg, wxDialog)
    EVT_BUTTON(wxID_OK, TransactionBooksDlg::OnOk)
    EVT_BUTTON(wxID_CANCEL, TransactionBooksDlg::OnCancel)
wxEND_EVENT_TABLE()

TransactionBooksDlg::TransactionBooksDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                         CartRow* row, const wxPoint& pos, const wxSize& size,
                                         long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    TransactionBooksDlgFunc(this, true, true);
    if (!row)
        return;
    static_cast<wxStaticText*>(FindWindow(ID_BOOK_ISBN))->SetLabel(row->isbn);
    static_cast<wxStaticText*>(FindWindow(ID_BOOK_TITLE))->SetLabel(row->title);
    FindWindow(ID_BOOK_PRICE)->SetValidator(ZAVFloatValidator(&row->price));
    wxIntegerValidator<int> quantity(&row->quantity);
    quantity.SetMin(0);
    FindWindow(ID_BOOK_QTY)->SetValidator(quantity);
    // A discount outside 0 to 100 % would make a line negative; the validator refuses it.
    FindWindow(ID_BOOK_DISCOUNT)->SetValidator(wxIntegerValidator<int>(&row->discount, 0, 100));
    Fit();
}

void TransactionBooksDlg::OnOk(wxCommandEvent& event)
{
    event.Skip();
}

void TransactionBooksDlg::OnCancel(wxCommandEvent& event)
{
    event.Skip();
}
