#include "common/AuthorsDlg.h"

#include "common/FieldInput.h"
#include "common/Questions.h"
#include "common/FormLayout.h"
#include "common/ValueListForm.h"
#include "data/BooksTables.h"
#include "data/DbValue.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace
{
enum
{
    ID_LABEL = 12006,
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
                       new wxTextCtrl(parent, ID_LASTNAME, wxEmptyString, wxDefaultPosition, wxSize(200, -1)),
                       ID_LABEL);
    FormLayout::AddRow(grid, parent, _("First name"),
                       new wxTextCtrl(parent, ID_FIRSTNAME, wxEmptyString, wxDefaultPosition, wxSize(200, -1)),
                       ID_LABEL);
    FormLayout::AddRow(grid, parent, _("Note"),
                       new wxTextCtrl(parent, ID_NOTE, wxEmptyString, wxDefaultPosition, wxSize(200, 60),
                                      wxTE_MULTILINE),
                       ID_LABEL);
    return FinishEditorForm(parent, grid, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(AuthorsDlg, ValueListDlg)
    EVT_BUTTON(ID_EDIT, AuthorsDlg::OnEdit)
    EVT_BUTTON(ID_ADD, AuthorsDlg::OnAdd)
    EVT_BUTTON(ID_DELETE, AuthorsDlg::OnDelete)
    EVT_LISTBOX_DCLICK(ID_LIST, AuthorsDlg::OnEdit)
wxEND_EVENT_TABLE()

AuthorsDlg::AuthorsDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : ValueListDlg(parent, id, title, pos, size, style, ID_LIST)
{
    AuthorsDlgFunc(this, true, true);
    FillList(kAuthorsTable);
}

void AuthorsDlg::ShowEditor(int id)
{
    ShowValueDlg<AuthorsValueDlg>(this, id);
}

ValueEdits::DeleteResult AuthorsDlg::DeleteValue(int id)
{
    return ValueEdits::DeleteAuthor(id);
}

AuthorsValueDlg::AuthorsValueDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style)
    : SavingDlg(parent, id, title, pos, size, style)
{
    AuthorsValueDlgFunc(this, true, true);
    FieldInput::Fit(GetTcLastname(), TextChars(sizeof AuthorsTable::lastName));
    FieldInput::Fit(GetTcFirstname(), TextChars(sizeof AuthorsTable::firstName));
    FieldInput::Fit(GetTcNote(), TextChars(sizeof AuthorsTable::note));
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

bool AuthorsValueDlg::LoadValues(int authorId)
{
    // A failed reload of the same author leaves in the dialog what was read before.
    m_authorId = authorId;
    m_readStatus.NoteRecord(RecordName(), false);
    ValueEdits::Author author;
    if (!ValueEdits::LoadAuthor(authorId, &author).IsRead())
        return false;
    m_readStatus.NoteRecord(RecordName(), true);
    ShowAuthor(author);
    // A save writes what the user changes from this.
    m_save.Shows(ValueEdits::AuthorFields().Image(author));
    return true;
}

void AuthorsValueDlg::ShowAuthor(const ValueEdits::Author& author)
{
    GetTcLastname()->ChangeValue(author.lastName);
    GetTcFirstname()->ChangeValue(author.firstName);
    GetTcNote()->ChangeValue(author.note);
}

wxString AuthorsValueDlg::RecordName() const
{
    return wxString::Format(L"Author n\u00b0 %04d", m_authorId);
}

wxString AuthorsValueDlg::TriedText() const
{
    return m_authorId == 0 ? wxString("The new author") : "The change of " + RecordName();
}

bool AuthorsValueDlg::SaveValues()
{
    if (m_authorId != 0 && !m_readStatus.RecordRead())
    {
        RefuseUnreadSave(RecordName());
        return false;
    }
    ValueEdits::Author author;
    author.id = m_authorId;
    if (!FieldInput::Text(GetTcLastname(), _("Last name"), TextChars(sizeof AuthorsTable::lastName),
                          &author.lastName) ||
        !FieldInput::Text(GetTcFirstname(), _("First name"), TextChars(sizeof AuthorsTable::firstName),
                          &author.firstName) ||
        !FieldInput::Text(GetTcNote(), _("Note"), TextChars(sizeof AuthorsTable::note), &author.note))
        return false;
    const bool stored = ValueEdits::SaveAuthor(m_save, &author);
    // Told that another station changed a field the user changed too, the user goes on from
    // what that station stored.
    if (m_save.MetOtherChange())
        ShowAuthor(author);
    // A new author stored, even by an earlier try whose answer was lost, is this one from now on.
    if (author.id != m_authorId)
    {
        m_authorId = author.id;
        m_readStatus.NoteRecord(RecordName(), true);
    }
    return stored;
}
