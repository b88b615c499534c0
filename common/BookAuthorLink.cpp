#include "common/BookAuthorLink.h"

#include "data/BooksTables.h"
#include "data/UnitOfWork.h"
#include "data/DbValue.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <functional>

namespace BookAuthorLink
{
namespace
{
// The stored link is named by its book and its author as the window read it, so that changing
// the author changes this link and no other.
RowKey LinkKey(const wxString& isbn, int authorId)
{
    wxString where = wxSQL::Where(wxEmptyString, "book_has_author.books_ISBN", isbn.Left(63));
    where = wxSQL::WhereInt(where, "book_has_author.authors_id", authorId);
    return {"book_has_author", where};
}

wxString BookGone(const wxString& isbn)
{
    return wxString::Format("Book %s was deleted at another station: the author was not saved", isbn);
}

// The book listed under the link's author: a statement of its own in the link's unit, which
// must meet the book's row.
bool ListUnder(ZAVTables& tables, const Link& link)
{
    const wxString set = wxSQL::SetInt(wxEmptyString, "books.list_authors_id", link.authorId);
    const wxString where = wxSQL::Where(wxEmptyString, "books.ISBN", link.isbn);
    long matched = 0;
    if (!tables.m_bookHasAuthor ||
        !tables.m_bookHasAuthor->Update(wxSQL::NewWhere(wxSQL::NewUpdate("books", set), where), &matched))
    {
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    }
    if (matched == 1)
        return true;
    wxLogWarning("%s", BookGone(link.isbn));
    return false;
}
} // namespace

const RecordFields<Link>& LinkFields()
{
    static const RecordFields<Link> fields = [] {
        RecordFields<Link> f;
        f.Int("book_has_author.authors_id", _("Author"), &Link::authorId)
            .Int("book_has_author.authortypes_id", _("Author type"), &Link::typeId);
        return f;
    }();
    return fields;
}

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

bool Save(KeyedSave& save, Link* shown, Link* typed, const wxString& record, bool* listed)
{
    *listed = false;
    if (typed->authorId <= 0)
    {
        wxLogWarning("No author chosen\nChoose an author from the list");
        return false;
    }
    const Link link = *typed;
    // The book follows a link the user listed it under, or one listed under whose author the user
    // changed; otherwise the book's list author is left as another station may have set it.
    const bool list = link.listUnder && (shown->authorId == 0 || !shown->listUnder || link.authorId != shown->authorId);
    if (shown->authorId == 0)
    {
        const auto write = [&](ZAVTables& tables) {
            if (!tables.m_bookHasAuthor)
                return false;
            const ReadOutcome book = tables.FindValue("books", "books.ISBN", link.isbn);
            if (book.IsNotFound())
                wxLogWarning("%s", BookGone(link.isbn));
            if (!book.IsRead())
                return false;
            BookHasAuthorTable& row = *tables.m_bookHasAuthor;
            row.ClearMemberVars();
            SetText(row.books_ISBN, link.isbn.Left(63));
            row.authors_id = link.authorId;
            row.authortypes_id = static_cast<unsigned short>(link.typeId);
            if (!row.Insert())
            {
                wxLogWarning("Error executing SQL INSERT Query");
                return false;
            }
            return !list || ListUnder(tables, link);
        };
        if (save.Run(write, wxString(), wxString(), "book's author") != UnitOutcome::Stored)
            return false;
        *shown = link;
        save.Shows(LinkFields().Image(link));
        *listed = list;
        return true;
    }
    const int shownAuthor = shown->authorId;
    // The link as stored, the book's listing as the window read it: the link's row does not hold it.
    const auto reload = [&](Link* stored) {
        stored->isbn = link.isbn;
        stored->authorId = shownAuthor;
        stored->listUnder = shown->listUnder;
        return Load(link.isbn, shownAuthor, &stored->typeId);
    };
    std::function<bool(ZAVTables&)> also;
    if (list)
        also = [&link](ZAVTables& tables) { return ListUnder(tables, link); };
    const UnitOutcome outcome = LinkFields().Save(save, LinkKey(link.isbn, shownAuthor), typed, reload, also,
                                                  "Error executing SQL UPADTE Query", record, "book's author", shown);
    if (outcome == UnitOutcome::Stored)
    {
        *shown = *typed;
        *listed = list;
    }
    return outcome == UnitOutcome::Stored;
}
} // namespace BookAuthorLink
