#include "common/FieldInput.h"

#include <wx/log.h>
#include <wx/textentry.h>
#include <wx/window.h>

namespace
{
wxString FieldText(wxWindow* field)
{
    const wxTextEntry* entry = dynamic_cast<wxTextEntry*>(field);
    return entry != nullptr ? entry->GetValue() : wxString();
}
} // namespace

namespace FieldInput
{
bool Refuse(wxWindow* field, const wxString& label, const wxString& reason)
{
    wxLogWarning("%s: %s", label, reason);
    if (field != nullptr)
        field->SetFocus();
    return false;
}

bool Text(const wxString& text, wxWindow* field, const wxString& label, size_t maxChars)
{
    if (text.length() <= maxChars)
        return true;
    return Refuse(field, label,
                  wxString::Format("at most %zu characters fit, %zu were typed", maxChars,
                                   text.length()));
}

bool Text(wxWindow* field, const wxString& label, size_t maxChars, wxString* value)
{
    const wxString text = FieldText(field);
    if (!Text(text, field, label, maxChars))
        return false;
    *value = text;
    return true;
}

bool ReadMoney(wxWindow* field, const wxString& label, const MoneyLimits& limits, Money* value)
{
    wxString reason;
    if (!ReadTypedMoney(FieldText(field), limits, value, &reason))
        return Refuse(field, label, reason);
    return true;
}

bool ReadRate(wxWindow* field, const wxString& label, const RateLimits& limits, Rate* value)
{
    wxString reason;
    if (!ReadTypedRate(FieldText(field), limits, value, &reason))
        return Refuse(field, label, reason);
    return true;
}

bool ReadWhole(wxWindow* field, const wxString& label, const WholeLimits& limits, int* value)
{
    wxString reason;
    if (!ReadTypedWhole(FieldText(field), limits, value, &reason))
        return Refuse(field, label, reason);
    return true;
}

} // namespace FieldInput
