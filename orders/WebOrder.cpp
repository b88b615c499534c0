#include "orders/WebOrder.h"

#include "data/Encoder.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

namespace
{
// The control characters that plain text holds: tab, line feed, vertical tab, form feed and
// carriage return (a web shop's text may end a page with a form feed).
bool IsTextControl(wxUint32 code)
{
    return code >= '\t' && code <= '\r';
}
} // namespace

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

bool IsOrderText(const wxString& deciphered)
{
    const size_t end = deciphered.find(wxUniChar(0));
    if (end == 0 || deciphered.empty())
        return false;
    for (size_t i = 0; i < deciphered.length(); ++i)
    {
        const wxUint32 code = deciphered[i].GetValue();
        if (i >= end)
        {
            if (code != 0)
                return false;
        }
        else if ((code < 0x20 && !IsTextControl(code)) || code == 0x7F)
            return false;
    }
    return true;
}

bool Read(const wxString& orderPath, const wxString& vectorPath, wxString* text)
{
    wxString deciphered, why;
    Encoder encoder(0);
    if (encoder.DecodeFile(&deciphered, orderPath, vectorPath, &why))
    {
        if (deciphered.empty())
            why = wxString::Format(_("The zav file '%s' is empty."), orderPath);
        else if (!IsOrderText(deciphered))
            why = _("The \"Key for files\" in the options may not be the key this web order was made with.");
    }
    if (!why.empty())
    {
        wxLogError("%s", _("Decypher failed") + "\n" + why);
        return false;
    }
    *text = deciphered.BeforeFirst(wxUniChar(0));
    return true;
}
} // namespace WebOrder
