#pragma once

#include <wx/dialog.h>

class ValuesComboBox;
class wxCheckBox;
class wxSizer;
class wxTextCtrl;

wxSizer* AddressDetailDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Edits one address of a contact (a new one until LoadValues). OK saves and closes only when
// the save succeeded; otherwise the dialog stays open with what was typed. IsModified() is
// set by any edit, also when the dialog is then cancelled.
class AddressDetailDlg : public wxDialog
{
public:
    AddressDetailDlg(wxWindow* parent, wxWindowID id, const wxString& title, int contactId,
                     bool client, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    void LoadValues(int addressId);
    bool SaveValues();
    bool IsModified() const { return m_modified; }

    wxTextCtrl* GetTcStreet1() const;
    wxTextCtrl* GetTcStreet2() const;
    wxTextCtrl* GetTcStreet3() const;
    ValuesComboBox* GetCbPlaces() const;
    ValuesComboBox* GetCbAddrtype() const;
    wxTextCtrl* GetTcNote() const;
    wxCheckBox* GetChDefault() const;

private:
    void OnOk(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnAddPlaces(wxCommandEvent& event);
    void OnAddAddrTypes(wxCommandEvent& event);

    bool m_modified = false;
    int m_addressId = 0;
    int m_contactId;
    bool m_client;

    wxDECLARE_EVENT_TABLE();
};
