#pragma once

#include "common/EditorDialogs.h"
#include "common/ValueEdits.h"

#include <wx/dialog.h>

class ValuesListBox;
class wxCheckBox;
class wxFlexGridSizer;
class wxSizer;
class wxTextCtrl;

wxFlexGridSizer* ParamFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);
wxSizer* ParamValueFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Editor of one small lookup table (1 to 13): lists its values; Add, Edit and Delete each
// commit at once, so Close only ends the dialog. A value still in use is not deleted.
class ParamDlg : public wxDialog
{
public:
    ParamDlg(wxWindow* parent, wxWindowID id, const wxString& title, int tableNumber,
             const wxSize& minSize, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    ValuesListBox* GetLbValues() const;

private:
    void OnSize(wxSizeEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void ShowValueDlg(int id, const wxString& text, bool isDefault);
    // Reads the values again; the user is told when they could not be read.
    void Refill();

    int m_tableNumber;

    wxDECLARE_EVENT_TABLE();
};

// Edits one value: its name (the rate for VAT) and whether it is the default. OK writes it,
// keyed, and ends the dialog only when it was stored; otherwise the dialog stays open, holding
// what was tried while the server cannot tell whether it was stored.
class ParamValueDlg : public SavingDlg
{
public:
    ParamValueDlg(wxWindow* parent, wxWindowID id, const wxString& title, int tableNumber,
                  int valueId, const wxString& value, bool isDefault,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    bool SaveValues() override;
    wxString TriedText() const override;

    wxTextCtrl* GetTcValue() const;
    wxCheckBox* GetChDefault() const;

private:
    int m_tableNumber;
    int m_valueId;
    // The value as the dialog shows it from the server: as the list it was opened from read it,
    // then as saved or read again.
    ValueEdits::Value m_shown;
};
