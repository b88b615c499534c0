#ifndef ZAV_APP_ZAVTEXTCTRL_H
#define ZAV_APP_ZAVTEXTCTRL_H

#include "data/Money.h"

#include <wx/textctrl.h>

// The amount field: what is typed is rounded to 0.05 when the field loses the focus.
class ZAVTextCtrl : public wxTextCtrl
{
public:
    ZAVTextCtrl() = default;
    ZAVTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxTextCtrlNameStr);

    // To the nearest 0.05, half-way values away from zero (the amount type's own rounding).
    static Money Round(Money value);
    // Rounds the amount the field holds and shows it with two decimals. A text that is no
    // amount is left as typed, for the field's validator to refuse by name.
    void Format();

    virtual void OnLeaveCtrl(wxFocusEvent& event);
    virtual void OnLeftUp(wxMouseEvent& event);
    virtual void OnEnterCtrl(wxFocusEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(ZAVTextCtrl);
    wxDECLARE_EVENT_TABLE();
};

#endif
