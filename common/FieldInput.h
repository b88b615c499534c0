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

// Makes a text field (one line or several, or an editable combo box) take at most `maxChars`
// characters however they come: typed, pasted or filled in by the program. What does not fit
// is cut where it was to go in, with the toolkit's bell, as a shop's field cut at its column
// does. (The toolkit's own limit would drop a longer paste or value whole, leaving nothing.)
// A form fits each of its text fields to its column when it makes them.
void Fit(wxWindow* field, size_t maxChars);
// The number of characters Fit gave the field, 0 when it was not fitted.
size_t FitOf(wxWindow* field);

// The field's text as typed, refused when it has more characters than the column holds (a
// field fitted to its column never has).
bool Text(wxWindow* field, const wxString& label, size_t maxChars, wxString* value);
bool Text(const wxString& text, wxWindow* field, const wxString& label, size_t maxChars);

bool ReadMoney(wxWindow* field, const wxString& label, const MoneyLimits& limits, Money* value);
bool ReadRate(wxWindow* field, const wxString& label, const RateLimits& limits, Rate* value);
bool ReadWhole(wxWindow* field, const wxString& label, const WholeLimits& limits, int* value);
} // namespace FieldInput
