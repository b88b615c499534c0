#pragma once

#include <wx/dialog.h>

class ZAVCalendarCtrl;
class wxCalendarEvent;
class wxListBox;
class wxStaticText;

// The takings of one day: totals by payment type, their sum and the turnover by VAT rate.
// Read only; it can be printed.
class SalesDlg : public wxDialog
{
public:
    SalesDlg(wxWindow* parent, wxWindowID id, const wxString& title,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxDEFAULT_DIALOG_STYLE);

    void LoadValues(const wxDateTime& day);

    ZAVCalendarCtrl* GetFrCalendar() const;
    wxStaticText* GetTxCash() const;
    wxStaticText* GetTxCc() const;
    wxStaticText* GetTxDc() const;
    wxStaticText* GetTxOther() const;
    wxStaticText* GetTxTotal() const;
    wxListBox* GetLbVat() const;

private:
    void OnDateChange(wxCalendarEvent& event);
    void OnPrint(wxCommandEvent& event);

    ZAVCalendarCtrl* calendar = nullptr;

    wxDECLARE_EVENT_TABLE();
};
