#pragma once

#include "data/TypedNumber.h"

#include <wx/string.h>

#include <cstddef>

class wxWindow;

// Reads what the staff typed into a form's fields before a save. A field whose text its column
// cannot take is refused: the user is told which field and why, the focus goes to it, and the
// caller saves nothing, so the window stays open with what was typed.
//
// Each reader takes the field (a text field or an editable combo box) and the label the form
// shows for it, and returns false after a refusal.
namespace FieldInput
{
// Tells the user that the field labelled `label` holds something wrong and puts the focus
// there. Always false, so that a caller can return it.
bool Refuse(wxWindow* field, const wxString& label, const wxString& reason);

// The field's text as typed, refused when it has more characters than the column holds. (The
// fields take any length while typing: a toolkit limit would drop a longer paste whole, and
// without a word.)
bool Text(wxWindow* field, const wxString& label, size_t maxChars, wxString* value);
bool Text(const wxString& text, wxWindow* field, const wxString& label, size_t maxChars);

bool ReadMoney(wxWindow* field, const wxString& label, const MoneyLimits& limits, Money* value);
bool ReadRate(wxWindow* field, const wxString& label, const RateLimits& limits, Rate* value);
bool ReadWhole(wxWindow* field, const wxString& label, const WholeLimits& limits, int* value);
} // namespace FieldInput
