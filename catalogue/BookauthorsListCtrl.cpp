#include "catalogue/BookauthorsListCtrl.h"

#include "app/MainFrameForms.h"
#include "app/ZAVApp.h"
#include "catalogue/BooksIds.h"
#include "common/BookAuthorDlg.h"
#include "common/Questions.h"
#include "common/DeleteUnit.h"
#include "data/BooksTables.h"
#include "data/DbValue.h"
#include "data/ValueTables.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/intl.h>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

wxIMPLEMENT_DYNAMIC_CLASS(BookauthorRow, ZAVRow);

wxBEGIN_EVENT_TABLE(BookauthorsListCtrl, ZAVListCtrl)
    EVT_LIST_ITEM_ACTIVATED(BooksIds::EdAuthors, BookauthorsListCtrl::OnActivate)
    EVT_LIST_COL_CLICK(wxID_ANY, BookauthorsListCtrl::OnColClick)
wxEND_EVENT_TABLE()

namespace
{
const BookauthorRow& Row(ZAVRow** row)
{
    return *static_cast<const BookauthorRow*>(*row);
}
} // namespace

int BookauthorsListCtrl::SortType(ZAVRow** first, ZAVRow** second)
{
    return ZAVApp::SortString(Row(first).type, Row(second).type);
}

int BookauthorsListCtrl::SortLastname(ZAVRow** first, ZAVRow** second)
{
    return ZAVApp::SortString(Row(first).lastName, Row(second).lastName);
}

int BookauthorsListCtrl::SortFirstname(ZAVRow** first, ZAVRow** second)
{
    return ZAVApp::SortString(Row(first).firstName, Row(second).firstName);
}

BookauthorsListCtrl::BookauthorsListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style)
    : ZAVListCtrl(parent, id, _("the authors"), pos, size, style)
{
    SetConfigPath("BookAuthors/");
    AllocColumns(4);
    AddColumn(0, _("Type"), 20, SortType, true, false, true);
    AddColumn(1, _("Last name"), 35, SortLastname, true, false, true, ColumnHolds::Name);
    AddColumn(2, _("First name"), 35, SortFirstname, true, false, true);
    AddColumn(3, _("Note"), 10, nullptr, false, false, true);
    LoadConfig();
    wxMenu* popup = GetPopupMenu();
    popup->AppendSeparator();
    wxMenuItem* remove = new wxMenuItem(popup, BooksIds::PopupRemoveAuthor, _("Remove"), _("Remove author"));
    remove->SetBitmap(MainFrameBitmaps(24));
    popup->Append(remove);
    ResizeColumns();
    SetItemCount(0);
}

int BookauthorsListCtrl::GetId(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.GetCount()))
        return -1;
    return m_rows[static_cast<size_t>(row)].authorId;
}

wxString BookauthorsListCtrl::OnGetItemText(long row, long column) const
{
    if (row < 0 || row >= static_cast<long>(m_rows.GetCount()) || column < 0 || column >= GetColUsed())
        return wxString();
    const BookauthorRow& author = m_rows[static_cast<size_t>(row)];
    switch (GetColumn(static_cast<int>(column)).fieldId)
    {
    case 0: return author.type;
    case 1: return author.lastName;
    case 2: return author.firstName;
    case 3: return author.hasNote ? "!" : "";
    default: return wxString();
    }
}

int BookauthorsListCtrl::OnGetItemImage(long) const
{
    return 0;
}

void BookauthorsListCtrl::Sort(int column)
{
    if (column < 0 || column >= GetColUsed())
        return;
    ShowSorted(m_rows, GetColSort(column));
}

bool BookauthorsListCtrl::GetValues(int* listAuthorsId)
{
    if (listAuthorsId != nullptr)
        m_listAuthorsId = listAuthorsId;
    ZAVTables tables;
    Reload(m_rows, [&](ArrayOfBookauthorRows* fresh) {
        // A book not yet stored has no authors to read.
        if (m_isbn.empty())
            return true;
        if (tables.GetDb() == nullptr)
            return false;
        AuthorTypesTable types(tables.GetDb());
        AuthorsTable authors(tables.GetDb(), 1);
        authors.SetColDefs(4, "authortypes.name", DB_DATA_TYPE_TEXT, types.name, MYSQL_TYPE_VAR_STRING,
                           sizeof types.name, false, false, false, true);

        wxString stmt = wxSQL::NewSelect("authors");
        stmt = wxSQL::AddField(stmt, "authortypes.name");
        stmt = wxSQL::NewFrom(stmt, "authors");
        stmt = wxSQL::LeftJoin(stmt, "book_has_author", "authors.id", "book_has_author.authors_id");
        stmt = wxSQL::LeftJoin(stmt, "books", "book_has_author.books_ISBN", "books.ISBN");
        stmt = wxSQL::LeftJoin(stmt, "authortypes", "book_has_author.authortypes_id", "authortypes.id");
        stmt = wxSQL::NewWhere(stmt, wxSQL::Where(wxString(), "book_has_author.books_ISBN", m_isbn));

        authors.ClearMemberVars();
        if (!authors.QueryBySqlStmt(stmt))
        {
            LogSqlFailure("Error executing SQL Query : %s", stmt);
            return false;
        }
        while (authors.GetNext())
        {
            BookauthorRow row;
            row.authorId = authors.id;
            row.type = GetText(types.name);
            row.lastName = GetText(authors.lastName);
            if (m_listAuthorsId != nullptr && *m_listAuthorsId == authors.id)
                row.lastName += " *";
            row.firstName = GetText(authors.firstName);
            row.hasNote = authors.note[0] != '\0';
            fresh->Add(row);
            authors.ClearMemberVars();
        }
        return !authors.RowRefused();
    });
    ShowSorted(m_rows, nullptr);
    return IsRead();
}

void BookauthorsListCtrl::OnActivate(wxListEvent& event)
{
    const long index = event.GetIndex();
    if (index < 0 || index >= static_cast<long>(m_rows.GetCount()))
        return;
    const int authorId = m_rows[static_cast<size_t>(index)].authorId;
    BookAuthorDlg dialog(this, wxID_ANY,
                         wxString::Format(wxString(L"Author n\u00b0 %04d in book %s"), authorId, m_isbn),
                         m_isbn);
    if (!dialog.LoadValues(authorId, m_listAuthorsId))
    {
        TellUnread(wxString::Format(L"Author n\u00b0 %04d of book %s", authorId, m_isbn));
        return;
    }
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
    if (dialog.IsModified())
        GetValues(nullptr);
}

void BookauthorsListCtrl::DeleteSelected()
{
    const int selected = GetSelectedItemCount();
    if (selected == 0)
        return;
    const wxString question = selected == 1 ? _("Delete this record?") : _("Delete all these records?");
    if (wxMessageBox(question, wxTheApp ? wxTheApp->GetAppName() : wxString(),
                     wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK)
        return;

    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    {
        const wxString where = wxSQL::WhereInt(wxSQL::Where(wxString(), "book_has_author.books_ISBN", m_isbn),
                                               "book_has_author.authors_id", GetId(static_cast<int>(row)));
        RunDelete(
            [&](ZAVTables& tables) {
                if (!tables.m_bookHasAuthor)
                    return false;
                if (tables.m_bookHasAuthor->DeleteWhere(where))
                    return true;
                LogSqlFailure("Error executing SQL Query - FROM : %s - WHERE : %s - ORDER %s", wxString(), where,
                              wxString());
                return false;
            },
            _("the author's link to the book"));
    }
    GetValues(nullptr);
}

void BookauthorsListCtrl::OnColClick(wxListEvent& event)
{
    Sort(event.GetColumn());
}
