#include "orders/WebOrder.h"

#include "data/Encoder.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

namespace WebOrder
{
wxString BaseName(const wxString& orderPath)
{
    return wxFileName(orderPath).GetName();
}

wxString VectorPath(const wxString& orderPath, const wxString& vectorFolder)
{
    return vectorFolder + "/" + BaseName(orderPath) + ".vec";
}

bool IsOrderText(const wxString& text)
{
    if (text.empty())
        return false;
    for (wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        if ((code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0x7F)
            return false;
    }
    return true;
}

bool Read(const wxString& orderPath, const wxString& vectorPath, wxString* text)
{
    wxString deciphered;
    Encoder encoder(0);
    if (!encoder.DecodeFile(&deciphered, orderPath, vectorPath) || !IsOrderText(deciphered))
    {
        wxLogError("%s", _("Decypher failed") + "\n" +
                             _("The \"Key for files\" in the options may not be the key this web order was made with."));
        return false;
    }
    *text = deciphered;
    return true;
}
} // namespace WebOrder
