#include "app/ZAVTextCtrl.h"

#include "app/NumberText.h"

#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(ZAVTextCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(ZAVTextCtrl, wxTextCtrl)
    EVT_KILL_FOCUS(ZAVTextCtrl::OnLeaveCtrl)
    EVT_SET_FOCUS(ZAVTextCtrl::OnEnterCtrl)
    EVT_LEFT_UP(ZAVTextCtrl::OnLeftUp)
wxEND_EVENT_TABLE()

ZAVTextCtrl::ZAVTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                         const wxPoint& pos, const wxSize& size, long style,
                         const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style | wxTE_RIGHT, validator, name)
{
}

float ZAVTextCtrl::Round(float value)
{
    // The shift is added in double precision to the single-precision value, so a decimal
    // half-way amount rounds as its float form lies (1.025 is held a little below).
    const double shifted = value > 0 ? static_cast<double>(value) + 0.025
                                     : static_cast<double>(value) - 0.025;
    const float twentieths = static_cast<float>(std::trunc(shifted * 20));
    // Adding zero turns a negative zero into zero, so that -0.01 shows as 0.00.
    return twentieths / 20.0f + 0.0f;
}

void ZAVTextCtrl::Format()
{
    const float value = static_cast<float>(LeadingDouble(GetValue()));
    SetValue(FormatTwoDecimals(Round(value)));
}

void ZAVTextCtrl::OnLeaveCtrl(wxFocusEvent& event)
{
    Format();
    event.Skip();
}

void ZAVTextCtrl::OnLeftUp(wxMouseEvent& event)
{
    SelectAll();
    event.Skip();
}

void ZAVTextCtrl::OnEnterCtrl(wxFocusEvent& event)
{
    event.Skip();
}
