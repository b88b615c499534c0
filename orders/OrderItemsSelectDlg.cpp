#include "orders/OrderItemsSelectDlg.h"

#include "common/FormLayout.h"
#include "common/ListSelection.h"
#include "orders/OrderItemsListCtrl.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace
{
constexpr wxWindowID ID_ITEMS = 10127;
constexpr wxWindowID ID_DETAIL = 10128;
} // namespace

wxSizer* OrderItemsSelectDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new OrderItemsListCtrl(parent, ID_ITEMS, _("the books held"), wxDefaultPosition, wxSize(600, 300)), 0,
             wxALIGN_CENTER_HORIZONTAL | wxALL, FormLayout::kBorder);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(parent, FormLayout::kCancelId, "Cancel"), 0, wxALL, FormLayout::kBorder);
    buttons->Add(new wxButton(parent, ID_DETAIL, "Detail"), 0, wxALL, FormLayout::kBorder);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(OrderItemsSelectDlg, wxDialog)
    EVT_BUTTON(ID_DETAIL, OrderItemsSelectDlg::OnDetail)
wxEND_EVENT_TABLE()

OrderItemsSelectDlg::OrderItemsSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title, int client,
                                         int order, const wxString& book, int type, const wxPoint& pos,
                                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), clientId(client), orderId(order), isbn(book), listType(type)
{
    OrderItemsSelectDlgFunc(this, true, true);
    OrderItemsListCtrl* list = GetLcItems();
    if (clientId != 0)
        list->contactId = clientId;
    else if (orderId != 0)
        list->orderId = orderId;
    else if (!isbn.empty())
        list->isbn = isbn;
    list->SetType(listType, nullptr, &selection);
    list->GetValues();
    // Several books held can be taken at once; any other line is picked alone.
    if (listType != OrderListType::ClientHeld)
        list->SetSingleStyle(wxLC_SINGLE_SEL);
}

OrderItemsSelectDlg::~OrderItemsSelectDlg()
{
    selection.Clear();
}

OrderItemsListCtrl* OrderItemsSelectDlg::GetLcItems() const
{
    return static_cast<OrderItemsListCtrl*>(FindWindow(ID_ITEMS));
}

void OrderItemsSelectDlg::OnDetail(wxCommandEvent&)
{
    OrderItemsListCtrl* list = GetLcItems();
    const std::vector<long> rows = SelectedRows(*list);
    if (!rows.empty() && listType == OrderListType::ClientHeld)
        list->OpenReserveRow(static_cast<int>(rows.front()), true);
}
