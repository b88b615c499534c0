// One page's writes, kept or undone as a whole, and what the user is told when another
// station holds a record they need.
#include "common/ValueListForm.h"
#include "data/ZAVTables.h"
#include "data/mysqlDb.h"
#include "deliveries/CheckInPages.h"

#include <mysqld_error.h>
#include <wx/msgdlg.h>
#include <wx/wizard.h>

bool RunPageWrites(wxWindow* page, ZAVTables& tables, const std::function<bool(wxString* busy)>& write)
{
    mysqlDb* db = tables.GetDb();
    if (!db)
        return false;
    for (;;)
    {
        wxString busy;
        unsigned error = 0;
        wxString reason;
        {
            db->ClearError();
            PageWrites writes(tables);
            if (write(&busy))
            {
                writes.Keep();
                return true;
            }
            // Read before the savepoint is rolled back to, which may fail in its turn.
            error = db->LastErrno();
            reason = db->LastError();
        }
        if (error == ER_LOCK_DEADLOCK)
        {
            // The server undid the whole run to free another station: nothing of it is left
            // to go on with.
            wxMessageBox(busy + " is in use at another station:\n" + reason +
                             "\nThe check-in was undone and must be started again.",
                         MessageCaption(), wxOK | wxICON_EXCLAMATION, page);
            if (auto* wizard = wxDynamicCast(wxGetTopLevelParent(page), wxWizard))
                wizard->CallAfter([wizard] { wizard->EndModal(wxID_CANCEL); });
            return false;
        }
        if (error != ER_LOCK_WAIT_TIMEOUT)
            return false;
        if (wxMessageBox(CheckInStore::BusyQuestion(busy, reason), MessageCaption(),
                         wxYES_NO | wxICON_QUESTION, page) != wxYES)
            return false;
    }
}
