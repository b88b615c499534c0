#include "app/Isbn.h"
#include "app/ZAVApp.h"
#include "data/ZAVTables.h"
#include "deliveries/CheckInBookDlg.h"
#include "deliveries/CheckInPages.h"
#include "deliveries/DeliveriesIds.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

CheckInPage::CheckInPage(wxWizard* parent, ZAVTables* tables) : wxWizardPage(parent), m_tables(tables)
{
    // Stopped before the toolkit looks for the previous page, which it takes for granted.
    Bind(wxEVT_WIZARD_BEFORE_PAGE_CHANGED, [this](wxWizardEvent& event) {
        if (!RefusedBack(event))
            event.Skip();
    });
    // Bound handlers come before the pages' own: a page the run is taken back from is left
    // as it stands.
    Bind(wxEVT_WIZARD_PAGE_CHANGING, [this](wxWizardEvent& event) {
        if (!m_leaving)
            event.Skip();
    });
}

bool CheckInPage::ReturnToRefusedStep()
{
    const void* decidedBy = m_plan ? m_plan->FailedStepBy() : nullptr;
    auto* wizard = dynamic_cast<wxWizard*>(GetParent());
    if (!decidedBy || !wizard)
        return false;
    for (wxWindow* child : wizard->GetChildren())
    {
        // Steps are tagged with their page as a window.
        auto* page = dynamic_cast<CheckInPage*>(child);
        if (!page || child != decidedBy)
            continue;
        wxWizardPage* reopened = page->Reopen();
        if (!reopened || reopened == this)
            return false;
        m_plan->DropFrom(decidedBy);
        // The wizard asks this page's leave again, now granted at once.
        m_leaving = true;
        wizard->ShowPage(reopened, true);
        m_leaving = false;
        return true;
    }
    return false;
}

bool CheckInPage::RefusedBack(wxWizardEvent& event)
{
    if (event.GetDirection())
        return false;
    if (m_plan && m_plan->MayBeStored())
    {
        wxLogWarning("The check-in may have been stored: Finish again to find out before anything of it is "
                     "changed.");
        event.Veto();
        return true;
    }
    if (GetPrev())
        return false;
    event.Veto();
    return true;
}

void CheckInPage::ShowBlock(wxSizer* block, bool show)
{
    if (!block || !m_blocks.child)
        return;
    m_blocks.child->Show(block, show, true);
    m_blocks.child->Layout();
    Layout();
}

wxBEGIN_EVENT_TABLE(CheckIn1Page, CheckInPage)
    EVT_TEXT(ID_CI1_ISBN, CheckIn1Page::OnText)
    EVT_RADIOBOX(ID_CI1_UNORDERED, CheckIn1Page::OnRadioBoxUnordered)
    EVT_RADIOBOX(ID_CI1_TREATMENT, CheckIn1Page::OnRadioBoxTreatment)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, CheckIn1Page::OnWizardPageChanging)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, CheckIn1Page::OnWizardPageChanged)
wxEND_EVENT_TABLE()

CheckIn1Page::CheckIn1Page(wxWizard* parent, ZAVTables* tables, CheckIn2Page* bookPage, CheckIn3Page* claimPage,
                           bool claimMode)
    : CheckInPage(parent, tables), m_claimMode(claimMode), m_bookPage(bookPage), m_claimPage(claimPage)
{
    CheckIn1PanelFunc(this, false, true, &m_blocks);
    wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST, &m_isbn);
    validator.SetCharIncludes("0123456789X");
    GetTcIsbn()->SetValidator(validator);
    GetTcIsbn()->SetFocus();
    ShowBlock(m_blocks.first, false);
    ShowBlock(m_blocks.second, false);
    GetSizer()->Fit(this);
}

wxTextCtrl* CheckIn1Page::GetTcIsbn() const { return static_cast<wxTextCtrl*>(FindWindow(ID_CI1_ISBN)); }
wxRadioBox* CheckIn1Page::GetRbUnordered() const { return static_cast<wxRadioBox*>(FindWindow(ID_CI1_UNORDERED)); }
wxRadioBox* CheckIn1Page::GetRbTreatment() const { return static_cast<wxRadioBox*>(FindWindow(ID_CI1_TREATMENT)); }

void CheckIn1Page::SetDelivery(int supplierId, int deliveryId)
{
    m_supplierId = supplierId;
    m_deliveryId = deliveryId;
}

wxWizardPage* CheckIn1Page::GetPrev() const
{
    return nullptr;
}

wxWizardPage* CheckIn1Page::GetNext() const
{
    if (m_claimMode || m_refused)
        return m_claimPage;
    return m_bookPage;
}

void CheckIn1Page::OnText(wxCommandEvent&)
{
    // Typing is checked on Next; only a complete scanned EAN is checked at once.
    wxTextCtrl* field = GetTcIsbn();
    if (field->GetValue().length() != 13)
        return;
    wxString problem;
    const wxString isbn = Isbn::FromEan13(field->GetValue(), &problem);
    if (isbn.empty())
    {
        // A misread or mistyped code stays in the field to be corrected.
        wxLogWarning("%s", problem);
        return;
    }
    m_isbn = isbn;
    field->ChangeValue(m_isbn);
    field->Disable();
    Proceed();
}

void CheckIn1Page::OnRadioBoxUnordered(wxCommandEvent&)
{
    m_invoiced = GetRbUnordered()->GetSelection() == 1;
    ShowBlock(m_blocks.second, m_invoiced);
}

void CheckIn1Page::OnRadioBoxTreatment(wxCommandEvent&)
{
    m_refused = GetRbTreatment()->GetSelection() == 1;
}

bool CheckIn1Page::ValidIsbn()
{
    if (!Validate() || !TransferDataFromWindow())
    {
        wxLogWarning("Invalid ISBN\nCheck length");
        return false;
    }
    wxString problem;
    const wxString isbn = Isbn::FromCode(m_isbn, &problem);
    if (isbn.empty())
    {
        wxLogWarning("%s", problem);
        return false;
    }
    m_isbn = isbn;
    return true;
}

bool CheckIn1Page::Proceed()
{
    if (m_claimMode)
    {
        if (!ValidIsbn())
            return false;
        m_claimPage->SetClaim(m_isbn, m_deliveryId);
        return m_claimPage->LoadValues();
    }
    if (!m_unorderedShown)
    {
        if (!ValidIsbn() || !m_tables)
            return false;
        const ReadOutcome open = CheckInStore::FindOpenPurchaseLine(*m_tables, m_isbn, m_supplierId);
        // Not known is not "not ordered": the book is not offered as unordered meanwhile.
        if (open.IsUnread())
        {
            wxLogWarning(_("The book's purchase orders could not be read: %s"), open.Why());
            return false;
        }
        if (open.IsRead())
        {
            m_bookPage->SetBook(m_isbn, m_supplierId, m_deliveryId);
            return m_bookPage->LoadValues();
        }
        ShowBlock(m_blocks.first, true);
        m_unorderedShown = true;
        GetTcIsbn()->Disable();
        return false;
    }
    if (m_refused)
    {
        m_claimPage->SetClaim(m_isbn, m_deliveryId);
        return m_claimPage->LoadValues();
    }
    m_bookPage->SetBook(m_isbn, m_supplierId, m_deliveryId);
    m_bookPage->SetUnordered(m_invoiced);
    if (m_tables && m_tables->CheckIfUnused("books", "books.ISBN", m_isbn))
    {
        // The book page waits for the user to reload it once the book is stored.
        m_bookPage->SetEditorOpened();
        ShowCheckInBookEditor(this, m_isbn, true);
        return true;
    }
    return m_bookPage->LoadValues();
}

void CheckIn1Page::OnWizardPageChanging(wxWizardEvent& event)
{
    if (RefusedBack(event) || !event.GetDirection())
        return;
    if (!Proceed())
        event.Veto();
}

void CheckIn1Page::OnWizardPageChanged(wxWizardEvent&)
{
}
