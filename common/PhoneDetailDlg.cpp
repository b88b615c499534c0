#include "common/PhoneDetailDlg.h"

#include "common/AddressPhoneStore.h"
#include "common/FormLayout.h"
#include "common/ParamDlg.h"
#include "common/PickerButtons.h"
#include "common/ValuesCtrls.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
enum
{
    ID_NUMBER = 12024,
    ID_TYPE = 12025,
    ID_ADD_TYPE = 12026,
    ID_NOTE = 12027,
    ID_DEFAULT = 12028,
};

int TypesTable(bool client)
{
    return client ? 5 : 4;
}
} // namespace

wxSizer* PhoneDetailDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxFlexGridSizer* grid = FormLayout::NewGrid();
    FormLayout::AddRow(grid, parent, _("Phone number"),
                       new wxTextCtrl(parent, ID_NUMBER, wxEmptyString, wxDefaultPosition, wxSize(120, -1)));
    AddPickerRow(grid, parent, _("Phone type"),
                 new ValuesComboBox(parent, ID_TYPE, wxEmptyString, wxDefaultPosition,
                                    wxSize(220, -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY),
                 {{ID_ADD_TYPE, 0}});
    FormLayout::AddRow(grid, parent, _("Note"),
                       new wxTextCtrl(parent, ID_NOTE, wxEmptyString, wxDefaultPosition, wxSize(250, 40),
                                      wxTE_MULTILINE));
    wxCheckBox* isDefault = new wxCheckBox(parent, ID_DEFAULT, wxEmptyString);
    isDefault->SetValue(true);
    FormLayout::AddRow(grid, parent, _("Set as default"), isDefault);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND);
    top->Add(FormLayout::OkCancelRow(parent), 0, wxALIGN_CENTER_HORIZONTAL);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(PhoneDetailDlg, wxDialog)
    EVT_BUTTON(FormLayout::kOkId, PhoneDetailDlg::OnOk)
    EVT_TEXT(wxID_ANY, PhoneDetailDlg::OnModify)
    EVT_COMBOBOX(wxID_ANY, PhoneDetailDlg::OnModify)
    EVT_CHECKBOX(wxID_ANY, PhoneDetailDlg::OnModify)
    EVT_BUTTON(ID_ADD_TYPE, PhoneDetailDlg::OnAddPhoneTypes)
wxEND_EVENT_TABLE()

PhoneDetailDlg::PhoneDetailDlg(wxWindow* parent, wxWindowID id, const wxString& title, int contactId,
                               bool client, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog"), m_contactId(contactId), m_client(client)
{
    PhoneDetailDlgFunc(this, true, true);
    GetCbPhonetype()->SetTableNumber(TypesTable(client));
    GetCbPhonetype()->GetComboValues(0);
    m_modified = false;
}

wxTextCtrl* PhoneDetailDlg::GetTcNumber() const { return static_cast<wxTextCtrl*>(FindWindow(ID_NUMBER)); }
ValuesComboBox* PhoneDetailDlg::GetCbPhonetype() const { return static_cast<ValuesComboBox*>(FindWindow(ID_TYPE)); }
wxTextCtrl* PhoneDetailDlg::GetTcNote() const { return static_cast<wxTextCtrl*>(FindWindow(ID_NOTE)); }
wxCheckBox* PhoneDetailDlg::GetChDefault() const { return static_cast<wxCheckBox*>(FindWindow(ID_DEFAULT)); }

void PhoneDetailDlg::LoadValues(int phoneId)
{
    m_phoneId = phoneId;
    AddressPhoneStore::Phone phone;
    if (!AddressPhoneStore::LoadPhone(phoneId, &phone))
        return;
    GetTcNumber()->ChangeValue(phone.number);
    GetTcNote()->ChangeValue(phone.note);
    GetChDefault()->SetValue(phone.isDefault);
    SelectId(GetCbPhonetype(), phone.typeId);
    m_modified = false;
}

bool PhoneDetailDlg::SaveValues()
{
    AddressPhoneStore::Phone phone;
    phone.id = m_phoneId;
    phone.contactId = m_contactId;
    phone.number = GetTcNumber()->GetValue();
    phone.note = GetTcNote()->GetValue();
    phone.typeId = SelectedId(GetCbPhonetype());
    phone.isDefault = GetChDefault()->GetValue();
    return AddressPhoneStore::SavePhone(phone);
}

void PhoneDetailDlg::OnOk(wxCommandEvent& event)
{
    if (SaveValues())
        event.Skip();
}

void PhoneDetailDlg::OnModify(wxCommandEvent& event)
{
    m_modified = true;
    event.Skip();
}

void PhoneDetailDlg::OnAddPhoneTypes(wxCommandEvent&)
{
    const wxString title = m_client ? _("Clients phone types") : _("Suppliers phone types");
    RefillAfterEditor(GetCbPhonetype(), [this, &title] {
        ParamDlg dialog(this, wxID_ANY, title, TypesTable(m_client), wxSize(250, 200));
        dialog.Centre(wxBOTH);
        dialog.ShowModal();
    });
}
