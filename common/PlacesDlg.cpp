#include "common/PlacesDlg.h"

#include "common/FieldInput.h"
#include "common/Questions.h"
#include "common/FormLayout.h"
#include "common/ParamDlg.h"
#include "common/PickerButtons.h"
#include "common/ValueListForm.h"
#include "common/ValuesCtrls.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
enum
{
    ID_LABEL = 12006,
    ID_POSTCODE = 12016,
    ID_PLACE = 12017,
    ID_COUNTRY = 12018,
    ID_ADD_COUNTRY = 12019,
    ID_LIST = 12020,
    ID_ADD = 12021,
    ID_DELETE = 12022,
    ID_EDIT = 12023,
};

constexpr int kPlacesTable = 1001;
constexpr int kCountriesTable = 13;
} // namespace

wxSizer* PlacesDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    return ValueListFunc(parent, ID_LIST, wxSize(250, 250), callFit, setSizer);
}

wxSizer* PlacesValueDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxFlexGridSizer* grid = FormLayout::NewGrid();
    FormLayout::AddRow(grid, parent, _("Postcode"),
                       new wxTextCtrl(parent, ID_POSTCODE, wxEmptyString, wxDefaultPosition, wxSize(80, -1)),
                       ID_LABEL);
    FormLayout::AddRow(grid, parent, _("Place"),
                       new wxTextCtrl(parent, ID_PLACE, wxEmptyString, wxDefaultPosition, wxSize(250, -1)),
                       ID_LABEL);
    AddPickerRow(grid, parent, _("Country"),
                 new ValuesComboBox(parent, ID_COUNTRY, wxEmptyString, wxDefaultPosition,
                                    wxSize(220, -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY),
                 {{ID_ADD_COUNTRY, 0}}, ID_LABEL);
    return FinishEditorForm(parent, grid, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(PlacesDlg, ValueListDlg)
    EVT_BUTTON(ID_EDIT, PlacesDlg::OnEdit)
    EVT_BUTTON(ID_ADD, PlacesDlg::OnAdd)
    EVT_BUTTON(ID_DELETE, PlacesDlg::OnDelete)
    EVT_LISTBOX_DCLICK(ID_LIST, PlacesDlg::OnEdit)
wxEND_EVENT_TABLE()

PlacesDlg::PlacesDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : ValueListDlg(parent, id, title, pos, size, style, ID_LIST)
{
    PlacesDlgFunc(this, true, true);
    FillList(kPlacesTable);
}

void PlacesDlg::ShowEditor(int id)
{
    ShowValueDlg<PlacesValueDlg>(this, id);
}

ValueEdits::DeleteResult PlacesDlg::DeleteValue(int id)
{
    return ValueEdits::DeletePlace(id);
}

wxBEGIN_EVENT_TABLE(PlacesValueDlg, SavingDlg)
    EVT_BUTTON(ID_ADD_COUNTRY, PlacesValueDlg::OnAddCountries)
wxEND_EVENT_TABLE()

PlacesValueDlg::PlacesValueDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : SavingDlg(parent, id, title, pos, size, style)
{
    PlacesValueDlgFunc(this, true, true);
    FieldInput::Fit(GetTcPostcode(), TextChars(sizeof PlacesTable::postcode));
    FieldInput::Fit(GetTcPlace(), TextChars(sizeof PlacesTable::place));
    GetCbCountry()->SetTableNumber(kCountriesTable);
    GetCbCountry()->GetComboValues(0);
}

wxTextCtrl* PlacesValueDlg::GetTcPostcode() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_POSTCODE));
}

wxTextCtrl* PlacesValueDlg::GetTcPlace() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_PLACE));
}

ValuesComboBox* PlacesValueDlg::GetCbCountry() const
{
    return static_cast<ValuesComboBox*>(FindWindow(ID_COUNTRY));
}

bool PlacesValueDlg::LoadValues(int placeId)
{
    // A failed reload of the same place leaves in the dialog what was read before.
    m_placeId = placeId;
    m_readStatus.NoteRecord(RecordName(), false);
    ValueEdits::Place place;
    if (!ValueEdits::LoadPlace(placeId, &place).IsRead())
        return false;
    m_readStatus.NoteRecord(RecordName(), true);
    ShowPlace(place);
    // A save writes what the user changes from this.
    m_save.Shows(ValueEdits::PlaceFields().Image(place));
    return true;
}

void PlacesValueDlg::ShowPlace(const ValueEdits::Place& place)
{
    GetTcPlace()->ChangeValue(place.place);
    GetTcPostcode()->ChangeValue(place.postcode);
    ShowChoice(GetCbCountry(), place.countryId);
}

wxString PlacesValueDlg::RecordName() const
{
    return wxString::Format(L"Place n\u00b0 %04d", m_placeId);
}

wxString PlacesValueDlg::TriedText() const
{
    return m_placeId == 0 ? wxString("The new place") : "The change of " + RecordName();
}

bool PlacesValueDlg::SaveValues()
{
    if (m_placeId != 0 && !m_readStatus.RecordRead())
    {
        RefuseUnreadSave(RecordName());
        return false;
    }
    ValueEdits::Place place;
    place.id = m_placeId;
    // A place is found by its postcode and named by its name: neither can be left out.
    if (!FieldInput::Text(GetTcPostcode(), _("Postcode"), TextChars(sizeof PlacesTable::postcode),
                          &place.postcode) ||
        !FieldInput::Text(GetTcPlace(), _("Place"), TextChars(sizeof PlacesTable::place), &place.place))
        return false;
    if (place.postcode.Strip(wxString::both).empty())
        return FieldInput::Refuse(GetTcPostcode(), _("Postcode"), _("must not be empty"));
    if (place.place.Strip(wxString::both).empty())
        return FieldInput::Refuse(GetTcPlace(), _("Place"), _("must not be empty"));
    // No country chosen is stored as 0.
    place.countryId = SelectedId(GetCbCountry());
    const bool stored = ValueEdits::SavePlace(m_save, &place);
    // Told that another station changed a field the user changed too, the user goes on from
    // what that station stored.
    if (m_save.MetOtherChange())
        ShowPlace(place);
    // A new place stored, even by an earlier try whose answer was lost, is this one from now on.
    if (place.id != m_placeId)
    {
        m_placeId = place.id;
        m_readStatus.NoteRecord(RecordName(), true);
    }
    return stored;
}

void PlacesValueDlg::OnAddCountries(wxCommandEvent&)
{
    RefillAfterEditor(GetCbCountry(), [this] {
        ParamDlg dialog(this, wxID_ANY, _("Countries"), kCountriesTable, wxSize(250, 200));
        dialog.Centre(wxBOTH);
        dialog.ShowModal();
    });
}
