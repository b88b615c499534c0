#ifndef ZAV_APP_ZAVCALENDARCTRL_H
#define ZAV_APP_ZAVCALENDARCTRL_H

#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>

// The calendar of the date pickers: weeks from Monday, in the program's colours. The generic
// control is used because the native one ignores both the week start and the colours.
class ZAVCalendarCtrl : public wxGenericCalendarCtrl
{
public:
    ZAVCalendarCtrl() = default;
    // The style is the program's own, whatever is passed.
    ZAVCalendarCtrl(wxWindow* parent, wxWindowID id, const wxDateTime& date = wxDefaultDateTime,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = 0, const wxString& name = wxCalendarNameStr);

private:
    wxDECLARE_DYNAMIC_CLASS(ZAVCalendarCtrl);
};

#endif
