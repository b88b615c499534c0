#include "common/ContactItemDlg.h"

#include "common/FormLayout.h"
#include "common/ParamDlg.h"
#include "common/PickerButtons.h"
#include "common/Questions.h"
#include "common/ValuesCtrls.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(ContactItemDlg, SavingDlg)
    EVT_TEXT(wxID_ANY, ContactItemDlg::OnModify)
    EVT_COMBOBOX(wxID_ANY, ContactItemDlg::OnModify)
    EVT_CHECKBOX(wxID_ANY, ContactItemDlg::OnModify)
wxEND_EVENT_TABLE()

ContactItemDlg::ContactItemDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                               int contactId, bool client, const wxPoint& pos, const wxSize& size,
                               long style)
    : SavingDlg(parent, id, title, pos, size, style), m_contactId(contactId), m_client(client)
{
}

void ContactItemDlg::NoteLoad(int itemId, bool read)
{
    m_itemId = itemId;
    m_readStatus.NoteRecord(RecordName(), read);
}

bool ContactItemDlg::RefuseUnread() const
{
    if (IsRead())
        return false;
    RefuseUnreadSave(RecordName());
    return true;
}

wxString ContactItemDlg::TriedText() const
{
    const wxString contact =
        wxString::Format(m_client ? L"Client n\u00b0 %04d" : L"Supplier n\u00b0 %04d", m_contactId);
    if (m_itemId == 0)
        return wxString::Format("The new %s of %s", ItemKind(), contact);
    return wxString::Format("The change of %s of %s", RecordName(), contact);
}

void ContactItemDlg::OnModify(wxCommandEvent& event)
{
    m_modified = true;
    event.Skip();
}

void ContactItemDlg::EditTypes(ValuesComboBox* types, int table, const wxString& clientTitle,
                               const wxString& supplierTitle)
{
    const wxString title = m_client ? clientTitle : supplierTitle;
    RefillAfterEditor(types, [this, &title, table] {
        ParamDlg dialog(this, wxID_ANY, title, table, wxSize(250, 200));
        dialog.Centre(wxBOTH);
        dialog.ShowModal();
    });
}

wxSizer* FinishContactItemForm(wxWindow* parent, wxFlexGridSizer* grid, wxWindowID noteId,
                               wxWindowID defaultId, bool callFit, bool setSizer)
{
    FormLayout::AddRow(grid, parent, _("Note"),
                       new wxTextCtrl(parent, noteId, wxEmptyString, wxDefaultPosition,
                                      wxSize(250, 40), wxTE_MULTILINE));
    wxCheckBox* isDefault = new wxCheckBox(parent, defaultId, wxEmptyString);
    isDefault->SetValue(true);
    FormLayout::AddRow(grid, parent, _("Set as default"), isDefault);
    return FinishEditorForm(parent, grid, callFit, setSizer);
}
