#include "common/AuthorsDlg.h"

#include "common/FormLayout.h"
#include "common/ValueEdits.h"
#include "common/Questions.h"
#include "common/ValueListForm.h"
#include "common/ValuesCtrls.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
enum
{
    ID_LASTNAME = 12034,
    ID_FIRSTNAME = 12035,
    ID_NOTE = 12036,
    ID_LIST = 12037,
    ID_ADD = 12038,
    ID_DELETE = 12039,
    ID_EDIT = 12040,
};

constexpr int kAuthorsTable = 1002;
} // namespace

wxSizer* AuthorsDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    return ValueListFunc(parent, ID_LIST, wxSize(250, 250), callFit, setSizer);
}

wxSizer* AuthorsValueDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxFlexGridSizer* grid = FormLayout::NewGrid();
    FormLayout::AddRow(grid, parent, _("Last name"),
                       new wxTextCtrl(parent, ID_LASTNAME, wxEmptyString, wxDefaultPosition, wxSize(200, -1)));
    FormLayout::AddRow(grid, parent, _("First name"),
                       new wxTextCtrl(parent, ID_FIRSTNAME, wxEmptyString, wxDefaultPosition, wxSize(200, -1)));
    FormLayout::AddRow(grid, parent, _("Note"),
                       new wxTextCtrl(parent, ID_NOTE, wxEmptyString, wxDefaultPosition, wxSize(200, 60),
                                      wxTE_MULTILINE));
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND);
    top->Add(FormLayout::OkCancelRow(parent), 0, wxALIGN_CENTER_HORIZONTAL);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(AuthorsDlg, wxDialog)
    EVT_BUTTON(FormLayout::kOkId, AuthorsDlg::OnOk)
    EVT_BUTTON(ID_EDIT, AuthorsDlg::OnEdit)
    EVT_BUTTON(ID_ADD, AuthorsDlg::OnAdd)
    EVT_BUTTON(ID_DELETE, AuthorsDlg::OnDelete)
    EVT_LISTBOX_DCLICK(ID_LIST, AuthorsDlg::OnEdit)
wxEND_EVENT_TABLE()

AuthorsDlg::AuthorsDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    AuthorsDlgFunc(this, true, true);
    GetLbAuthors()->SetTableNumber(kAuthorsTable);
    GetLbAuthors()->GetListValues(0);
}

ValuesListBox* AuthorsDlg::GetLbAuthors() const
{
    return static_cast<ValuesListBox*>(FindWindow(ID_LIST));
}

void AuthorsDlg::OnOk(wxCommandEvent& event)
{
    event.Skip();
}

void AuthorsDlg::OnAdd(wxCommandEvent&)
{
    ShowValueDlg<AuthorsValueDlg>(this, 0);
    GetLbAuthors()->GetListValues(0);
}

void AuthorsDlg::OnEdit(wxCommandEvent&)
{
    ValuesListBox* list = GetLbAuthors();
    if (list->GetSelection() == wxNOT_FOUND)
        return;
    ShowValueDlg<AuthorsValueDlg>(this, list->GetItemId(list->GetSelection()));
    list->GetListValues(0);
}

void AuthorsDlg::OnDelete(wxCommandEvent&)
{
    if (!AskDelete(this))
        return;
    ValuesListBox* list = GetLbAuthors();
    if (list->GetSelection() == wxNOT_FOUND)
        return;
    if (ValueEdits::DeleteAuthor(list->GetItemId(list->GetSelection())) != ValueEdits::DeleteResult::InUse)
        list->GetListValues(0);
}

wxBEGIN_EVENT_TABLE(AuthorsValueDlg, wxDialog)
    EVT_BUTTON(FormLayout::kOkId, AuthorsValueDlg::OnOk)
    EVT_BUTTON(FormLayout::kCancelId, AuthorsValueDlg::OnCancel)
wxEND_EVENT_TABLE()

AuthorsValueDlg::AuthorsValueDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    AuthorsValueDlgFunc(this, true, true);
}

wxTextCtrl* AuthorsValueDlg::GetTcLastname() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_LASTNAME));
}

wxTextCtrl* AuthorsValueDlg::GetTcFirstname() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_FIRSTNAME));
}

wxTextCtrl* AuthorsValueDlg::GetTcNote() const
{
    return static_cast<wxTextCtrl*>(FindWindow(ID_NOTE));
}

void AuthorsValueDlg::LoadValues(int authorId)
{
    m_authorId = authorId;
    ValueEdits::Author author;
    if (!ValueEdits::LoadAuthor(authorId, &author))
        return;
    GetTcLastname()->ChangeValue(author.lastName);
    GetTcFirstname()->ChangeValue(author.firstName);
    GetTcNote()->ChangeValue(author.note);
}

bool AuthorsValueDlg::SaveValues()
{
    ValueEdits::Author author;
    author.id = m_authorId;
    author.lastName = GetTcLastname()->GetValue();
    author.firstName = GetTcFirstname()->GetValue();
    author.note = GetTcNote()->GetValue();
    return ValueEdits::SaveAuthor(author);
}

void AuthorsValueDlg::OnOk(wxCommandEvent& event)
{
    // A failed save keeps the dialog open with what was typed; the log tells why.
    if (SaveValues())
        event.Skip();
}

void AuthorsValueDlg::OnCancel(wxCommandEvent& event)
{
    event.Skip();
}
