#pragma once

#include "common/EditorDialogs.h"
#include "common/ReadStatus.h"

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

    // False when the place could not be read (logged): the dialog then holds nothing of it,
    // and SaveValues refuses until a later load reads it.
    bool LoadValues(int placeId);
    bool SaveValues() override;
    // The place as the user reads it named ("Place n° 0012").
    wxString RecordName() const;
    wxString TriedText() const override;

    wxTextCtrl* GetTcPostcode() const;
    wxTextCtrl* GetTcPlace() const;
    ValuesComboBox* GetCbCountry() const;

private:
    // Shows the place's fields as `place` holds them.
    void ShowPlace(const ValueEdits::Place& place);
    void OnAddCountries(wxCommandEvent& event);

    int m_placeId = 0;
    ReadStatus m_readStatus{this};

    wxDECLARE_EVENT_TABLE();
};
