#include "data/BooksTables.h"

#include "data/TableColumns.h"

BooksTable::BooksTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "books", WithExtraColumns(20, extraColumns))
{
    TableColumns columns(*this);
    columns.Text("ISBN", ISBN, true);
    columns.Long("contacts_id", contacts_id);
    columns.Short("vatrates_id", vatrates_id);
    columns.Short("bindings_id", bindings_id);
    columns.Short("displaycategories_id", displaycategories_id);
    columns.Short("categories_id", categories_id);
    columns.Short("publishers_id", publishers_id);
    columns.Text("title", title);
    columns.Text("volume", volume);
    columns.Text("edition", edition);
    columns.Text("level", level);
    columns.Decimal("price", price);
    columns.Short("quantity", quantity);
    columns.Short("reorderLevel", reorderLevel);
    columns.Text("keyword", keyword);
    columns.Text("note", note);
    columns.Long("list_authors_id", list_authors_id);
    columns.Short("shippingCategory", shippingCategory);
    columns.Short("hideInWebsite", hideInWebsite);
    columns.Short("toppick", toppick);
}

AuthorsTable::AuthorsTable(mysqlDb* db, int extraColumns)
    : mysqlTable(db, "authors", WithExtraColumns(4, extraColumns))
{
    TableColumns columns(*this);
    columns.Long("id", id, true);
    columns.Text("lastName", lastName);
    columns.Text("firstName", firstName);
    columns.Text("note", note);
}

BookHasAuthorTable::BookHasAuthorTable(mysqlDb* db) : mysqlTable(db, "book_has_author", 3)
{
    TableColumns columns(*this);
    columns.Text("books_ISBN", books_ISBN, true);
    columns.Long("authors_id", authors_id, true);
    columns.Short("authortypes_id", authortypes_id);
}
