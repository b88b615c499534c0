#include "common/IsbnEntry.h"

#include "app/Isbn.h"

namespace IsbnEntry
{
wxString AllowedChars()
{
    return "0123456789X";
}

wxString Accept(const wxString& text, wxString* problem)
{
    for (wxUniChar c : text)
        if (AllowedChars().Find(c) == wxNOT_FOUND)
        {
            // "x" is refused like any other character the field does not take.
            *problem = "Invalid ISBN\nOnly digits, and X as the last of ten, are allowed";
            return wxString();
        }
    return Isbn::FromCode(text, problem);
}
} // namespace IsbnEntry
