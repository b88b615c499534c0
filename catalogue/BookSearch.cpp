#include "catalogue/BookSearch.h"

#include "data/ConnectionSource.h"
#include "data/ResultStream.h"
#include "app/Isbn.h"
#include "data/BooksTables.h"
#include "data/DbValue.h"
#include "data/ValueTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/log.h>

namespace
{
// " (a OR b) " of two matches, each built on an empty condition; empty when the value is.
wxString EitherOf(const wxString& a, const wxString& b, const wxString& value)
{
    if (value.empty())
        return wxString();
    return wxString::Format(" (%s OR %s) ", a, b);
}

// An exact price as the server writes it; a column it cannot read is 0.
Money PriceOf(const ResultStream& result, unsigned column)
{
    Money price;
    if (!Money::FromText(std::string(result.Bytes(column), result.Length(column)), &price))
        return Money();
    return price;
}

// The books one of whose authors' last or first name starts with the text.
wxString ByAuthor(const wxString& author)
{
    const wxString names = EitherOf(wxSQL::WhereLike(wxString(), "authors.lastName", author),
                                    wxSQL::WhereLike(wxString(), "authors.firstName", author), author);
    if (names.empty())
        return wxString();
    return "books.ISBN IN (SELECT book_has_author.books_ISBN FROM book_has_author JOIN authors"
           " ON book_has_author.authors_id = authors.id WHERE " +
           names + ")";
}
} // namespace

namespace BookSearch
{
bool SearchedIsbn(const wxString& typed, wxString* isbn, wxString* problem)
{
    *isbn = typed;
    isbn->Replace("-", wxString());
    if (!Isbn::IsWholeCode(*isbn))
        return true;
    const wxString whole = Isbn::FromCode(*isbn, problem);
    if (whole.empty())
        return false;
    *isbn = whole;
    return true;
}

wxString Condition(const BookCriteria& criteria)
{
    wxString isbn, problem;
    SearchedIsbn(criteria.isbn, &isbn, &problem);

    wxString condition = ByAuthor(criteria.author);
    condition = wxSQL::WhereLike(condition, "books.ISBN", isbn);
    condition = wxSQL::WhereLike(condition, "books.title", criteria.title);
    condition = wxSQL::WhereLike(condition, "books.level", criteria.level);
    condition = wxSQL::WhereLike(condition, "categories.name", criteria.category);
    condition = wxSQL::WhereLike(condition, "bindings.name", criteria.binding);
    condition = wxSQL::WhereLike(condition, "displaycategories.name", criteria.displayCategory);
    return wxSQL::AddWhere(condition,
                           EitherOf(wxSQL::WhereLike2(wxString(), "books.keyword", criteria.keyword),
                                    wxSQL::WhereLike2(wxString(), "books.title", criteria.keyword),
                                    criteria.keyword));
}

wxString Statement(const wxString& condition, const wxString& order)
{
    // Only what the list shows: the note and the other long texts never travel. The joins
    // are on the value tables' keys, so each book is one row; the server leaves out the
    // category tables when the condition does not name them.
    wxString stmt = "SELECT books.ISBN,books.title,a1.lastName,a1.firstName,books.level,bindings.name,"
                    "books.price,books.quantity";
    stmt = wxSQL::NewFrom(stmt, "books");
    stmt = wxSQL::LeftJoin(stmt, "categories", "books.categories_id", "categories.id");
    stmt = wxSQL::LeftJoin(stmt, "bindings", "books.bindings_id", "bindings.id");
    stmt = wxSQL::LeftJoin(stmt, "displaycategories", "books.displaycategories_id", "displaycategories.id");
    stmt = wxSQL::LeftJoin(stmt, "authors AS a1", "books.list_authors_id", "a1.id");
    if (!condition.empty())
        stmt = wxSQL::NewWhere(stmt, condition);
    if (!order.empty())
        stmt = wxSQL::NewOrder(stmt, order);
    return stmt;
}

ReadOutcome Load(const wxString& condition, const wxString& order, ArrayOfBookRows* rows)
{
    rows->Clear();
    const ConnectionLease db = ConnectionSource::Lend();
    return Load(db.get(), condition, order, rows);
}

ReadOutcome Load(mysqlDb* db, const wxString& condition, const wxString& order, ArrayOfBookRows* rows)
{
    rows->Clear();
    if (!db)
        return ReadOutcome::UnreadOn(nullptr);
    const wxString stmt = Statement(condition, order);
    ResultStream result(db);
    if (!result.Run(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return ReadOutcome::UnreadOn(db);
    }
    while (result.Next())
        rows->AddBytes(result.Bytes(0), result.Length(0), result.Bytes(1), result.Length(1), result.Bytes(2),
                       result.Length(2), result.Bytes(3), result.Length(3), result.Bytes(4), result.Length(4),
                       result.Bytes(5), result.Length(5), PriceOf(result, 6), result.Int(7));
    if (result.Failed())
    {
        rows->Clear();
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return ReadOutcome::UnreadOn(db);
    }
    return ReadOutcome::Read();
}
} // namespace BookSearch
