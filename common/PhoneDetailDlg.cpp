#include "common/PhoneDetailDlg.h"

#include "common/FieldInput.h"
#include "common/AddressPhoneStore.h"
#include "common/FormLayout.h"
#include "common/PickerButtons.h"
#include "common/ValuesCtrls.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"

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
    return FinishContactItemForm(parent, grid, ID_NOTE, ID_DEFAULT, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(PhoneDetailDlg, ContactItemDlg)
    EVT_BUTTON(ID_ADD_TYPE, PhoneDetailDlg::OnAddPhoneTypes)
wxEND_EVENT_TABLE()

PhoneDetailDlg::PhoneDetailDlg(wxWindow* parent, wxWindowID id, const wxString& title, int contactId,
                               bool client, const wxPoint& pos, const wxSize& size, long style)
    : ContactItemDlg(parent, id, title, contactId, client, pos, size, style)
{
    PhoneDetailDlgFunc(this, true, true);
    FieldInput::Fit(GetTcNumber(), TextChars(sizeof PhonesTable::phoneNumber));
    FieldInput::Fit(GetTcNote(), TextChars(sizeof PhonesTable::note));
    GetCbPhonetype()->SetTableNumber(TypesTable(client));
    GetCbPhonetype()->GetComboValues(0);
    m_modified = false;
}

wxTextCtrl* PhoneDetailDlg::GetTcNumber() const { return static_cast<wxTextCtrl*>(FindWindow(ID_NUMBER)); }
ValuesComboBox* PhoneDetailDlg::GetCbPhonetype() const { return static_cast<ValuesComboBox*>(FindWindow(ID_TYPE)); }
wxTextCtrl* PhoneDetailDlg::GetTcNote() const { return static_cast<wxTextCtrl*>(FindWindow(ID_NOTE)); }
wxCheckBox* PhoneDetailDlg::GetChDefault() const { return static_cast<wxCheckBox*>(FindWindow(ID_DEFAULT)); }

bool PhoneDetailDlg::LoadValues(int phoneId)
{
    AddressPhoneStore::Phone phone;
    const bool read = AddressPhoneStore::LoadPhone(phoneId, &phone).IsRead();
    NoteLoad(phoneId, read);
    if (!read)
        return false;
    ShowPhone(phone);
    m_shown = phone;
    // A save writes what the user changes from this.
    m_save.Shows(AddressPhoneStore::PhoneFields().Image(phone));
    m_modified = false;
    return true;
}

void PhoneDetailDlg::ShowPhone(const AddressPhoneStore::Phone& phone)
{
    GetTcNumber()->ChangeValue(phone.number);
    GetTcNote()->ChangeValue(phone.note);
    GetChDefault()->SetValue(phone.isDefault);
    ShowChoice(GetCbPhonetype(), phone.typeId);
}

wxString PhoneDetailDlg::RecordName() const
{
    return wxString::Format(L"Phone n\u00b0 %04d", m_itemId);
}

bool PhoneDetailDlg::SaveValues()
{
    if (RefuseUnread())
        return false;
    AddressPhoneStore::Phone phone;
    phone.id = m_itemId;
    phone.contactId = m_contactId;
    if (!FieldInput::Text(GetTcNumber(), _("Phone number"), TextChars(sizeof PhonesTable::phoneNumber),
                          &phone.number) ||
        !FieldInput::Text(GetTcNote(), _("Note"), TextChars(sizeof PhonesTable::note), &phone.note))
        return false;
    phone.typeId = SelectedId(GetCbPhonetype());
    phone.isDefault = GetChDefault()->GetValue();
    const bool stored = AddressPhoneStore::SavePhone(m_save, &m_shown, &phone);
    // Told that another station changed a field the user changed too, the user goes on from
    // what that station stored.
    if (m_save.MetOtherChange())
        ShowPhone(phone);
    // A new phone stored, even by an earlier try whose answer was lost, is this one from now on.
    if (phone.id != m_itemId)
        NoteLoad(phone.id, true);
    return stored;
}

void PhoneDetailDlg::OnAddPhoneTypes(wxCommandEvent&)
{
    EditTypes(GetCbPhonetype(), TypesTable(m_client), _("Clients phone types"),
              _("Suppliers phone types"));
}
