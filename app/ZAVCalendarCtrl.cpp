#include "app/ZAVCalendarCtrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(ZAVCalendarCtrl, wxGenericCalendarCtrl);

namespace
{
const long kCalendarStyle =
    wxCAL_MONDAY_FIRST | wxCAL_SHOW_HOLIDAYS | wxCAL_SHOW_SURROUNDING_WEEKS | wxSUNKEN_BORDER;
const wxColour kOrange(255, 128, 0);
} // namespace

ZAVCalendarCtrl::ZAVCalendarCtrl(wxWindow* parent, wxWindowID id, const wxDateTime& date,
                                 const wxPoint& pos, const wxSize& size, long WXUNUSED(style),
                                 const wxString& name)
    : wxGenericCalendarCtrl(parent, id, date, pos, size, kCalendarStyle, name)
{
    SetHighlightColours(*wxWHITE, kOrange);
    SetHolidayColours(kOrange, *wxWHITE);
    SetHeaderColours(*wxBLACK, GetHeaderColourBg());
}
