#include "catalogue/BookSearch.h"

#include "app/Isbn.h"
#include "data/BooksTables.h"
#include "data/DbValue.h"
#include "data/ValueTables.h"
#include "data/ZAVTables.h"
#include "data/wxSQL.h"

#include <wx/log.h>

wxIMPLEMENT_DYNAMIC_CLASS(BookRow, ZAVRow);

namespace
{
// " (a OR b) " of two matches, each built on an empty condition; empty when the value is.
wxString EitherOf(const wxString& a, const wxString& b, const wxString& value)
{
    if (value.empty())
        return wxString();
    return wxString::Format(" (%s OR %s) ", a, b);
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

    wxString condition = EitherOf(wxSQL::WhereLike(wxString(), "authors.lastName", criteria.author),
                                  wxSQL::WhereLike(wxString(), "authors.firstName", criteria.author),
                                  criteria.author);
    condition = wxSQL::WhereLike(condition, "books.ISBN", isbn);
    condition = wxSQL::WhereLike(condition, "books.title", criteria.title);
    condition = wxSQL::WhereLike(condition, "books.level", criteria.level);
    condition = wxSQL::WhereLike(condition, "categories.name", criteria.category);
    condition = wxSQL::WhereLike(condition, "bindings.name", criteria.binding);
    condition = wxSQL::WhereLike(condition, "displaycategories.name", criteria.displayCategory);
    condition = wxSQL::AddWhere(condition,
                                EitherOf(wxSQL::WhereLike2(wxString(), "books.keyword", criteria.keyword),
                                         wxSQL::WhereLike2(wxString(), "books.title", criteria.keyword),
                                         criteria.keyword));
    if (condition.empty())
        condition = " books.ISBN LIKE '%' ";
    return wxString::Format("%s GROUP BY %s", condition, "books.ISBN");
}

wxString Statement(const wxString& condition, const wxString& order)
{
    wxString stmt = wxSQL::NewSelect("books");
    stmt = wxSQL::AddField(stmt, "a1.lastName");
    stmt = wxSQL::AddField(stmt, "a1.firstName");
    stmt = wxSQL::AddField(stmt, "bindings.name");
    stmt = wxSQL::NewFrom(stmt, "books");
    stmt = wxSQL::LeftJoin(stmt, "book_has_author", "books.ISBN", "book_has_author.books_ISBN");
    stmt = wxSQL::LeftJoin(stmt, "authors", "book_has_author.authors_id", "authors.id");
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

bool Load(const wxString& condition, const wxString& order, ArrayOfBookRows* rows)
{
    rows->Clear();
    ZAVTables tables;
    if (!tables.GetDb() || !tables.m_authors || !tables.m_bindings || !tables.m_authorTypes)
        return false;

    // The three joined values land in the unit of work's own author and binding buffers.
    BooksTable books(tables.GetDb(), 3);
    books.SetColDefs(20, "authors.lastName", DB_DATA_TYPE_TEXT, tables.m_authors->lastName,
                     MYSQL_TYPE_VAR_STRING, sizeof tables.m_authors->lastName, false, false, false, true);
    books.SetColDefs(21, "authors.firstName", DB_DATA_TYPE_TEXT, tables.m_authors->firstName,
                     MYSQL_TYPE_VAR_STRING, sizeof tables.m_authors->firstName, false, false, false, true);
    books.SetColDefs(22, "bindings.name", DB_DATA_TYPE_TEXT, tables.m_bindings->name,
                     MYSQL_TYPE_VAR_STRING, sizeof tables.m_bindings->name, false, false, false, true);

    const wxString stmt = Statement(condition, order);
    books.ClearMemberVars();
    if (!books.QueryBySqlStmt(stmt))
    {
        wxLogWarning("Error executing SQL Query : %s", stmt);
        return true;
    }
    while (books.GetNext())
    {
        BookRow row;
        row.isbn = GetText(books.ISBN);
        row.title = GetText(books.title);
        row.author = GetText(tables.m_authors->lastName);
        const wxString firstName = GetText(tables.m_authors->firstName);
        if (!firstName.empty())
            row.author += ", " + firstName;
        row.level = GetText(books.level);
        row.binding = GetText(tables.m_bindings->name);
        row.price = books.price;
        row.stock = books.quantity;
        rows->Add(row);
        books.ClearMemberVars();
    }
    return true;
}
} // namespace BookSearch
