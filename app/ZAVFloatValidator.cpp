#include "app/ZAVFloatValidator.h"

#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(ZAVFloatValidator, wxValidator);
wxIMPLEMENT_DYNAMIC_CLASS(ZAVWholeValidator, wxValidator);

wxBEGIN_EVENT_TABLE(ZAVFloatValidator, wxValidator)
    EVT_CHAR(ZAVFloatValidator::OnChar)
wxEND_EVENT_TABLE()

void RefuseTypedNumber(wxWindow* field, const wxString& fieldName, const wxString& reason,
                       wxWindow* parent)
{
    if (field)
        field->SetFocus();
    const wxString message = fieldName.empty() ? reason : fieldName + ": " + reason;
    wxMessageBox(message, _("Validation conflict"), wxOK | wxICON_EXCLAMATION, parent);
}

ZAVFloatValidator::ZAVFloatValidator(Money* value, const wxString& fieldName,
                                     const MoneyLimits& limits)
    : m_value(value), m_fieldName(fieldName), m_limits(limits)
{
}

ZAVFloatValidator::ZAVFloatValidator(const ZAVFloatValidator& other)
    : wxValidator(), m_value(nullptr)
{
    Copy(other);
}

bool ZAVFloatValidator::Copy(const ZAVFloatValidator& other)
{
    wxValidator::Copy(other);
    m_value = other.m_value;
    m_fieldName = other.m_fieldName;
    m_limits = other.m_limits;
    return true;
}

wxObject* ZAVFloatValidator::Clone() const
{
    return new ZAVFloatValidator(*this);
}

bool ZAVFloatValidator::CheckValidator() const
{
    // dynamic_cast, not wxDynamicCast: the macro casts down before it checks the kind of window.
    return dynamic_cast<wxTextCtrl*>(m_validatorWindow) != nullptr && m_value != nullptr;
}

bool ZAVFloatValidator::Validate(wxWindow* parent)
{
    if (!CheckValidator())
        return false;
    auto* control = static_cast<wxTextCtrl*>(m_validatorWindow);
    if (!control->IsEnabled())
        return true;
    Money value;
    wxString reason;
    if (ReadTypedMoney(control->GetValue(), m_limits, &value, &reason))
        return true;
    RefuseTypedNumber(control, m_fieldName, reason, parent);
    return false;
}

bool ZAVFloatValidator::TransferToWindow()
{
    if (!CheckValidator())
        return false;
    static_cast<wxTextCtrl*>(m_validatorWindow)->SetValue(m_value->Format2());
    return true;
}

bool ZAVFloatValidator::TransferFromWindow()
{
    if (!CheckValidator())
        return false;
    // A refused text leaves the bound amount as it was.
    return ReadTypedMoney(static_cast<wxTextCtrl*>(m_validatorWindow)->GetValue(), m_limits,
                          m_value, nullptr);
}

void ZAVFloatValidator::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const bool checked = m_validatorWindow != nullptr && code >= 32 && code <= 300 && code != 127;
    if (!checked || (code >= '0' && code <= '9') || code == '.' || code == ',' || code == '-')
    {
        event.Skip();
        return;
    }
    if (!wxValidator::IsSilent())
        wxBell();
}

ZAVWholeValidator::ZAVWholeValidator(int* value, const wxString& fieldName,
                                     const WholeLimits& limits)
    : m_value(value), m_fieldName(fieldName), m_limits(limits)
{
}

ZAVWholeValidator::ZAVWholeValidator(const ZAVWholeValidator& other)
    : wxValidator(), m_value(nullptr)
{
    Copy(other);
}

bool ZAVWholeValidator::Copy(const ZAVWholeValidator& other)
{
    wxValidator::Copy(other);
    m_value = other.m_value;
    m_fieldName = other.m_fieldName;
    m_limits = other.m_limits;
    return true;
}

wxObject* ZAVWholeValidator::Clone() const
{
    return new ZAVWholeValidator(*this);
}

bool ZAVWholeValidator::CheckValidator() const
{
    return wxDynamicCast(m_validatorWindow, wxTextCtrl) != nullptr && m_value != nullptr;
}

bool ZAVWholeValidator::Validate(wxWindow* parent)
{
    if (!CheckValidator())
        return false;
    auto* control = static_cast<wxTextCtrl*>(m_validatorWindow);
    if (!control->IsEnabled())
        return true;
    int value = 0;
    wxString reason;
    if (ReadTypedWhole(control->GetValue(), m_limits, &value, &reason))
        return true;
    RefuseTypedNumber(control, m_fieldName, reason, parent);
    return false;
}

bool ZAVWholeValidator::TransferToWindow()
{
    if (!CheckValidator())
        return false;
    static_cast<wxTextCtrl*>(m_validatorWindow)->SetValue(wxString::Format("%d", *m_value));
    return true;
}

bool ZAVWholeValidator::TransferFromWindow()
{
    if (!CheckValidator())
        return false;
    return ReadTypedWhole(static_cast<wxTextCtrl*>(m_validatorWindow)->GetValue(), m_limits,
                          m_value, nullptr);
}
