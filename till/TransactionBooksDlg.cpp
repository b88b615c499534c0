#include "till/TransactionBooksDlg.h"

#include "app/ZAVFloatValidator.h"
#include "till/TillForms.h"
#include "till/TillIds.h"
#include "till/TransactionsData.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(TransactionBooksDlg, wxDialog)
    EVT_BUTTON(wxID_OK, TransactionBooksDlg::OnOk)
    EVT_BUTTON(wxID_CANCEL, TransactionBooksDlg::OnCancel)
    EVT_TEXT_ENTER(wxID_ANY, TransactionBooksDlg::OnEnter)
wxEND_EVENT_TABLE()

TransactionBooksDlg::TransactionBooksDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                         CartRow* row, const wxPoint& pos, const wxSize& size,
                                         long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    TransactionBooksDlgFunc(this, true, true);
    if (!row)
        return;
    GetTxIsbn()->SetLabel(row->isbn);
    GetTxTitle()->SetLabel(row->title);
    GetTcPrice()->SetValidator(ZAVFloatValidator(&row->price, "Price", MoneyLimits::Column(10, 2)));
    // The quantity is stored in a 16-bit column: more would be sold than is written.
    GetTcQty()->SetValidator(ZAVWholeValidator(&row->quantity, "Quantity", WholeLimits::SmallCount()));
    // A discount outside 0 to 100 % would make a line negative; the validator refuses it.
    GetTcDiscount()->SetValidator(ZAVWholeValidator(&row->discount, "Discount", WholeLimits::Percent()));
    Fit();
}

wxStaticText* TransactionBooksDlg::GetTxIsbn() const { return static_cast<wxStaticText*>(FindWindow(ID_BOOK_ISBN)); }
wxStaticText* TransactionBooksDlg::GetTxTitle() const { return static_cast<wxStaticText*>(FindWindow(ID_BOOK_TITLE)); }
wxStaticText* TransactionBooksDlg::GetTxPrice() const { return static_cast<wxStaticText*>(FindWindow(ID_BOOK_PRICE_LABEL)); }
wxTextCtrl* TransactionBooksDlg::GetTcPrice() const { return static_cast<wxTextCtrl*>(FindWindow(ID_BOOK_PRICE)); }
wxTextCtrl* TransactionBooksDlg::GetTcQty() const { return static_cast<wxTextCtrl*>(FindWindow(ID_BOOK_QTY)); }
wxStaticText* TransactionBooksDlg::GetTxDiscount() const { return static_cast<wxStaticText*>(FindWindow(ID_BOOK_DISCOUNT_LABEL)); }
wxTextCtrl* TransactionBooksDlg::GetTcDiscount() const { return static_cast<wxTextCtrl*>(FindWindow(ID_BOOK_DISCOUNT)); }
wxStaticText* TransactionBooksDlg::GetTxDiscount2() const { return static_cast<wxStaticText*>(FindWindow(ID_BOOK_PERCENT)); }

// The line opens with its price holding the focus: what the cashier types replaces the price,
// as in a field reached by Tab, instead of going in front of it.
bool TransactionBooksDlg::TransferDataToWindow()
{
    const bool filled = wxDialog::TransferDataToWindow();
    GetTcPrice()->SelectAll();
    return filled;
}

void TransactionBooksDlg::OnOk(wxCommandEvent& event)
{
    event.Skip();
}

// What OK does, with the field's Return: the fields checked and taken, then the dialog ends.
void TransactionBooksDlg::OnEnter(wxCommandEvent&)
{
    AcceptAndClose();
}

void TransactionBooksDlg::OnCancel(wxCommandEvent& event)
{
    event.Skip();
}
