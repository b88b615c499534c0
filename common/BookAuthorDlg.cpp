#include "common/BookAuthorDlg.h"

#include "common/AuthorsDlg.h"
#include "common/BookAuthorLink.h"
#include "common/FormLayout.h"
#include "common/ParamDlg.h"
#include "common/PickerButtons.h"
#include "common/ValueEdits.h"
#include "common/Questions.h"
#include "common/ValuesCtrls.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace
{
enum
{
    ID_LABEL = 12006,
    ID_AUTHOR = 12041,
    ID_ADD_AUTHOR = 12042,
    ID_SEE_NOTE = 12043,
    ID_AUTHOR_TYPE = 12044,
    ID_ADD_AUTHOR_TYPE = 12045,
    ID_LIST_UNDER = 12046,
};

constexpr int kAuthorTypesTable = 10;
constexpr int kAuthorsTable = 1002;

} // namespace

wxSizer* BookAuthorDlgFunc(wxWindow* parent, bool callFit, bool setSizer)
{
    wxFlexGridSizer* grid = FormLayout::NewGrid();
    AddPickerRow(grid, parent, _("Author"),
                 new ValuesComboBox(parent, ID_AUTHOR, wxEmptyString, wxDefaultPosition,
                                    wxSize(220, -1), 0, nullptr, wxCB_DROPDOWN),
                 {{ID_ADD_AUTHOR, 0}, {ID_SEE_NOTE, 1}}, ID_LABEL);
    AddPickerRow(grid, parent, _("Author type"),
                 new ValuesComboBox(parent, ID_AUTHOR_TYPE, wxEmptyString, wxDefaultPosition,
                                    wxSize(220, -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY),
                 {{ID_ADD_AUTHOR_TYPE, 0}}, ID_LABEL);
    wxCheckBox* listUnder = new wxCheckBox(parent, ID_LIST_UNDER, wxEmptyString);
    listUnder->SetValue(true);
    FormLayout::AddRow(grid, parent, _("List under"), listUnder, ID_LABEL);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND);
    top->Add(FormLayout::OkCancelRow(parent), 0, wxALIGN_CENTER_HORIZONTAL);
    return FormLayout::Finish(parent, top, callFit, setSizer);
}

wxBEGIN_EVENT_TABLE(BookAuthorDlg, SavingDlg)
    EVT_TEXT(wxID_ANY, BookAuthorDlg::OnModify)
    EVT_COMBOBOX(wxID_ANY, BookAuthorDlg::OnModify)
    EVT_CHECKBOX(wxID_ANY, BookAuthorDlg::OnModify)
    EVT_BUTTON(ID_ADD_AUTHOR_TYPE, BookAuthorDlg::OnAddAuthorTypes)
    EVT_BUTTON(ID_ADD_AUTHOR, BookAuthorDlg::OnAddAuthors)
    EVT_BUTTON(ID_SEE_NOTE, BookAuthorDlg::OnSeeNote)
wxEND_EVENT_TABLE()

BookAuthorDlg::BookAuthorDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxString& isbn, const wxPoint& pos, const wxSize& size, long style)
    : SavingDlg(parent, id, title, pos, size, style), m_isbn(isbn)
{
    m_shown.isbn = isbn;
    BookAuthorDlgFunc(this, true, true);
    GetCbAuthors()->SetTableNumber(kAuthorsTable);
    GetCbAuthorTypes()->SetTableNumber(kAuthorTypesTable);
    m_readStatus.Note(_("the authors"), GetCbAuthors()->GetComboValues(0));
    m_readStatus.Note(_("the author types"), GetCbAuthorTypes()->GetComboValues(0));
    m_readStatus.TellUnread(title);
    m_modified = false;
}

wxString BookAuthorDlg::LinkName() const
{
    return wxString::Format(L"Author n\u00b0 %04d of book %s", m_authorId, m_isbn);
}

ValuesComboBox* BookAuthorDlg::GetCbAuthors() const
{
    return static_cast<ValuesComboBox*>(FindWindow(ID_AUTHOR));
}

ValuesComboBox* BookAuthorDlg::GetCbAuthorTypes() const
{
    return static_cast<ValuesComboBox*>(FindWindow(ID_AUTHOR_TYPE));
}

wxCheckBox* BookAuthorDlg::GetChListUnder() const
{
    return static_cast<wxCheckBox*>(FindWindow(ID_LIST_UNDER));
}

bool BookAuthorDlg::LoadValues(int authorId, int* listAuthorsId)
{
    if (listAuthorsId)
        m_listAuthorsId = listAuthorsId;
    // A failed reload of the same link leaves in the dialog what was read before.
    m_authorId = authorId;
    m_readStatus.NoteRecord(LinkName(), false);
    int typeId = 0;
    if (!BookAuthorLink::Load(m_isbn, authorId, &typeId).IsRead())
        return false;
    m_readStatus.NoteRecord(LinkName(), true);
    BookAuthorLink::Link link;
    link.isbn = m_isbn;
    link.authorId = authorId;
    link.typeId = typeId;
    // Without the book's list author the box stays as it was; a ticked box then lists the book
    // under this author, whoever it was listed under.
    link.listUnder = listAuthorsId ? authorId == *listAuthorsId : GetChListUnder()->GetValue();
    ShowLink(link);
    m_shown = link;
    m_shown.listUnder = listAuthorsId && link.listUnder;
    // A save writes what the user changes from this.
    m_save.Shows(BookAuthorLink::LinkFields().Image(link));
    m_modified = false;
    return true;
}

void BookAuthorDlg::ShowLink(const BookAuthorLink::Link& link)
{
    SelectId(GetCbAuthors(), link.authorId);
    ShowChoice(GetCbAuthorTypes(), link.typeId);
    GetChListUnder()->SetValue(link.listUnder);
}

wxString BookAuthorDlg::TriedText() const
{
    return m_authorId == 0 ? wxString::Format("The new author of book %s", m_isbn) : "The change of " + LinkName();
}

bool BookAuthorDlg::SaveValues()
{
    if (m_authorId != 0 && !m_readStatus.RecordRead())
    {
        RefuseUnreadSave(LinkName());
        return false;
    }
    // The link is taken from the two pickers: one that could not be read offers no choice.
    if (!m_readStatus.AllRead())
    {
        ReadStatus::Refuse(_("The author was not saved"), m_readStatus.Unread());
        return false;
    }
    BookAuthorLink::Link link;
    link.isbn = m_isbn;
    if (!GetCbAuthors()->HeldId(_("The author was not saved"), &link.authorId))
        return false;
    link.typeId = SelectedId(GetCbAuthorTypes());
    link.listUnder = GetChListUnder()->GetValue();
    bool listed = false;
    const bool stored =
        BookAuthorLink::Save(m_save, &m_shown, &link, m_authorId != 0 ? LinkName() : wxString(), &listed);
    // Told that another station changed a field the user changed too, the user goes on from
    // what that station stored.
    if (m_save.MetOtherChange())
        ShowLink(link);
    if (!stored)
        return false;
    // The caller's copy follows the database only once the change is committed.
    if (listed && m_listAuthorsId)
        *m_listAuthorsId = link.authorId;
    m_authorId = link.authorId;
    m_readStatus.NoteRecord(LinkName(), true);
    return true;
}

void BookAuthorDlg::OnModify(wxCommandEvent& event)
{
    m_modified = true;
    event.Skip();
}

void BookAuthorDlg::OnAddAuthorTypes(wxCommandEvent&)
{
    RefillAfterEditor(GetCbAuthorTypes(), [this] {
        ParamDlg dialog(this, wxID_ANY, _("Authors types"), kAuthorTypesTable, wxSize(250, 200));
        dialog.Centre(wxBOTH);
        dialog.ShowModal();
    });
}

void BookAuthorDlg::OnAddAuthors(wxCommandEvent&)
{
    RefillAfterEditor(GetCbAuthors(), [this] {
        AuthorsDlg dialog(this, wxID_ANY, _("Authors"));
        dialog.Centre(wxBOTH);
        dialog.ShowModal();
    });
}

void BookAuthorDlg::OnSeeNote(wxCommandEvent&)
{
    ValueEdits::Author author;
    const ReadOutcome read = ValueEdits::LoadAuthor(SelectedId(GetCbAuthors()), &author);
    // A note that could not be read is not "no note".
    if (read.IsUnread())
        ReadStatus::Refuse(_("No note is shown"), _("the author"));
    else if (read.IsRead() && !author.note.empty())
        wxMessageBox(author.note, MessageCaption(), wxOK | wxICON_INFORMATION, this);
}
