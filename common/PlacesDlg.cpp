#include "common/PlacesDlg.h"

#include "common/FormLayout.h"
#include "common/ParamDlg.h"
#include "common/PickerButtons.h"
#include "common/ValueEdits.h"
#include "common/Questions.h"
#include "common/ValueListForm.h"
#include "common/ValuesCtrls.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
enum
{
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
                       new wxTextCtrl(parent, ID_POSTCODE, wxEmptyString, wxDefaultPosition, wxSize(80, -1)));
    FormLayout::AddRow(grid, parent, _("Place"),
                       new wxTextCtrl(parent, ID_PLACE, wxEmptyString, wxDefaultPosition, wxSize(250, -1)));
    AddPickerRow(grid, parent, _("Country"),
                 new ValuesComboBox(parent, ID_COUNTRY, wxEmptyString, wxDefaultPosition,
                                    wxSize(220, -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY),
                 {{ID_ADD_COUNTRY, 0}});

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND);
    top->Add(FormLayout::OkCancelRow(parent), 0, wxALIGN_CENTER_HORIZONTAL);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(PlacesDlg, wxDialog)
    EVT_BUTTON(FormLayout::kOkId, PlacesDlg::OnOk)
    EVT_BUTTON(ID_EDIT, PlacesDlg::OnEdit)
    EVT_BUTTON(ID_ADD, PlacesDlg::OnAdd)
    EVT_BUTTON(ID_DELETE, PlacesDlg::OnDelete)
    EVT_LISTBOX_DCLICK(ID_LIST, PlacesDlg::OnEdit)
wxEND_EVENT_TABLE()

PlacesDlg::PlacesDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    PlacesDlgFunc(this, true, true);
    GetLbAddresses()->SetTableNumber(kPlacesTable);
    GetLbAddresses()->GetListValues(0);
}

ValuesListBox* PlacesDlg::GetLbAddresses() const
{
    return static_cast<ValuesListBox*>(FindWindow(ID_LIST));
}

void PlacesDlg::OnOk(wxCommandEvent& event)
{
    event.Skip();
}

void PlacesDlg::OnAdd(wxCommandEvent&)
{
    ShowValueDlg<PlacesValueDlg>(this, 0);
    GetLbAddresses()->GetListValues(0);
}

void PlacesDlg::OnEdit(wxCommandEvent&)
{
    ValuesListBox* list = GetLbAddresses();
    if (list->GetSelection() == wxNOT_FOUND)
        return;
    ShowValueDlg<PlacesValueDlg>(this, list->GetItemId(list->GetSelection()));
    list->GetListValues(0);
}

void PlacesDlg::OnDelete(wxCommandEvent&)
{
    if (!AskDelete(this))
        return;
    ValuesListBox* list = GetLbAddresses();
    if (list->GetSelection() == wxNOT_FOUND)
        return;
    if (ValueEdits::DeletePlace(list->GetItemId(list->GetSelection())) != ValueEdits::DeleteResult::InUse)
        list->GetListValues(0);
}

wxBEGIN_EVENT_TABLE(PlacesValueDlg, wxDialog)
    EVT_BUTTON(FormLayout::kOkId, PlacesValueDlg::OnOk)
    EVT_BUTTON(FormLayout::kCancelId, PlacesValueDlg::OnCancel)
    EVT_BUTTON(ID_ADD_COUNTRY, PlacesValueDlg::OnAddCountries)
wxEND_EVENT_TABLE()

PlacesValueDlg::PlacesValueDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    PlacesValueDlgFunc(this, true, true);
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

void PlacesValueDlg::LoadValues(int placeId)
{
    m_placeId = placeId;
    ValueEdits::Place place;
    if (!ValueEdits::LoadPlace(placeId, &place))
        return;
    GetTcPlace()->ChangeValue(place.place);
    GetTcPostcode()->ChangeValue(place.postcode);
    SelectId(GetCbCountry(), place.countryId);
}

bool PlacesValueDlg::SaveValues()
{
    ValueEdits::Place place;
    place.id = m_placeId;
    place.place = GetTcPlace()->GetValue();
    place.postcode = GetTcPostcode()->GetValue();
    // No country chosen is stored as 0.
    place.countryId = SelectedId(GetCbCountry());
    return ValueEdits::SavePlace(place);
}

void PlacesValueDlg::OnOk(wxCommandEvent& event)
{
    // A failed save keeps the dialog open with what was typed; the log tells why.
    if (SaveValues())
        event.Skip();
}

void PlacesValueDlg::OnCancel(wxCommandEvent& event)
{
    event.Skip();
}

void PlacesValueDlg::OnAddCountries(wxCommandEvent&)
{
    RefillAfterEditor(GetCbCountry(), [this] {
        ParamDlg dialog(this, wxID_ANY, _("Countries"), kCountriesTable, wxSize(250, 200));
        dialog.Centre(wxBOTH);
        dialog.ShowModal();
    });
}
