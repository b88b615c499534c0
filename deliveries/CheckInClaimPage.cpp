#include "common/FieldInput.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/ZAVTables.h"
#include "deliveries/CheckInPages.h"
#include "deliveries/DeliveriesIds.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(CheckIn3Page, CheckInPage)
    EVT_RADIOBOX(ID_CI3_REASON, CheckIn3Page::OnRadioBoxClaim)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, CheckIn3Page::OnWizardPageChanging)
wxEND_EVENT_TABLE()

CheckIn3Page::CheckIn3Page(wxWizard* parent, ZAVTables* tables) : CheckInPage(parent, tables)
{
    CheckIn3PanelFunc(this, false, true, &m_blocks);
    // A claim's title column is shorter than a book's: the book's title is cut to fit it. The
    // description goes into the claim after the word that names a damaged book.
    FieldInput::Fit(GetTcTitle(), TextChars(sizeof ClaimsTable::title));
    FieldInput::Fit(GetTcDescription(),
                    TextChars(sizeof ClaimsTable::claim) - CheckInStore::ClaimText(CheckInStore::ClaimDamaged, " ").length() + 1);
    ShowBlock(m_blocks.first, false);
    GetSizer()->Fit(this);
}

wxStaticText* CheckIn3Page::GetTxIsbn() const { return static_cast<wxStaticText*>(FindWindow(ID_CI3_ISBN)); }
wxTextCtrl* CheckIn3Page::GetTcTitle() const { return static_cast<wxTextCtrl*>(FindWindow(ID_CI3_TITLE)); }
wxTextCtrl* CheckIn3Page::GetTcQty() const { return static_cast<wxTextCtrl*>(FindWindow(ID_CI3_QTY)); }
wxRadioBox* CheckIn3Page::GetRbClaim() const { return static_cast<wxRadioBox*>(FindWindow(ID_CI3_REASON)); }
wxTextCtrl* CheckIn3Page::GetTcDescription() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_CI3_DESCRIPTION));
}

void CheckIn3Page::SetClaim(const wxString& isbn, int deliveryId)
{
    m_isbn = isbn;
    m_deliveryId = deliveryId;
}

wxWizardPage* CheckIn3Page::GetPrev() const
{
    return m_isbnPage;
}

wxWizardPage* CheckIn3Page::GetNext() const
{
    return nullptr;
}

bool CheckIn3Page::LoadValues()
{
    if (!m_tables)
        return false;
    // A book not stored is claimed under the title the user types.
    wxString title;
    const ReadOutcome read = m_tables->GetBookTitle(m_isbn, &title, false);
    if (read.IsUnread())
    {
        wxLogWarning(_("The book ISBN '%s' could not be read: %s"), m_isbn, read.Why());
        return false;
    }
    GetTxIsbn()->SetLabel(m_isbn);
    GetTcTitle()->ChangeValue(title);
    GetTcQty()->ChangeValue("1");
    return true;
}

void CheckIn3Page::OnRadioBoxClaim(wxCommandEvent&)
{
    ShowBlock(m_blocks.first, GetRbClaim()->GetSelection() == CheckInStore::ClaimDamaged);
}

void CheckIn3Page::OnWizardPageChanging(wxWizardEvent& event)
{
    if (RefusedBack(event) || !event.GetDirection())
        return;
    if (!m_tables || m_deliveryId == 0)
    {
        event.Veto();
        return;
    }
    // A claim for no book claims nothing: the user is told rather than a 0 stored.
    const int quantity = CheckInStore::TypedCount(GetTcQty()->GetValue());
    if (quantity < 1 || quantity > 65535)
    {
        wxLogWarning("Quantity must be at least 1");
        event.Veto();
        return;
    }
    const int reason = GetRbClaim()->GetSelection();
    // The description belongs to a damaged book only.
    const wxString description = reason == CheckInStore::ClaimDamaged ? GetTcDescription()->GetValue() : wxString();
    const wxString claim = CheckInStore::ClaimText(reason, description);
    wxString title;
    if (!FieldInput::Text(GetTcTitle(), "Title", TextChars(sizeof ClaimsTable::title), &title) ||
        !FieldInput::Text(claim, GetTcDescription(), "Description", TextChars(sizeof ClaimsTable::claim)) ||
        !m_plan)
    {
        event.Veto();
        return;
    }
    const int deliveryId = m_deliveryId;
    const wxString isbn = m_isbn;
    const CheckInPlan::Step step = [=](ZAVTables& tables, CheckInPlan::Created&, wxString* busy) {
        return CheckInStore::RecordClaim(tables, deliveryId, isbn, title, quantity, claim, busy);
    };
    // The claim page ends the run: what it decided is stored with the rest.
    if (!RunPlanStep(this, *m_plan, step, PlanEnd::Store))
        event.Veto();
}
