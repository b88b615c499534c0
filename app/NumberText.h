#ifndef ZAV_APP_NUMBERTEXT_H
#define ZAV_APP_NUMBERTEXT_H

#include <wx/string.h>

// Numbers in the texts of forms and settings are read and written in the C locale, whatever
// the user's locale, so that the same text always means the same number.

// The number at the start of the text (leading blanks skipped), 0 when there is none.
double LeadingDouble(const wxString& text);
long LeadingLong(const wxString& text);

// "%.2f" with a decimal point.
wxString FormatTwoDecimals(double value);

#endif
