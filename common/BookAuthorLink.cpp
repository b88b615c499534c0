#include "common/BookAuthorLink.h"

#include "data/BooksTables.h"
#include "data/UnitOfWork.h"
#include "data/DbValue.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/log.h>

namespace BookAuthorLink
{
namespace
{
// The stored link is addressed by its old author, so changing the author changes this link
// and no other.
wxString UpdateStmt(const Link& link)
{
    wxString set = wxSQL::SetInt(wxEmptyString, "book_has_author.authors_id", link.authorId);
    set = wxSQL::SetInt(set, "book_has_author.authortypes_id", link.typeId);
    wxString where = wxSQL::Where(wxEmptyString, "book_has_author.books_ISBN", link.isbn.Left(63));
    where = wxSQL::WhereInt(where, "book_has_author.authors_id", link.loadedAuthorId);
    return wxSQL::NewWhere(wxSQL::NewUpdate("book_has_author", set), where);
}

wxString ListAuthorStmt(const Link& link)
{
    const wxString set = wxSQL::SetInt(wxEmptyString, "books.list_authors_id", link.authorId);
    const wxString where = wxSQL::Where(wxEmptyString, "books.ISBN", link.isbn);
    return wxSQL::NewWhere(wxSQL::NewUpdate("books", set), where);
}
} // namespace

ReadOutcome Load(const wxString& isbn, int authorId, int* typeId)
{
    ZAVTables tables;
    if (!tables.m_bookHasAuthor)
        return ReadOutcome::UnreadOn(tables.GetDb());
    BookHasAuthorTable& row = *tables.m_bookHasAuthor;
    row.ClearMemberVars();
    SetText(row.books_ISBN, isbn.Left(63));
    row.authors_id = authorId;
    if (!row.QueryOnKeyFields(false))
    {
        LogSqlFailure("Error executing SQL Query");
        return ReadOutcome::UnreadOn(tables.GetDb());
    }
    if (!row.GetNext())
    {
        if (row.RowRefused())
            return ReadOutcome::UnreadOn(tables.GetDb());
        LogSqlFailure("Record can't be loaded\nChanges won't be saved");
        return ReadOutcome::NotFound();
    }
    *typeId = row.authortypes_id;
    return ReadOutcome::Read();
}

bool Save(KeyedSave& save, const Link& link, const wxString& record)
{
    if (link.authorId <= 0)
    {
        wxLogWarning("No author chosen\nChoose an author from the list");
        return false;
    }
    const auto write = [&](ZAVTables& tables) {
        if (!tables.m_bookHasAuthor)
            return false;
        if (tables.CheckIfUnused("books", "books.ISBN", link.isbn) ||
            (link.loadedAuthorId != 0 && tables.CheckIfUnused("authors", "authors.id", link.loadedAuthorId)))
        {
            wxLogWarning("Record not found in the database\nChanges won't be saved");
            return false;
        }
        BookHasAuthorTable& row = *tables.m_bookHasAuthor;
        if (link.loadedAuthorId == 0)
        {
            row.ClearMemberVars();
            SetText(row.books_ISBN, link.isbn.Left(63));
            row.authors_id = link.authorId;
            row.authortypes_id = static_cast<unsigned short>(link.typeId);
            if (!row.Insert())
            {
                wxLogWarning("Error executing SQL INSERT Query");
                return false;
            }
        }
        else if (!row.Update(UpdateStmt(link)))
        {
            wxLogWarning("Error executing SQL UPADTE Query");
            return false;
        }
        if (link.listUnder && !row.Update(ListAuthorStmt(link)))
        {
            wxLogWarning("Error executing SQL UPADTE Query");
            return false;
        }
        return true;
    };
    return save.Run(write, wxString(), record, "book's author") == UnitOutcome::Stored;
}
} // namespace BookAuthorLink
