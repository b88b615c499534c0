#include "common/Questions.h"

#include <wx/app.h>
#include <wx/log.h>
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

void TellUnread(const wxString& record)
{
    wxLogWarning(_("%s could not be read: it was not opened and nothing of it was changed"), record);
}

void RefuseUnreadSave(const wxString& record)
{
    wxLogWarning(_("%s was never read from the database\nChanges won't be saved"), record);
}
