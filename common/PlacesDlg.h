#pragma once

#include "common/EditorDialogs.h"

class ValuesComboBox;
class ValuesListBox;
class wxSizer;
class wxTextCtrl;

wxSizer* PlacesDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* PlacesValueDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Lists every place (postcode, place, country); Add, Edit and Delete commit at once. A place
// still used by an address is not deleted.
class PlacesDlg : public ValueListDlg
{
public:
    PlacesDlg(wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE);

    ValuesListBox* GetLbAddresses() const { return GetList(); }

private:
    void ShowEditor(int id) override;
    ValueEdits::DeleteResult DeleteValue(int id) override;

    wxDECLARE_EVENT_TABLE();
};

// Edits one place. OK saves it and closes only when the save succeeded.
class PlacesValueDlg : public SavingDlg
{
public:
    PlacesValueDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE);

    void LoadValues(int placeId);
    bool SaveValues() override;

    wxTextCtrl* GetTcPostcode() const;
    wxTextCtrl* GetTcPlace() const;
    ValuesComboBox* GetCbCountry() const;

private:
    void OnAddCountries(wxCommandEvent& event);

    int m_placeId = 0;

    wxDECLARE_EVENT_TABLE();
};
