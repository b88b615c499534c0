#pragma once

#include <wx/dialog.h>

class CartRow;
class wxStaticText;
class wxTextCtrl;

// Edits one cart line in place: price, quantity and discount. Cancel leaves it unchanged.
class TransactionBooksDlg : public wxDialog
{
public:
    TransactionBooksDlg(wxWindow* parent, wxWindowID id, const wxString& title, CartRow* row,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE);

    wxStaticText* GetTxIsbn() const;
    wxStaticText* GetTxTitle() const;
    wxStaticText* GetTxPrice() const;
    wxTextCtrl* GetTcPrice() const;
    wxTextCtrl* GetTcQty() const;
    wxStaticText* GetTxDiscount() const;
    wxTextCtrl* GetTcDiscount() const;
    wxStaticText* GetTxDiscount2() const;

    bool TransferDataToWindow() override;

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnEnter(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
