#include "common/ParamDlg.h"

#include "common/FieldInput.h"
#include "common/FormLayout.h"
#include "common/ValueEdits.h"
#include "common/Questions.h"
#include "common/ReadStatus.h"
#include "common/ValueListForm.h"
#include "common/ValueTableAccess.h"
#include "common/ValuesCtrls.h"

#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
enum
{
    ID_LIST = 12000,
    ID_ADD = 12001,
    ID_DELETE = 12002,
    ID_EDIT = 12003,
    ID_TEXT = 12004,
    ID_CHECK = 12005,
};
} // namespace

wxFlexGridSizer* ParamFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    return ValueListFunc(parent, ID_LIST, wxSize(75, 100), callFit, setSizer);
}

wxSizer* ParamValueFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxTextCtrl(parent, ID_TEXT, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                            wxDefaultValidator, "text"),
             0, wxEXPAND | wxALL, FormLayout::kBorder);
    wxCheckBox* check = new wxCheckBox(parent, ID_CHECK, _("Set as default"), wxDefaultPosition,
                                       wxDefaultSize, 0, wxDefaultValidator, "check");
    check->SetValue(true);
    top->Add(check, 0, wxALL, FormLayout::kBorder);
    top->Add(FormLayout::OkCancelRow(parent), 0, wxALIGN_CENTER_HORIZONTAL);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(ParamDlg, wxDialog)
    EVT_SIZE(ParamDlg::OnSize)
    EVT_BUTTON(FormLayout::kOkId, ParamDlg::OnOk)
    EVT_BUTTON(ID_EDIT, ParamDlg::OnEdit)
    EVT_BUTTON(ID_ADD, ParamDlg::OnAdd)
    EVT_BUTTON(ID_DELETE, ParamDlg::OnDelete)
    EVT_LISTBOX_DCLICK(ID_LIST, ParamDlg::OnEdit)
wxEND_EVENT_TABLE()

ParamDlg::ParamDlg(wxWindow* parent, wxWindowID id, const wxString& title, int tableNumber,
                   const wxSize& minSize, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog"), m_tableNumber(tableNumber)
{
    wxFlexGridSizer* grid = ParamFunc(this, true, true);
    GetLbValues()->SetTableNumber(tableNumber);
    Refill();
    grid->SetMinSize(minSize);
    grid->Layout();
    grid->Fit(this);
}

ValuesListBox* ParamDlg::GetLbValues() const
{
    return static_cast<ValuesListBox*>(FindWindow(ID_LIST));
}

void ParamDlg::OnSize(wxSizeEvent& event)
{
    event.Skip();
}

void ParamDlg::OnOk(wxCommandEvent& event)
{
    event.Skip();
}

void ParamDlg::ShowValueDlg(int id, const wxString& text, bool isDefault)
{
    ParamValueDlg dialog(this, wxID_ANY, _("Value"), m_tableNumber, id, text, isDefault);
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
    // Refilled whatever the value dialog returned.
    Refill();
}

void ParamDlg::Refill()
{
    ValuesListBox* list = GetLbValues();
    if (list->GetListValues(0).IsUnread())
        ReadStatus::Refuse(GetTitle(), ValueTable::PartName(m_tableNumber));
}

void ParamDlg::OnAdd(wxCommandEvent&)
{
    ShowValueDlg(0, wxEmptyString, false);
}

void ParamDlg::OnEdit(wxCommandEvent&)
{
    ValuesListBox* list = GetLbValues();
    const int index = list->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    ShowValueDlg(list->GetItemId(index), list->GetItemValue(index), list->GetItemIsDefault(index));
}

void ParamDlg::OnDelete(wxCommandEvent&)
{
    ValuesListBox* list = GetLbValues();
    // The entries shown were not read again: the one selected may be gone, or another.
    if (list->RefuseUnread(_("Nothing was deleted")))
        return;
    if (!AskDelete(this))
        return;
    const int index = list->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    if (ValueEdits::DeleteValue(m_tableNumber, list->GetItemId(index)) != ValueEdits::DeleteResult::InUse)
        Refill();
}

ParamValueDlg::ParamValueDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                             int tableNumber, int valueId, const wxString& value, bool isDefault,
                             const wxPoint& pos, const wxSize& size, long style)
    : SavingDlg(parent, id, title, pos, size, style),
      m_tableNumber(tableNumber),
      m_valueId(valueId)
{
    ParamValueFunc(this, true, true);
    if (!ValueTable::HoldsRates(m_tableNumber))
        FieldInput::Fit(GetTcValue(), ValueTable::kNameChars);
    GetTcValue()->ChangeValue(value);
    GetChDefault()->SetValue(isDefault);
    m_shown.id = valueId;
    m_shown.text = value;
    m_shown.isDefault = isDefault;
    // A save writes what the user changes from this.
    if (valueId != 0)
        m_save.Shows(ValueEdits::ValueFields(tableNumber).Image(m_shown));
}

wxTextCtrl* ParamValueDlg::GetTcValue() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_TEXT));
}

wxCheckBox* ParamValueDlg::GetChDefault() const
{
    return static_cast<wxCheckBox*>(FindWindow(ID_CHECK));
}

wxString ParamValueDlg::TriedText() const
{
    return m_valueId == 0 ? wxString::Format("The new value '%s'", GetTcValue()->GetValue())
                          : wxString::Format(L"The change of value n\u00b0 %04d", m_valueId);
}

bool ParamValueDlg::SaveValues()
{
    wxString text = GetTcValue()->GetValue();
    if (text.empty())
    {
        wxLogWarning("Empty string not allowed");
        return false;
    }
    if (ValueTable::HoldsRates(m_tableNumber))
    {
        // The rate as read, so that "7,6" and "7.60" are one and the same rate.
        Rate rate;
        if (!FieldInput::ReadRate(GetTcValue(), _("VAT rate"), RateLimits(), &rate))
            return false;
        text = wxString(rate.ToText());
    }
    else if (!FieldInput::Text(GetTcValue(), GetTitle(), ValueTable::kNameChars, &text))
        return false;
    ValueEdits::Value typed;
    typed.id = m_valueId;
    typed.text = text;
    typed.isDefault = GetChDefault()->GetValue();
    const bool stored = ValueEdits::SaveValue(m_save, m_tableNumber, &m_shown, &typed);
    // Told that another station changed a field the user changed too, the user goes on from
    // what that station stored.
    if (m_save.MetOtherChange())
    {
        GetTcValue()->ChangeValue(typed.text);
        GetChDefault()->SetValue(typed.isDefault);
    }
    // A new value stored, even by an earlier try whose answer was lost, is this one from now on.
    m_valueId = typed.id;
    return stored;
}
