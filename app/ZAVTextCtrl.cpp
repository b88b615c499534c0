#include "app/ZAVTextCtrl.h"

#include "data/TypedNumber.h"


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

Money ZAVTextCtrl::Round(Money value)
{
    return value.Round05();
}

void ZAVTextCtrl::Format()
{
    MoneyLimits any = MoneyLimits::Column(14, 4, true);
    Money value;
    if (ReadTypedMoney(GetValue(), any, &value, nullptr))
        SetValue(Round(value).Format2());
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
