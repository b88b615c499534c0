#pragma once

#include "common/FormLayout.h"
#include "common/HeldControls.h"
#include "data/UnitOfWork.h"

#include <wx/dialog.h>

class OrderItemRow;
class ValuesComboBox;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

wxSizer* OrderItemDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Shows one order line and lets the user change its supplier and quantity. A draft line is
// changed in memory; a stored line is saved through the line's change rules in a unit of work
// of its own, and the dialog stays open with what was typed when that save fails.
class OrderItemDlg : public wxDialog
{
public:
    OrderItemDlg(wxWindow* parent, wxWindowID id, const wxString& title, int type, OrderItemRow* line,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE);

    // A supplier's name as long as they come (40 characters), which the supplier box shows whole.
    static constexpr const char* kLongestSupplier = FormLayout::kLongestSupplier;

    wxStaticText* GetTxName() const;
    wxStaticText* GetTxClient() const;
    wxStaticText* GetTxDate() const;
    wxStaticText* GetTxIsbn() const;
    wxStaticText* GetTxPrice() const;
    wxStaticText* GetTxTitle() const;
    wxStaticText* GetTxDelivered() const;
    ValuesComboBox* GetCbSupplier() const;
    wxTextCtrl* GetTcQty() const;

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    bool SaveStoredLine(int quantity, int supplierId);

    int listType = 0;
    OrderItemRow* row = nullptr;
    int oldQuantity = 0;
    TryWords SaveTried() const;
    KeyedSave lineSave{[this] { return SaveTried(); }};
    HeldForm heldForm;
    int oldSupplierId = 0;

    wxDECLARE_EVENT_TABLE();
};
