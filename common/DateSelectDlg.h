#pragma once

#include <wx/datetime.h>
#include <wx/dialog.h>

class ZAVCalendarCtrl;
class wxCalendarEvent;
class wxSizer;

wxSizer* DateSelectDlgFunc(wxWindow* parent, bool callFit = true, bool setSizer = true);

// Picks a date on a calendar; today until the user picks another. The caller reads
// GetDate() after the dialog ended with OK.
class DateSelectDlg : public wxDialog
{
public:
    DateSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    const wxDateTime& GetDate() const { return m_date; }
    ZAVCalendarCtrl* GetCalendar() const;

private:
    void OnDateChange(wxCalendarEvent& event);

    wxDateTime m_date;

    wxDECLARE_EVENT_TABLE();
};
