#include "common/AddressSelectDlg.h"

#include "common/AddressDetailDlg.h"
#include "common/AddressesListCtrl.h"
#include "common/FormLayout.h"
#include "common/ListSelection.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace
{
enum
{
    ID_LIST = 12029,
    ID_NEW = 12030,
    ID_EDIT = 12031,
};
} // namespace

wxSizer* AddressSelectDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new AddressesListCtrl(parent, ID_LIST, wxDefaultPosition, wxSize(500, 120)), 1,
             wxEXPAND | wxALL, FormLayout::kBorder);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(parent, ID_NEW, _("New")), 0, wxALL, FormLayout::kBorder);
    buttons->Add(new wxButton(parent, FormLayout::kCancelId, _("Cancel")), 0, wxALL, FormLayout::kBorder);
    buttons->Add(new wxButton(parent, ID_EDIT, _("Edit")), 0, wxALL, FormLayout::kBorder);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxIMPLEMENT_DYNAMIC_CLASS(AddressSelectDlg, wxDialog);

wxBEGIN_EVENT_TABLE(AddressSelectDlg, wxDialog)
    EVT_BUTTON(FormLayout::kCancelId, AddressSelectDlg::OnCancel)
    EVT_BUTTON(ID_NEW, AddressSelectDlg::OnAddAddress)
    EVT_BUTTON(ID_EDIT, AddressSelectDlg::OnEdit)
wxEND_EVENT_TABLE()

AddressSelectDlg::AddressSelectDlg() = default;

AddressSelectDlg::AddressSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                   int contactId, bool isClient, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog"), m_contactId(contactId), m_isClient(isClient)
{
    AddressSelectDlgFunc(this, true, true);
    GetLcAddresses()->m_contactId = contactId;
    GetLcAddresses()->SetIsClient(isClient);
    GetLcAddresses()->GetValues();
}

AddressesListCtrl* AddressSelectDlg::GetLcAddresses() const
{
    return static_cast<AddressesListCtrl*>(FindWindow(ID_LIST));
}

void AddressSelectDlg::EndSelect(int addressId)
{
    m_addressId = addressId;
    Close();
}

void AddressSelectDlg::OnCancel(wxCommandEvent& event)
{
    event.Skip();
}

void AddressSelectDlg::OnAddAddress(wxCommandEvent&)
{
    AddressDetailDlg dialog(this, wxID_ANY, _("New address"), m_contactId, m_isClient);
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
    if (dialog.IsModified())
        GetLcAddresses()->GetValues();
}

void AddressSelectDlg::OnEdit(wxCommandEvent&)
{
    const std::vector<long> selected = SelectedRows(*GetLcAddresses());
    if (!selected.empty())
        GetLcAddresses()->OpenRow(static_cast<int>(selected.front()));
}
