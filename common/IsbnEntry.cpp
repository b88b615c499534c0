#include "common/IsbnEntry.h"

#include "app/ZAVApp.h"

namespace IsbnEntry
{
wxString AllowedChars()
{
    return "0123456789X";
}

bool AcceptsOnOk(const wxString& text)
{
    if (text.length() != 10)
        return false;
    for (wxUniChar c : text)
        if (AllowedChars().Find(c) == wxNOT_FOUND)
            return false;
    return true;
}

wxString FromEnter(const wxString& text)
{
    if (text.length() == 13)
        return ZAVApp::EAN2ISBN(text);
    if (text.length() == 10)
        return text;
    return wxString();
}
} // namespace IsbnEntry
