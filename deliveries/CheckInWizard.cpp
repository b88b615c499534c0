#include "deliveries/CheckInWizard.h"

#include "common/FormLayout.h"
#include "common/HeldTries.h"
#include "deliveries/CheckInPages.h"

#include <wx/dcmemory.h>
#include <wx/sizer.h>

namespace
{
// The picture beside the pages.
wxBitmap WizardPicture()
{
    wxBitmap picture(80, 400);
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(wxColour(70, 100, 140)));
    dc.Clear();
    dc.SetTextForeground(*wxWHITE);
    dc.DrawRotatedText("Check-In", 30, 380, 90);
    dc.SelectObject(wxNullBitmap);
    return picture;
}
} // namespace

bool RunCheckInWizard(wxWindow* parent, ZAVTables& tables, const CheckInDelivery& delivery, bool claim,
                      bool* mayBeStored)
{
    if (delivery.supplierId <= 0)
        return false;
    auto* wizard = new wxWizard(parent, wxID_ANY, claim ? "Check-In wizard - Claim" : "Check-In wizard",
                                WizardPicture());
    auto* label1 = new CheckIn5Page(wizard, &tables);
    CheckIn1Page* isbnPage;
    CheckIn3Page* claimPage;
    if (claim)
    {
        claimPage = new CheckIn3Page(wizard, &tables);
        isbnPage = new CheckIn1Page(wizard, &tables, nullptr, claimPage, true);
    }
    else
    {
        auto* label2 = new CheckIn5Page(wizard, &tables);
        auto* coPage = new CheckIn4Page(wizard, &tables, false, label1);
        for (CheckIn5Page* page : {label1, label2})
        {
            page->SetSelectCOPage(coPage);
            page->SetDate(delivery.date);
        }
        label1->SetSosiePage(label2);
        label2->SetSosiePage(label1);
        auto* poPage = new CheckIn4Page(wizard, &tables, true, coPage);
        coPage->SetSelectPOPage(poPage);
        claimPage = new CheckIn3Page(wizard, &tables);
        auto* bookPage = new CheckIn2Page(wizard, &tables, poPage, label1);
        isbnPage = new CheckIn1Page(wizard, &tables, bookPage, claimPage, false);
    }
    isbnPage->SetDelivery(delivery.supplierId, delivery.deliveryId);
    claimPage->SetISBNPage(isbnPage);
    // Room for the widest page, so that no page is cut. The pages are only measured, never
    // added to the page area: a page held by that sizer takes the room and leaves the page
    // shown without any.
    CheckInPlan plan;
    plan.SetName(wxString::Format(L"The check-in of delivery n\u00b0 %04d", delivery.deliveryId));
    // Cancel, Escape and the close box end the run: one the server may have stored only with
    // the user's word, and it is looked for once the server answers.
    wizard->Bind(wxEVT_WIZARD_CANCEL, [&plan, wizard](wxWizardEvent& event) {
        if (!plan.MayBeStored())
        {
            event.Skip();
            return;
        }
        if (!HeldTries::MayLeave(wizard, plan.Key(), {plan.HeldText(), "checked in again"}))
            event.Veto();
    });
    for (wxWindow* child : wizard->GetChildren())
        if (auto* page = dynamic_cast<CheckInPage*>(child))
        {
            page->SetPlan(&plan);
            wizard->FitToPage(page);
        }
    FormLayout::FitOnScreen(wizard);

    // A stored run is finished, however its window was closed.
    const bool finished = wizard->RunWizard(isbnPage) || plan.IsStored();
    if (mayBeStored)
        *mayBeStored = plan.MayBeStored();
    wizard->Destroy();
    return finished;
}
