// A page's step of the run's plan, tried or written, and what the user is told when another
// station holds a record it needs or changed one it relies on.
#include "common/ValueListForm.h"
#include "data/LogHold.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "deliveries/CheckInPages.h"

#include <mysqld_error.h>
#include <wx/msgdlg.h>

#include <optional>

namespace
{
// Why a writing of the plan did not pass.
struct PlanFailure
{
    UnitFailure unit;
    wxString busy;         // the record the failing step was on
    bool told = false;     // a record held elsewhere, told, and the user chose not to try again
    bool connected = true; // the unit of work had a connection, which the steps refused on
    UnitOutcome outcome = UnitOutcome::NotStored; // of a Finish
};

bool WritePlan(wxWindow* page, CheckInPlan& plan, const CheckInPlan::Step& step, PlanEnd end,
               const std::function<bool(ZAVTables&)>& read, PlanFailure* why)
{
    for (;;)
    {
        wxString busy;
        UnitFailure failure;
        bool connected = true;
        const auto work = [&](ZAVTables& tables) {
            busy.clear();
            connected = tables.GetDb() != nullptr;
            return connected && plan.Write(tables, step, &busy) && (!read || read(tables));
        };
        bool passed;
        if (end == PlanEnd::Store)
        {
            why->outcome = RunKeyedUnitOfWork(plan.Key(), {plan.HeldText(), "checked in again"}, work, &failure);
            passed = why->outcome == UnitOutcome::Stored;
        }
        else
            passed = TryUnitOfWork(work, &failure);
        if (passed)
        {
            why->unit = failure;
            if (step && end == PlanEnd::AddStep)
                plan.Add(step, page);
            if (end == PlanEnd::Store)
                plan.MarkStored();
            return true;
        }
        why->unit = failure;
        why->busy = busy;
        why->connected = connected;
        // The server may have stored the run, or said it did not after losing its answer:
        // what the steps' own records say is no longer the point.
        if (failure.answerLost || why->outcome == UnitOutcome::Unknown)
            return false;
        if (failure.error == ER_LOCK_DEADLOCK)
        {
            // Deadlocked on every rerun: nothing was kept, and the page may be tried again.
            wxMessageBox(BusyText(busy, failure.message), MessageCaption(), wxOK | wxICON_EXCLAMATION,
                         page);
            why->told = true;
            return false;
        }
        if (failure.error != ER_LOCK_WAIT_TIMEOUT)
            return false;
        if (wxMessageBox(CheckInStore::BusyQuestion(busy, failure.message), MessageCaption(),
                         wxYES_NO | wxICON_QUESTION, page) != wxYES)
        {
            why->told = true;
            return false;
        }
    }
}
} // namespace

bool RunPlanStep(wxWindow* page, CheckInPlan& plan, const CheckInPlan::Step& step, PlanEnd end,
                 const std::function<bool(ZAVTables&)>& read)
{
    if (end == PlanEnd::Store)
        return StoreRun(page, plan, step) == FinishEnd::Stored;
    PlanFailure why;
    return WritePlan(page, plan, step, end, read, &why);
}

FinishEnd StoreRun(wxWindow* page, CheckInPlan& plan, const CheckInPlan::Step& step)
{
    // A stored run is never written twice.
    if (plan.IsStored())
        return FinishEnd::Stored;
    // A run the server may have stored is looked for first: while the server cannot tell, the
    // run stays as it was tried, and nothing says that it was not stored.
    const bool mayBeStored = plan.MayBeStored();
    if (mayBeStored && !ServerCanTell(plan.Key(), "check-in"))
        return FinishEnd::Stay;
    // The words the run is kept with on disk while the server leaves it unknown; a held run
    // keeps those of its first try.
    if (!mayBeStored)
        plan.SetHeldText(wxString::Format("%s of %s", plan.Name(), wxDateTime::Now().Format("%H:%M")));
    // What the steps log on the way is said once, in the run's own message.
    std::optional<LogHold> held(std::in_place);
    PlanFailure why;
    const bool stored = WritePlan(page, plan, step, PlanEnd::Store, {}, &why);
    // Asked just before, the server fell silent again before the writing could ask it.
    if (mayBeStored && !why.connected)
        why.outcome = UnitOutcome::Unknown;
    plan.SetMayBeStored(why.outcome == UnitOutcome::Unknown);
    if (mayBeStored && !why.connected)
    {
        held.reset();
        UnitFailure unknown;
        unknown.keyed = true;
        unknown.commitUnconfirmed = true;
        TellUnitOutcome(UnitOutcome::Unknown, wxString(), unknown, wxString(), "check-in", true);
        return FinishEnd::Stay;
    }
    // Stored by an earlier Finish whose answer was lost, or found out after this one's: told,
    // and the run goes on as stored. Not known yet: the run stays, and a Finish again asks
    // the server first, so it is never stored twice.
    if (stored || why.unit.answerLost || why.outcome == UnitOutcome::Unknown)
    {
        TellUnitOutcome(why.outcome, "Nothing of this check-in was stored.", why.unit, wxString(), "check-in");
        return stored ? FinishEnd::Stored : FinishEnd::Stay;
    }
    // A record held elsewhere was told already; a commit the server did not confirm is told
    // by the connection, as the run may have been stored.
    if (why.told || why.unit.commitUnconfirmed)
        return FinishEnd::Stay;
    if (!why.connected)
    {
        // The connection's own words name the server first.
        held.reset();
        wxLog::FlushActive();
        wxMessageBox("The check-in could not be written: the database is out of reach.\n"
                     "Nothing of this check-in was stored.",
                     MessageCaption(), wxOK | wxICON_EXCLAMATION, page);
        return FinishEnd::Stay;
    }
    held->Drop();
    // A database made before the keys were kept: in plain words, never the server's.
    if (why.unit.schemaLacking)
    {
        wxMessageBox(FailureNote(why.unit, wxString(), "check-in"), MessageCaption(), wxOK | wxICON_EXCLAMATION, page);
        return FinishEnd::Stay;
    }
    const wxString record = why.busy.empty() ? wxString("A record of this check-in") : why.busy;
    if (why.unit.error == 0)
    {
        wxMessageBox(wxString::Format("%s was changed at another station meanwhile.\n"
                                      "Nothing of this check-in was stored.",
                                      record),
                     MessageCaption(), wxOK | wxICON_EXCLAMATION, page);
        return FinishEnd::GoBack;
    }
    wxMessageBox(wxString::Format("%s could not be written:\n%s\nNothing of this check-in was stored.", record,
                                  why.unit.message),
                 MessageCaption(), wxOK | wxICON_EXCLAMATION, page);
    return FinishEnd::Stay;
}
