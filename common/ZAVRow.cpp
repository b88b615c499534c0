#include "common/ZAVRow.h"

#include <wx/app.h>

#include <malloc.h>

wxIMPLEMENT_DYNAMIC_CLASS(ZAVRow, wxObject);

void GiveBackFreedMemory()
{
    static bool asked = false;
    if (wxTheApp == nullptr)
    {
        malloc_trim(0);
        return;
    }
    // Once for all the lists an event reloads.
    if (asked)
        return;
    asked = true;
    wxTheApp->CallAfter([] {
        asked = false;
        malloc_trim(0);
    });
}
