#include "common/AddressDetailDlg.h"

#include "common/FieldInput.h"
#include "common/AddressPhoneStore.h"
#include "common/FormLayout.h"
#include "common/PickerButtons.h"
#include "common/PlacesDlg.h"
#include "common/ValuesCtrls.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"

#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
enum
{
    ID_STREET1 = 12007,
    ID_STREET2 = 12008,
    ID_STREET3 = 12009,
    ID_PLACE = 12010,
    ID_ADD_PLACE = 12011,
    ID_TYPE = 12012,
    ID_ADD_TYPE = 12013,
    ID_NOTE = 12014,
    ID_DEFAULT = 12015,
};

constexpr int kPlacesTable = 1001;

int TypesTable(bool client)
{
    return client ? 3 : 2;
}

wxTextCtrl* NewText(wxWindow* parent, wxWindowID id, const wxSize& size, long style = 0)
{
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, size, style);
}

// The place picker is editable: a typed text counts only when it names an entry of the list,
// so that a typo never turns into "no place".
bool ChosenPlace(ValuesComboBox* places, int* placeId)
{
    int index = places->GetSelection();
    const wxString typed = places->GetValue();
    if (index == wxNOT_FOUND && !typed.empty())
        index = places->FindString(typed, true);
    if (index == wxNOT_FOUND && !typed.empty())
    {
        wxLogWarning("Unknown place '%s'\nChoose a place from the list or add it with the + button",
                     typed);
        return false;
    }
    *placeId = index == wxNOT_FOUND ? 0 : places->GetItemId(index);
    return true;
}
} // namespace

wxSizer* AddressDetailDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxFlexGridSizer* grid = FormLayout::NewGrid();
    FormLayout::AddRow(grid, parent, _("Street1"), NewText(parent, ID_STREET1, wxSize(250, -1)));
    FormLayout::AddRow(grid, parent, _("Street2"), NewText(parent, ID_STREET2, wxSize(250, -1)));
    FormLayout::AddRow(grid, parent, _("Street3"), NewText(parent, ID_STREET3, wxSize(250, -1)));
    AddPickerRow(grid, parent, _("Place"),
                 new ValuesComboBox(parent, ID_PLACE, wxEmptyString, wxDefaultPosition,
                                    wxSize(220, -1), 0, nullptr, wxCB_DROPDOWN),
                 {{ID_ADD_PLACE, 0}});
    AddPickerRow(grid, parent, _("Address type"),
                 new ValuesComboBox(parent, ID_TYPE, wxEmptyString, wxDefaultPosition,
                                    wxSize(220, -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY),
                 {{ID_ADD_TYPE, 0}});
    return FinishContactItemForm(parent, grid, ID_NOTE, ID_DEFAULT, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(AddressDetailDlg, ContactItemDlg)
    EVT_BUTTON(ID_ADD_PLACE, AddressDetailDlg::OnAddPlaces)
    EVT_BUTTON(ID_ADD_TYPE, AddressDetailDlg::OnAddAddrTypes)
wxEND_EVENT_TABLE()

AddressDetailDlg::AddressDetailDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                   int contactId, bool client, const wxPoint& pos,
                                   const wxSize& size, long style)
    : ContactItemDlg(parent, id, title, contactId, client, pos, size, style)
{
    AddressDetailDlgFunc(this, true, true);
    FieldInput::Fit(GetTcStreet1(), TextChars(sizeof AddressesTable::street1));
    FieldInput::Fit(GetTcStreet2(), TextChars(sizeof AddressesTable::street2));
    FieldInput::Fit(GetTcStreet3(), TextChars(sizeof AddressesTable::street3));
    FieldInput::Fit(GetTcNote(), TextChars(sizeof AddressesTable::note));
    GetCbPlaces()->SetTableNumber(kPlacesTable);
    GetCbPlaces()->GetComboValues(0);
    GetCbAddrtype()->SetTableNumber(TypesTable(client));
    GetCbAddrtype()->GetComboValues(0);
    m_modified = false;
}

wxTextCtrl* AddressDetailDlg::GetTcStreet1() const { return static_cast<wxTextCtrl*>(FindWindow(ID_STREET1)); }
wxTextCtrl* AddressDetailDlg::GetTcStreet2() const { return static_cast<wxTextCtrl*>(FindWindow(ID_STREET2)); }
wxTextCtrl* AddressDetailDlg::GetTcStreet3() const { return static_cast<wxTextCtrl*>(FindWindow(ID_STREET3)); }
ValuesComboBox* AddressDetailDlg::GetCbPlaces() const { return static_cast<ValuesComboBox*>(FindWindow(ID_PLACE)); }
ValuesComboBox* AddressDetailDlg::GetCbAddrtype() const { return static_cast<ValuesComboBox*>(FindWindow(ID_TYPE)); }
wxTextCtrl* AddressDetailDlg::GetTcNote() const { return static_cast<wxTextCtrl*>(FindWindow(ID_NOTE)); }
wxCheckBox* AddressDetailDlg::GetChDefault() const { return static_cast<wxCheckBox*>(FindWindow(ID_DEFAULT)); }

bool AddressDetailDlg::LoadValues(int addressId)
{
    AddressPhoneStore::Address address;
    const bool read = AddressPhoneStore::LoadAddress(addressId, &address).IsRead();
    NoteLoad(addressId, read);
    if (!read)
        return false;
    ShowAddress(address);
    m_shown = address;
    // A save writes what the user changes from this.
    m_save.Shows(AddressPhoneStore::AddressFields().Image(address));
    m_modified = false;
    return true;
}

void AddressDetailDlg::ShowAddress(const AddressPhoneStore::Address& address)
{
    GetTcStreet1()->ChangeValue(address.street1);
    GetTcStreet2()->ChangeValue(address.street2);
    GetTcStreet3()->ChangeValue(address.street3);
    GetTcNote()->ChangeValue(address.note);
    GetChDefault()->SetValue(address.isDefault);
    ShowChoice(GetCbPlaces(), address.placeId);
    ShowChoice(GetCbAddrtype(), address.typeId);
}

wxString AddressDetailDlg::RecordName() const
{
    return wxString::Format(L"Address n\u00b0 %04d", m_itemId);
}

bool AddressDetailDlg::SaveValues()
{
    if (RefuseUnread())
        return false;
    AddressPhoneStore::Address address;
    if (!ChosenPlace(GetCbPlaces(), &address.placeId))
        return false;
    address.id = m_itemId;
    address.contactId = m_contactId;
    if (!FieldInput::Text(GetTcStreet1(), _("Street1"), TextChars(sizeof AddressesTable::street1),
                          &address.street1) ||
        !FieldInput::Text(GetTcStreet2(), _("Street2"), TextChars(sizeof AddressesTable::street2),
                          &address.street2) ||
        !FieldInput::Text(GetTcStreet3(), _("Street3"), TextChars(sizeof AddressesTable::street3),
                          &address.street3) ||
        !FieldInput::Text(GetTcNote(), _("Note"), TextChars(sizeof AddressesTable::note), &address.note))
        return false;
    address.typeId = SelectedId(GetCbAddrtype());
    address.isDefault = GetChDefault()->GetValue();
    const bool stored = AddressPhoneStore::SaveAddress(m_save, &m_shown, &address);
    // Told that another station changed a field the user changed too, the user goes on from
    // what that station stored.
    if (m_save.MetOtherChange())
        ShowAddress(address);
    // A new address stored, even by an earlier try whose answer was lost, is this one from now on.
    if (address.id != m_itemId)
        NoteLoad(address.id, true);
    return stored;
}

void AddressDetailDlg::OnAddPlaces(wxCommandEvent&)
{
    RefillAfterEditor(GetCbPlaces(), [this] {
        PlacesDlg dialog(this, wxID_ANY, _("Places"));
        dialog.Centre(wxBOTH);
        dialog.ShowModal();
    });
}

void AddressDetailDlg::OnAddAddrTypes(wxCommandEvent&)
{
    EditTypes(GetCbAddrtype(), TypesTable(m_client), _("Clients address types"),
              _("Suppliers address types"));
}
