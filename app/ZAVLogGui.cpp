#include "app/ZAVLogGui.h"

#include <wx/msgdlg.h>

wxString JoinLogMessages(const wxArrayString& messages)
{
    wxString text;
    for (wxString message : messages)
    {
        // The data layer ends its lines with a new line of their own.
        while (message.EndsWith("\n"))
            message.RemoveLast();
        if (message.empty())
            continue;
        if (!text.empty())
            text += "\n";
        text += message;
    }
    return text;
}

void ZAVLogGui::DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt&, const wxArrayLong&,
                                          const wxString& title, int style)
{
    wxMessageBox(JoinLogMessages(messages), title, wxOK | style);
}
