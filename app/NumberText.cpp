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
    // The toolkit's C-locale formatting only undoes the separator of its own locale object,
    // so a locale set by other means would still give a decimal comma.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(2);
    out << value;
    return wxString::FromAscii(out.str().c_str());
}
