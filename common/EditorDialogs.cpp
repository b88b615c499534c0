#include "common/EditorDialogs.h"

#include "common/FormLayout.h"
#include "common/HeldTries.h"
#include "common/Questions.h"
#include "common/ReadStatus.h"
#include "common/ValueTableAccess.h"
#include "common/ValuesCtrls.h"

#include <wx/sizer.h>

wxSizer* FinishEditorForm(wxWindow* parent, wxSizer* fields, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(fields, 1, wxEXPAND);
    top->Add(FormLayout::OkCancelRow(parent), 0, wxALIGN_CENTER_HORIZONTAL);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(SavingDlg, wxDialog)
    EVT_BUTTON(FormLayout::kOkId, SavingDlg::OnOk)
    // Escape and the close box come here too: the toolkit clicks Cancel for them.
    EVT_BUTTON(FormLayout::kCancelId, SavingDlg::OnCancel)
wxEND_EVENT_TABLE()

SavingDlg::SavingDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog"),
      m_save([this] { return TryWords{TriedText(), "saved again"}; })
{
}

int SavingDlg::ShowModal()
{
    ReadStatus::TellUnreadWithin(this, GetTitle());
    return wxDialog::ShowModal();
}

void SavingDlg::OnOk(wxCommandEvent& event)
{
    // A held try is repeated as it was tried; anything else stores nothing a picker showed
    // without having read it.
    if (!IsHeld() && !PickersReadForSave(this, TriedText() + _(" was not saved")))
        return;
    const bool saved = SaveValues();
    m_heldForm.Release();
    if (IsHeld())
        m_heldForm.Hold(this, {FormLayout::kOkId, FormLayout::kCancelId});
    if (saved)
        event.Skip();
}

void SavingDlg::OnCancel(wxCommandEvent& event)
{
    if (HeldTries::MayLeave(this, m_save))
        event.Skip();
}

ValueListDlg::ValueListDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& pos, const wxSize& size, long style, wxWindowID listId)
    : wxDialog(parent, id, title, pos, size, style, "dialog"), m_listId(listId)
{
}

ValuesListBox* ValueListDlg::GetList() const
{
    return static_cast<ValuesListBox*>(FindWindow(m_listId));
}

void ValueListDlg::FillList(int tableNumber)
{
    GetList()->SetTableNumber(tableNumber);
    Refill();
}

void ValueListDlg::Refill()
{
    ValuesListBox* list = GetList();
    if (list->GetListValues(0).IsUnread())
        ReadStatus::Refuse(GetTitle(), ValueTable::PartName(list->GetTableNumber()));
}

void ValueListDlg::OnAdd(wxCommandEvent&)
{
    ShowEditor(0);
    Refill();
}

void ValueListDlg::OnEdit(wxCommandEvent&)
{
    ValuesListBox* list = GetList();
    if (list->GetSelection() == wxNOT_FOUND)
        return;
    ShowEditor(list->GetItemId(list->GetSelection()));
    Refill();
}

void ValueListDlg::OnDelete(wxCommandEvent&)
{
    ValuesListBox* list = GetList();
    // The entries shown were not read again: the one selected may be gone, or another.
    if (list->RefuseUnread(_("Nothing was deleted")))
        return;
    if (!AskDelete(this))
        return;
    if (list->GetSelection() == wxNOT_FOUND)
        return;
    if (DeleteValue(list->GetItemId(list->GetSelection())) != ValueEdits::DeleteResult::InUse)
        Refill();
}
