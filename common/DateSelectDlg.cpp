#include "common/DateSelectDlg.h"

// The calendar header leans on the toolkit's calendar declarations being in first.
#include <wx/calctrl.h>

#include "app/ZAVCalendarCtrl.h"
#include "common/FormLayout.h"

#include <wx/sizer.h>

namespace
{
constexpr wxWindowID ID_CALENDAR = 12032;
} // namespace

wxSizer* DateSelectDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new ZAVCalendarCtrl(parent, ID_CALENDAR, wxDateTime::Today(), wxDefaultPosition,
                                 wxDefaultSize, 0, "CalendarCtrl"),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, FormLayout::kBorder);
    top->Add(FormLayout::OkCancelRow(parent), 0, wxALIGN_CENTER_HORIZONTAL);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(DateSelectDlg, wxDialog)
    EVT_CALENDAR_SEL_CHANGED(ID_CALENDAR, DateSelectDlg::OnDateChange)
wxEND_EVENT_TABLE()

DateSelectDlg::DateSelectDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog"), m_date(wxDateTime::Today())
{
    DateSelectDlgFunc(this, true, true);
}

ZAVCalendarCtrl* DateSelectDlg::GetCalendar() const
{
    return static_cast<ZAVCalendarCtrl*>(FindWindow(ID_CALENDAR));
}

void DateSelectDlg::OnDateChange(wxCalendarEvent& event)
{
    m_date = event.GetDate();
}
