#include "common/Questions.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

wxString MessageCaption()
{
    return wxTheApp ? wxTheApp->GetAppName() : wxString("ZAV Tallydesk");
}

bool AskDelete(wxWindow* parent, bool several)
{
    const wxString question = several ? _("Delete all these records?") : _("Delete this record?");
    return wxMessageBox(question, MessageCaption(), wxOK | wxCANCEL | wxICON_QUESTION, parent) == wxOK;
}

bool AskSave(wxWindow* parent)
{
    return wxMessageBox(_("Save changes?"), MessageCaption(), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}
