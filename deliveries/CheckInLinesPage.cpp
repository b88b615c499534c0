#include "app/MainFrameForms.h"
#include "common/FormLayout.h"
#include "common/Questions.h"
#include "data/ZAVTables.h"
#include "deliveries/CheckInPages.h"
#include "deliveries/DeliveriesIds.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
// Below this a line's text would wrap into a column of single words.
constexpr int kNarrowestItem = 150;
} // namespace

CheckIn4RowPanel::CheckIn4RowPanel(wxWindow* parent, wxWindowID id, bool withBitmap, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, "panel")
{
    if (withBitmap)
        CheckIn4RowPanel2Func(this, true, true);
    else
        CheckIn4RowPanelFunc(this, true, true);
    m_itemWidth = GetTxItem()->GetMinSize().x;
}

void CheckIn4RowPanel::SetItemText(const wxString& text, int room)
{
    // The text is a client's or supplier's own: an "&" in a name is no mnemonic.
    wxStaticText* item = GetTxItem();
    item->SetLabelText(text);
    const int beside = GetSizer()->CalcMin().x - item->GetMinSize().x;
    const int width = std::max(kNarrowestItem, std::min(m_itemWidth, room - beside));
    item->SetMinSize(wxSize(width, item->GetMinSize().y));
    item->Wrap(width);
    FormLayout::GrowToContent(item);
    GetSizer()->SetSizeHints(this);
}

wxStaticBitmap* CheckIn4RowPanel::GetBmDefaultLine() const
{
    return static_cast<wxStaticBitmap*>(FindWindow(ID_CI4_ROW_BITMAP));
}
wxStaticText* CheckIn4RowPanel::GetTxItem() const { return static_cast<wxStaticText*>(FindWindow(ID_CI4_ROW_ITEM)); }
wxTextCtrl* CheckIn4RowPanel::GetTcQty() const { return static_cast<wxTextCtrl*>(FindWindow(ID_CI4_ROW_QTY)); }

wxBEGIN_EVENT_TABLE(CheckIn4Page, CheckInPage)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, CheckIn4Page::OnWizardPageChanging)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, CheckIn4Page::OnWizardPageChanged)
wxEND_EVENT_TABLE()

CheckIn4Page::CheckIn4Page(wxWizard* parent, ZAVTables* tables, bool poMode, wxWizardPage* next)
    : CheckInPage(parent, tables), m_poMode(poMode), m_next(next)
{
    CheckIn4PanelFunc(this, false, true);
    m_rowsSizer = new wxBoxSizer(wxVERTICAL);
    GetSwndRows()->SetSizer(m_rowsSizer);
    m_rowsSizer->SetSizeHints(GetSwndRows());
    // GTK sizes the list only once the page is on screen, after the rows were loaded.
    GetSwndRows()->Bind(wxEVT_SIZE, &CheckIn4Page::OnRowsSize, this);
}

wxStaticText* CheckIn4Page::GetTxSelect() const { return static_cast<wxStaticText*>(FindWindow(ID_CI4_SELECT)); }
wxScrolledWindow* CheckIn4Page::GetSwndRows() const
{
    return static_cast<wxScrolledWindow*>(FindWindow(ID_CI4_ROWS));
}

wxWizardPage* CheckIn4Page::GetPrev() const
{
    return nullptr;
}

wxWizardPage* CheckIn4Page::GetNext() const
{
    return m_next;
}

size_t CheckIn4Page::GetRowCount() const
{
    return GetSwndRows()->GetChildren().GetCount();
}

CheckIn4RowPanel* CheckIn4Page::GetRow(size_t index) const
{
    const wxWindowList& rows = GetSwndRows()->GetChildren();
    return index < rows.GetCount() ? dynamic_cast<CheckIn4RowPanel*>(rows.Item(index)->GetData()) : nullptr;
}

bool CheckIn4Page::isLastPO() const
{
    if (m_poMode)
        return m_lineIndex >= static_cast<int>(m_chosen.GetCount());
    return m_poPage ? m_poPage->isLastPO() : true;
}

bool CheckIn4Page::isLastCO() const
{
    return m_poMode || m_lineIndex >= static_cast<int>(m_chosen.GetCount());
}

const CheckInRow* CheckIn4Page::CurrentPurchaseLine() const
{
    if (!m_poPage)
        return nullptr;
    const int index = m_poPage->GetLineIndex();
    const ArrayOfCheckInRows& selected = m_poPage->m_chosen;
    return index >= 0 && index < static_cast<int>(selected.GetCount()) ? &selected[index] : nullptr;
}

void CheckIn4Page::AddRow(const wxString& text, bool ownLine)
{
    auto* row = new CheckIn4RowPanel(GetSwndRows(), wxID_ANY, !m_poMode);
    row->SetItemText(text, RowTextRoom());
    if (ownLine)
    {
        row->GetBmDefaultLine()->SetBitmap(MainFrameBitmaps(8));
        row->GetTcQty()->ChangeValue(wxString::Format("%d", m_currentQty));
        row->GetTcQty()->SetFocus();
        row->GetTcQty()->SelectAll();
    }
    // The row's own minimum was taken before its text and bitmap were set.
    row->GetSizer()->SetSizeHints(row);
    m_rowsSizer->Add(row, 0, wxEXPAND);
    m_rowsSizer->Layout();
}

// The width the list shows its rows in. Until the list has been sized on screen, its own
// minimum is the better guess.
int CheckIn4Page::RowTextRoom() const
{
    const wxScrolledWindow* rows = GetSwndRows();
    return m_rowsWidth > 0 ? rows->GetClientSize().x : rows->GetMinSize().x;
}

void CheckIn4Page::OnRowsSize(wxSizeEvent& event)
{
    event.Skip();
    if (event.GetSize().x == m_rowsWidth)
        return;
    m_rowsWidth = event.GetSize().x;
    WrapRows();
}

// Once shown, the rows loaded before get the width the page really has.
void CheckIn4Page::WrapRows()
{
    for (size_t i = 0; i < GetRowCount() && i < m_lines.texts.GetCount(); ++i)
        GetRow(i)->SetItemText(m_lines.texts[i], RowTextRoom());
    m_rowsSizer->Layout();
    GetSwndRows()->FitInside();
    Layout();
}

void CheckIn4Page::LoadValues()
{
    if (!m_tables || !m_rowsSizer)
        return;
    GetSwndRows()->DestroyChildren();
    m_lines.rows.Clear();
    m_lines.texts.Clear();
    if (m_poMode)
        LoadPOValues();
    else
        LoadCOValues();
    m_rowsSizer->SetSizeHints(GetSwndRows());
    GetSwndRows()->FitInside();
    Layout();
}

void CheckIn4Page::LoadPOValues()
{
    if (CheckInStore::LoadPurchaseLines(*m_tables, m_book.isbn, m_book.supplierId, &m_lines))
        for (const wxString& text : m_lines.texts)
            AddRow(text, false);
}

void CheckIn4Page::LoadCOValues()
{
    const CheckInRow* current = CurrentPurchaseLine();
    if (!current)
        return;
    m_currentPoId = current->poId;
    m_currentQty = current->qty;
    GetTxSelect()->SetLabel(wxString::Format(L"Select CO or SO lines for line in PO n\u00b0 %04d (%d book%s)",
                                             m_currentPoId, m_currentQty, CheckInStore::Plural(m_currentQty)));
    // The other chosen purchase-order lines have their own turn.
    const int currentLineId = current->lineId;
    const auto hidden = [this, currentLineId](int lineId) { return IsItemInSelectedPOs(lineId, currentLineId); };
    const auto read = [this, &hidden](ZAVTables& tables) {
        return CheckInStore::LoadCandidateLines(tables, m_book.isbn, hidden, &m_lines);
    };
    // The first purchase-order line's candidates are read as stored, taking no lock; the
    // next ones as the lines attributed before in this run leave them.
    const bool first = m_poPage->GetLineIndex() == 0;
    if (m_plan && (first ? read(*m_tables) : RunPlanStep(this, *m_plan, {}, PlanEnd::Read, read)))
        for (size_t i = 0; i < m_lines.rows.GetCount(); ++i)
            AddRow(m_lines.texts[i], m_lines.rows[i].lineId == currentLineId);
}

bool CheckIn4Page::IsItemInSelectedPOs(int lineId, int currentLineId) const
{
    if (!m_poPage || lineId == currentLineId)
        return false;
    for (const auto& selected : m_poPage->m_chosen)
        if (selected->lineId == lineId)
            return true;
    return false;
}

wxArrayString CheckIn4Page::TypedQuantities() const
{
    wxArrayString typed;
    for (size_t i = 0; i < GetRowCount(); ++i)
    {
        CheckIn4RowPanel* row = GetRow(i);
        typed.Add(row && row->GetTcQty() ? row->GetTcQty()->GetValue() : wxString());
    }
    return typed;
}

bool CheckIn4Page::CheckPOValues()
{
    if (!m_tables || !m_rowsSizer)
        return false;
    return CheckInStore::CheckPurchaseChoice(TypedQuantities(), m_lines.rows, &m_chosen);
}

bool CheckIn4Page::CheckCOValues()
{
    if (!m_tables || !m_rowsSizer)
        return false;
    bool foreign = false;
    if (!CheckInStore::CheckLineChoice(TypedQuantities(), m_lines.rows, m_currentQty, m_currentPoId, &m_chosen,
                                       &foreign))
        return false;
    if (foreign &&
        wxMessageBox("Books are attributed to foreign CO lines.\nPO and CO lines will be swapped.\nContinue?",
                     MessageCaption(), wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK)
        return false;
    return UpdateValues();
}

bool CheckIn4Page::UpdateValues()
{
    const CheckInRow* current = CurrentPurchaseLine();
    if (m_poMode || !m_plan || !current)
        return false;
    // The lines as the step keeps them, since lines split off by the steps before get other
    // ids each time the plan is written.
    ArrayOfCheckInRows chosen = m_chosen;
    for (const auto& row : chosen)
        row->lineId = m_plan->Keep(row->lineId);
    const int purchaseLineId = m_plan->Keep(current->lineId);
    const CheckInBook book = m_book;
    const int poId = m_currentPoId;
    const CheckInPlan::Step step = [=](ZAVTables& tables, CheckInPlan::Created& created, wxString* busy) {
        ArrayOfCheckInRows attributed = chosen;
        bool found = true;
        for (const auto& row : attributed)
            found = (row->lineId = CheckInPlan::Find(row->lineId, created)) != 0 && found;
        const int lineId = CheckInPlan::Find(purchaseLineId, created);
        if (!found || lineId == 0)
        {
            const wxString changed = wxString::Format(L"A line of purchase order n\u00b0 %04d", poId);
            if (busy != nullptr)
                *busy = changed;
            wxLogWarning("%s was changed at another station meanwhile", changed);
            return false;
        }
        return CheckInStore::WriteAttribution(tables, book, lineId, poId, &attributed, busy, &created);
    };
    return RunPlanStep(this, *m_plan, step, PlanEnd::AddStep);
}

// The attribution starts again from the purchase-order lines as they are now, since each
// purchase-order line's candidates were read with the attributions before it applied.
wxWizardPage* CheckIn4Page::Reopen()
{
    if (m_poMode || !m_poPage)
        return nullptr;
    m_poPage->LoadValues();
    return m_poPage;
}

void CheckIn4Page::OnWizardPageChanging(wxWizardEvent& event)
{
    if (RefusedBack(event))
        return;
    if (m_poMode)
    {
        if (!CheckPOValues())
        {
            event.Veto();
            return;
        }
        if (auto* coPage = dynamic_cast<CheckIn4Page*>(m_next))
            coPage->SetBook(m_book);
        m_lineIndex = 0;
        return;
    }
    if (!CheckCOValues())
    {
        event.Veto();
        return;
    }
    m_poPage->NextLine();
    if (auto* labelPage = dynamic_cast<CheckIn5Page*>(m_next))
    {
        labelPage->SetBook(m_book);
        labelPage->LoadValues(true, 1);
    }
}

void CheckIn4Page::OnWizardPageChanged(wxWizardEvent&)
{
    if (m_poMode)
    {
        WrapRows();
        return;
    }
    m_lineIndex = 1;
    LoadValues();
}
