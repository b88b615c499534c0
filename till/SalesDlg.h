#pragma once

#include "common/ReadStatus.h"

#include <wx/dialog.h>

class ZAVCalendarCtrl;
class wxCalendarEvent;
class wxListBox;
class wxStaticText;

// The takings of one day: totals by payment type, their sum and the turnover by VAT rate.
// Read only; it can be printed. A figure that could not be read shows as not known, and the
// day is printed only once all of it was read.
class SalesDlg : public wxDialog
{
public:
    SalesDlg(wxWindow* parent, wxWindowID id, const wxString& title,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxDEFAULT_DIALOG_STYLE);

    // False when some of the day could not be read (told once).
    bool LoadValues(const wxDateTime& day);
    // Everything the dialog shows was read.
    bool IsRead() const { return m_readStatus.AllRead(); }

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
    ReadStatus m_readStatus{this};

    wxDECLARE_EVENT_TABLE();
};
