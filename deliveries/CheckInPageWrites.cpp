// A page's step of the run's plan, tried or written, and what the user is told when another
// station holds a record it needs.
#include "common/ValueListForm.h"
#include "data/UnitOfWork.h"
#include "deliveries/CheckInPages.h"

#include <mysqld_error.h>
#include <wx/msgdlg.h>

bool RunPlanStep(wxWindow* page, CheckInPlan& plan, const CheckInPlan::Step& step, PlanEnd end,
                 const std::function<bool(ZAVTables&)>& read)
{
    // A Finish whose labels then failed to print is not written twice when Next is pressed
    // again.
    if (end == PlanEnd::Store && plan.IsStored())
        return true;
    for (;;)
    {
        wxString busy;
        UnitFailure failure;
        const auto work = [&](ZAVTables& tables) {
            busy.clear();
            return plan.Write(tables, step, &busy) && (!read || read(tables));
        };
        if (end == PlanEnd::Store ? RunUnitOfWork(work, &failure) : TryUnitOfWork(work, &failure))
        {
            if (step && end == PlanEnd::AddStep)
                plan.Add(step);
            if (end == PlanEnd::Store)
                plan.MarkStored();
            return true;
        }
        if (failure.error == ER_LOCK_DEADLOCK)
        {
            // Deadlocked on every rerun: nothing was kept, and the page may be tried again.
            wxMessageBox(BusyText(busy, failure.message), MessageCaption(), wxOK | wxICON_EXCLAMATION,
                         page);
            return false;
        }
        if (failure.error != ER_LOCK_WAIT_TIMEOUT)
            return false;
        if (wxMessageBox(CheckInStore::BusyQuestion(busy, failure.message), MessageCaption(),
                         wxYES_NO | wxICON_QUESTION, page) != wxYES)
            return false;
    }
}
