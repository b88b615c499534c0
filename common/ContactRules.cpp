#include "common/ContactRules.h"

#include "mail/MailText.h"

namespace ContactRules
{
int StatusImage(int flags)
{
    // Indexed by (bit 2) | (bit 4) | (bit 8) of the flags.
    static const int images[8] = {-1, 1, 4, 2, 6, 3, 5, 0};
    return images[(flags & 14) >> 1];
}

void AddToMailing(wxString* mailing, const wxString& email, bool noPublicity, bool includeNoPub)
{
    if (email.empty() || (noPublicity && !includeNoPub) || MailText::HasLineBreakOrNul(email))
        return;
    if (!mailing->empty())
        *mailing += ";";
    *mailing += email;
}

wxString LabelName(const wxString& firstName, const wxString& lastName, const wxString& companyName)
{
    wxString name;
    if (!firstName.empty())
        name = firstName + " ";
    return name + lastName + companyName;
}
} // namespace ContactRules
