#include "app/ZAVFloatValidator.h"
#include "common/Questions.h"
#include "data/TypedNumber.h"
#include "data/ZAVTables.h"
#include "deliveries/CheckInBookDlg.h"
#include "deliveries/CheckInPages.h"
#include "deliveries/DeliveriesIds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(CheckIn2Page, CheckInPage)
    EVT_BUTTON(ID_CI2_DETAILS, CheckIn2Page::OnBookDetails)
    EVT_BUTTON(ID_CI2_RELOAD, CheckIn2Page::OnReload)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, CheckIn2Page::OnWizardPageChanging)
wxEND_EVENT_TABLE()

CheckIn2Page::CheckIn2Page(wxWizard* parent, ZAVTables* tables, CheckIn4Page* purchasePage, CheckIn5Page* labelPage)
    : CheckInPage(parent, tables), m_purchasePage(purchasePage), m_labelPage(labelPage)
{
    CheckIn2PanelFunc(this, false, true, &m_blocks);
}

wxStaticText* CheckIn2Page::GetTxTitle() const { return static_cast<wxStaticText*>(FindWindow(ID_CI2_ISBN + 1)); }
wxTextCtrl* CheckIn2Page::GetTcPrice() const { return static_cast<wxTextCtrl*>(FindWindow(ID_CI2_PRICE)); }
wxCheckBox* CheckIn2Page::GetChDefault() const { return static_cast<wxCheckBox*>(FindWindow(ID_CI2_DEFAULT)); }
wxTextCtrl* CheckIn2Page::GetTcQty() const { return static_cast<wxTextCtrl*>(FindWindow(ID_CI2_QTY)); }

void CheckIn2Page::SetBook(const wxString& isbn, int supplierId, int deliveryId)
{
    m_book.isbn = isbn;
    m_book.supplierId = supplierId;
    m_book.deliveryId = deliveryId;
    m_ordered = true;
}

void CheckIn2Page::SetUnordered(bool invoiced)
{
    m_invoiced = invoiced;
    m_ordered = false;
}

wxWizardPage* CheckIn2Page::GetPrev() const
{
    return nullptr;
}

wxWizardPage* CheckIn2Page::GetNext() const
{
    if (m_ordered)
        return m_purchasePage;
    return m_labelPage;
}

bool CheckIn2Page::LoadValues()
{
    ShowBlock(m_blocks.first, !m_ordered);
    if (!m_tables)
        return false;
    wxString texts[12];
    Rate vat;
    Money price;
    const ReadOutcome read =
        m_tables->GetBookDetails(m_book.isbn, &texts[0], &texts[1], &texts[2], &texts[3], &texts[4], &texts[5],
                                 &texts[6], &texts[7], &texts[8], &texts[9], &vat, &texts[11], &price);
    if (read.IsUnread())
        wxLogWarning(_("The book ISBN '%s' could not be read: %s"), m_book.isbn, read.Why());
    if (!read.IsRead())
        return false;
    texts[10] = wxString::FromAscii(vat.ToText().c_str());
    static_cast<wxStaticText*>(FindWindow(ID_CI2_ISBN))->SetLabel(m_book.isbn);
    for (int i = 0; i < 12; ++i)
        static_cast<wxStaticText*>(FindWindow(ID_CI2_ISBN + 1 + i))->SetLabel(texts[i]);
    GetTcPrice()->ChangeValue(price.Format2());
    GetTcQty()->ChangeValue("1");
    m_book.category = texts[4];
    m_book.displayCategory = texts[5];
    Layout();
    return true;
}

int CheckIn2Page::TypedQuantity() const
{
    return CheckInStore::TypedCount(GetTcQty()->GetValue());
}

bool CheckIn2Page::UpdateValues()
{
    if (!m_plan)
        return false;
    int quantity = 0;
    if (!m_ordered)
    {
        // Only a whole number of at least one book can be taken to stock.
        quantity = TypedQuantity();
        if (quantity < 1 || quantity > 65535)
        {
            wxLogWarning("Quantity must be at least 1");
            return false;
        }
    }
    const CheckInBook book = m_book;
    const bool defaultPrice = GetChDefault()->GetValue();
    const bool ordered = m_ordered;
    const bool invoiced = m_invoiced;
    const CheckInPlan::Step step = [=](ZAVTables& tables, CheckInPlan::Created&, wxString* busy) {
        if (defaultPrice && !CheckInStore::StoreDefaultPrice(tables, book.isbn, book.price, busy))
            return false;
        return ordered || CheckInStore::RecordUnorderedBook(tables, book, quantity, invoiced, busy);
    };
    return RunPlanStep(this, *m_plan, step, PlanEnd::AddStep);
}

void CheckIn2Page::OnBookDetails(wxCommandEvent&)
{
    if (wxWindow::FindWindowById(ID_BOOK_EDITOR_CHECKIN))
        return;
    m_editorOpened = true;
    ShowCheckInBookEditor(this, m_book.isbn, false);
}

void CheckIn2Page::OnReload(wxCommandEvent&)
{
    if (!m_tables)
        return;
    // Ends the run's reading so far (it wrote nothing), so that the editor's saves become visible.
    m_tables->RollbackTrans();
    if (LoadValues())
        m_editorOpened = false;
}

bool CheckIn2Page::Proceed()
{
    if (wxWindow* editor = wxWindow::FindWindowById(ID_BOOK_EDITOR_CHECKIN))
    {
        editor->SetFocus();
        return false;
    }
    if (m_editorOpened &&
        wxMessageBox("Reload values ?", MessageCaption(), wxYES_NO | wxICON_QUESTION, this) == wxYES)
    {
        m_tables->RollbackTrans();
        if (!LoadValues())
            return false;
    }
    // A price left empty prints no price; as the book's own price it must be typed.
    MoneyLimits priceLimits = MoneyLimits::Column(10, 2);
    priceLimits.emptyIsZero = !GetChDefault()->GetValue();
    wxString refused;
    if (!ReadTypedMoney(GetTcPrice()->GetValue(), priceLimits, &m_book.price, &refused))
    {
        RefuseTypedNumber(GetTcPrice(), "Price", refused, this);
        return false;
    }

    if (!UpdateValues())
        return false;
    if (m_ordered)
    {
        m_purchasePage->SetBook(m_book);
        m_purchasePage->LoadValues();
        return true;
    }
    m_labelPage->SetBook(m_book);
    m_labelPage->SetStockLabel();
    m_labelPage->LoadValues(false, TypedQuantity());
    return true;
}

void CheckIn2Page::OnWizardPageChanging(wxWizardEvent& event)
{
    if (RefusedBack(event) || !event.GetDirection() || !m_tables)
        return;
    if (!Proceed())
        event.Veto();
}
