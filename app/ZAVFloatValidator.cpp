#include "app/ZAVFloatValidator.h"

#include "app/NumberText.h"

#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(ZAVFloatValidator, wxValidator);

wxBEGIN_EVENT_TABLE(ZAVFloatValidator, wxValidator)
    EVT_CHAR(ZAVFloatValidator::OnChar)
wxEND_EVENT_TABLE()

ZAVFloatValidator::ZAVFloatValidator(float* value) : m_value(value)
{
}

ZAVFloatValidator::ZAVFloatValidator(const ZAVFloatValidator& other) : wxValidator(), m_value(nullptr)
{
    Copy(other);
}

bool ZAVFloatValidator::Copy(const ZAVFloatValidator& other)
{
    wxValidator::Copy(other);
    m_value = other.m_value;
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

bool ZAVFloatValidator::IsNumericText(const wxString& text)
{
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxUniChar c = text[i];
        if ((c >= '0' && c <= '9') || c == '.' || (i == 0 && c == '-'))
            continue;
        return false;
    }
    return true;
}

bool ZAVFloatValidator::Validate(wxWindow* parent)
{
    if (!CheckValidator())
        return false;
    auto* control = static_cast<wxTextCtrl*>(m_validatorWindow);
    if (!control->IsEnabled())
        return true;
    const wxString text = control->GetValue();
    if (IsNumericText(text))
        return true;
    control->SetFocus();
    wxMessageBox(wxString::Format(_("'%s' should be numeric."), text), _("Validation conflict"),
                 wxOK | wxICON_EXCLAMATION, parent);
    return false;
}

bool ZAVFloatValidator::TransferToWindow()
{
    if (!CheckValidator())
        return false;
    static_cast<wxTextCtrl*>(m_validatorWindow)->SetValue(FormatTwoDecimals(*m_value));
    return true;
}

bool ZAVFloatValidator::TransferFromWindow()
{
    if (!CheckValidator())
        return false;
    *m_value = static_cast<float>(
        LeadingDouble(static_cast<wxTextCtrl*>(m_validatorWindow)->GetValue()));
    return true;
}

void ZAVFloatValidator::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const bool checked = m_validatorWindow != nullptr && code >= 32 && code <= 300 && code != 127;
    if (!checked || (code >= '0' && code <= '9') || code == '.' || code == '-')
    {
        event.Skip();
        return;
    }
    if (!wxValidator::IsSilent())
        wxBell();
}
