#include "app/NumberText.h"

#include <locale>
#include <sstream>

namespace
{
template <typename T> T Leading(const wxString& text)
{
    std::istringstream in(text.ToStdString(wxConvUTF8));
    in.imbue(std::locale::classic());
    T value = 0;
    if (!(in >> value))
        return 0;
    return value;
}
} // namespace

double LeadingDouble(const wxString& text)
{
    return Leading<double>(text);
}

long LeadingLong(const wxString& text)
{
    return Leading<long>(text);
}

wxString FormatTwoDecimals(double value)
{
    return wxString::FromCDouble(value, 2);
}
