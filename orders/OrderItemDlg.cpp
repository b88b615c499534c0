#include "orders/OrderItemDlg.h"

#include "common/FormLayout.h"
#include "common/HeldTries.h"
#include "common/ValuesCtrls.h"
#include "data/ZAVTables.h"
#include "orders/OrderItemRow.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
enum
{
    ID_LABEL = 10000,
    ID_SUPPLIER_LABEL = 10121,
    ID_CLIENT_LABEL = 10151,
    ID_CLIENT = 10152,
    ID_DATE = 10153,
    ID_ISBN = 10154,
    ID_PRICE = 10155,
    ID_TITLE = 10156,
    ID_DELIVERED = 10157,
    ID_SUPPLIER = 10158,
    ID_QTY = 10159
};

constexpr int kSuppliersTable = 1003;

void AddPair(wxFlexGridSizer* grid, wxWindow* parent, wxWindowID labelId, const wxString& label,
             wxWindow* value)
{
    grid->Add(new wxStaticText(parent, labelId, label), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
    grid->Add(value, 0, wxALIGN_CENTER_VERTICAL | wxALL, FormLayout::kBorder);
}

wxStaticText* Value(wxWindow* parent, wxWindowID id)
{
    return new wxStaticText(parent, id, wxEmptyString);
}
} // namespace

wxSizer* OrderItemDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = new wxFlexGridSizer(4, 0, 0);
    for (int width : {20, 200, 20, 80})
        grid->Add(width, 0);
    AddPair(grid, parent, ID_CLIENT_LABEL, "Client", Value(parent, ID_CLIENT));
    AddPair(grid, parent, ID_LABEL, "Date", Value(parent, ID_DATE));
    AddPair(grid, parent, ID_LABEL, "ISBN", Value(parent, ID_ISBN));
    AddPair(grid, parent, ID_LABEL, "Total price", Value(parent, ID_PRICE));
    AddPair(grid, parent, ID_LABEL, "Title", Value(parent, ID_TITLE));
    AddPair(grid, parent, ID_LABEL, "Delivered", Value(parent, ID_DELIVERED));
    auto* supplier = new ValuesComboBox(parent, ID_SUPPLIER, wxEmptyString, wxDefaultPosition, wxSize(100, -1), 0,
                                        nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    FormLayout::RoomForText(supplier, FormLayout::kLongestSupplier);
    AddPair(grid, parent, ID_SUPPLIER_LABEL, "Supplier", supplier);
    AddPair(grid, parent, ID_LABEL, "Quantity",
            new wxTextCtrl(parent, ID_QTY, wxEmptyString, wxDefaultPosition, wxSize(40, -1)));
    top->Add(grid, 0, wxALL, FormLayout::kBorder);
    top->Add(FormLayout::OkCancelRow(parent), 0, wxALIGN_CENTER_HORIZONTAL);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(OrderItemDlg, wxDialog)
    EVT_BUTTON(FormLayout::kOkId, OrderItemDlg::OnOk)
    EVT_BUTTON(FormLayout::kCancelId, OrderItemDlg::OnCancel)
wxEND_EVENT_TABLE()

OrderItemDlg::OrderItemDlg(wxWindow* parent, wxWindowID id, const wxString& title, int type,
                           OrderItemRow* line, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    OrderItemDlgFunc(this, true, true);
    GetCbSupplier()->SetTableNumber(kSuppliersTable);
    GetCbSupplier()->GetComboValues(0);
    if (!line)
        return;

    row = line;
    listType = type;
    oldQuantity = line->quantity;
    oldSupplierId = line->supplierId;
    GetTxIsbn()->SetLabel(line->isbn);
    GetTxTitle()->SetLabel(line->title);
    GetTxClient()->SetLabel(line->clientName);
    GetTxDate()->SetLabel(line->dateText);
    GetTxPrice()->SetLabel(line->total.Format2());
    GetTxDelivered()->SetLabel(wxString::Format("%d", line->deliveredQuantity));
    GetTcQty()->ChangeValue(wxString::Format("%d", line->quantity));
    // A supplier missing from the entries (none, or no longer a supplier) shows no selection.
    GetCbSupplier()->SetSelection(GetCbSupplier()->GetItem(line->supplierId));
    Layout();
    GetSizer()->SetSizeHints(this);
}

void OrderItemDlg::OnOk(wxCommandEvent&)
{
    if (!row)
    {
        EndDialog(wxID_OK);
        return;
    }
    const bool draft = OrderListType::IsDraft(listType);
    // 0 on a stored line deletes it; a draft line keeps at least one book.
    const int minimum = draft ? 1 : 0;
    int quantity = oldQuantity;
    if (!OrderItemRow::ParseQuantity(GetTcQty()->GetValue(), &quantity) || quantity < minimum)
    {
        wxLogWarning("Invalid quantity\nType a whole number from %d to 65535", minimum);
        return;
    }

    // With no entry selected the line keeps the supplier it had, also one that is not among
    // the entries: a quantity edit must not move the line away from its supplier.
    ValuesComboBox* suppliers = GetCbSupplier();
    const int selected = suppliers->GetSelection();
    const int supplierId = selected == wxNOT_FOUND ? oldSupplierId : suppliers->GetItemId(selected);
    const wxString supplierName = selected == wxNOT_FOUND
                                      ? (oldSupplierId == 0 ? wxString("[none]") : row->supplierName)
                                      : suppliers->GetItemValue(selected);

    if (quantity == oldQuantity && supplierId == oldSupplierId)
    {
        EndDialog(wxID_OK);
        return;
    }
    if (draft)
    {
        row->quantity = quantity;
        row->supplierId = supplierId;
        row->supplierName = supplierName;
        EndDialog(wxID_OK);
        return;
    }
    if (SaveStoredLine(quantity, supplierId))
        EndDialog(wxID_OK);
}

bool OrderItemDlg::SaveStoredLine(int quantity, int supplierId)
{
    // The line is written from a copy: a rerun after a deadlock starts from the line as read.
    OrderItemRow saved = *row;
    const UnitOutcome outcome = lineSave.Run(
        [&](ZAVTables& tables) {
            saved = *row;
            return tables.m_orderDetails && saved.SaveItem(&tables, listType, quantity, supplierId, true);
        },
        "Item update process failed or has been aborted", wxString::Format(L"Order line n\u00b0 %04d", row->id),
        "item update");
    heldForm.Release();
    if (lineSave.IsHeld())
        heldForm.Hold(this, {FormLayout::kOkId, FormLayout::kCancelId});
    if (outcome != UnitOutcome::Stored)
        return false;
    // Found stored, the line as the earlier try wrote it is not known here: the list reloads.
    if (!lineSave.FoundStored())
        *row = saved;
    wxLogMessage("Item update proceed successfully");
    return true;
}

TryWords OrderItemDlg::SaveTried() const
{
    return {wxString::Format(L"The change of order line n\u00b0 %04d", row->id), "saved again"};
}

void OrderItemDlg::OnCancel(wxCommandEvent& event)
{
    // Escape and the close box come here too: the toolkit clicks Cancel for them.
    if (HeldTries::MayLeave(this, lineSave))
        event.Skip();
}

wxStaticText* OrderItemDlg::GetTxName() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_CLIENT_LABEL));
}

wxStaticText* OrderItemDlg::GetTxClient() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_CLIENT));
}

wxStaticText* OrderItemDlg::GetTxDate() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_DATE));
}

wxStaticText* OrderItemDlg::GetTxIsbn() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_ISBN));
}

wxStaticText* OrderItemDlg::GetTxPrice() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_PRICE));
}

wxStaticText* OrderItemDlg::GetTxTitle() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_TITLE));
}

wxStaticText* OrderItemDlg::GetTxDelivered() const
{
    return static_cast<wxStaticText*>(FindWindow(ID_DELIVERED));
}

ValuesComboBox* OrderItemDlg::GetCbSupplier() const
{
    return static_cast<ValuesComboBox*>(FindWindow(ID_SUPPLIER));
}

wxTextCtrl* OrderItemDlg::GetTcQty() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_QTY));
}
