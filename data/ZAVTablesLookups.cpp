#include "data/ZAVTables.h"

#include "data/BooksTables.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/OrdersTables.h"
#include "data/ValueTables.h"
#include "data/ZAVTablesLog.h"
#include "data/mysqlDb.h"
#include "data/wxSQL.h"

#include <wx/log.h>

#include <memory>

namespace
{
template <size_t N>
void BindText(mysqlTable& table, unsigned index, const char* column, char (&buffer)[N])
{
    table.SetColDefs(index, column, DB_DATA_TYPE_TEXT, buffer, MYSQL_TYPE_VAR_STRING, N, false, false,
                     false, true);
}

void SetIfWanted(wxString* out, const wxString& value)
{
    if (out != nullptr)
        *out = value;
}
} // namespace

ReadOutcome ZAVTables::GetBookTitle(const wxString& isbn, wxString* title, bool warn)
{
    // Without a connection, why there is none is the reason: a server that did not answer is
    // not told as another.
    if (!m_db)
        return ReadOutcome::UnreadOn(nullptr);
    if (title == nullptr)
        return ReadOutcome::Unread();
    auto books = std::make_unique<BooksTable>(m_db.get(), 0);
    const ReadOutcome read = ReadBook(*books, isbn);
    if (!read.IsRead())
    {
        if (warn)
            LogSqlFailure(RecordNotLoadedText());
        return read.Pass();
    }
    *title = GetText(books->title);
    return ReadOutcome::Read();
}

ReadOutcome ZAVTables::GetBookSupplier(const wxString& isbn, wxString* supplier)
{
    if (!m_db)
        return ReadOutcome::UnreadOn(nullptr);
    if (supplier == nullptr)
        return ReadOutcome::Unread();

    auto books = std::make_unique<BooksTable>(m_db.get(), 3);
    auto contacts = std::make_unique<ContactsTable>(m_db.get(), 0);
    books->SetColDefs(20, "contacts.id", DB_DATA_TYPE_INTEGER, &contacts->id, MYSQL_TYPE_LONG,
                      sizeof(contacts->id), false, false, false, true);
    BindText(*books, 21, "contacts.companyName", contacts->companyName);
    BindText(*books, 22, "contacts.accountNumber", contacts->accountNumber);

    wxString stmt = wxSQL::NewSelect("books");
    stmt = wxSQL::AddField(stmt, "contacts.id");
    stmt = wxSQL::AddField(stmt, "contacts.companyName");
    stmt = wxSQL::AddField(stmt, "contacts.accountNumber");
    stmt = wxSQL::LeftJoin(wxSQL::NewFrom(stmt, "books"), "contacts", "books.contacts_id", "contacts.id");
    stmt = wxSQL::NewWhere(stmt, wxSQL::Where(wxString(), "books.ISBN", isbn));

    books->ClearMemberVars(false);
    if (!books->QueryBySqlStmt(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return ReadOutcome::UnreadOn(books->GetDb());
    }
    if (!books->GetNext())
    {
        if (books->RowRefused())
            return ReadOutcome::UnreadOn(books->GetDb());
        LogSqlFailure(RecordNotLoadedText());
        return ReadOutcome::NotFound();
    }

    supplier->clear();
    if (contacts->id != 0)
    {
        *supplier = GetText(contacts->companyName) + wxString::Format(L" (n\u00B0 %04d)", contacts->id);
        const wxString account = GetText(contacts->accountNumber);
        if (!account.empty())
            *supplier += ", account " + account;
    }
    return ReadOutcome::Read();
}

ReadOutcome ZAVTables::GetBookDetails(const wxString& isbn, wxString* title, wxString* authors,
                               wxString* keywords, wxString* publisher, wxString* category,
                               wxString* displayCategory, wxString* binding, wxString* level,
                               wxString* edition, wxString* volume, Rate* vatRate,
                               wxString* supplier, Money* price)
{
    if (!m_db)
        return ReadOutcome::UnreadOn(nullptr);
    if (!m_authors || !m_publishers || !m_categories || !m_displayCategories || !m_bindings ||
        !m_vatrates || !m_contacts || !m_authorTypes)
        return ReadOutcome::Unread();
    mysqlDb* db = m_authors->GetDb();

    const bool defaultTypeExists = !CheckIfUnused("authortypes", "authortypes.isDefault", 1);

    auto localAuthors = std::make_unique<AuthorsTable>(db, 0);
    auto books = std::make_unique<BooksTable>(db, 9);
    BindText(*books, 20, "authors.lastName", m_authors->lastName);
    BindText(*books, 21, "authors.firstName", m_authors->firstName);
    books->SetColDefs(22, "authortypes.isDefault", DB_DATA_TYPE_INTEGER, &m_authorTypes->isDefault,
                      MYSQL_TYPE_SHORT, sizeof(m_authorTypes->isDefault), false, false, false, true);
    BindText(*books, 23, "publishers.name", m_publishers->name);
    BindText(*books, 24, "categories.name", m_categories->name);
    BindText(*books, 25, "displaycategories.name", m_displayCategories->name);
    BindText(*books, 26, "bindings.name", m_bindings->name);
    books->SetColDefs(27, "vatrates.rate", &m_vatrates->rate, false, false, false, true);
    BindText(*books, 28, "contacts.companyName", m_contacts->companyName);

    wxString stmt = wxSQL::NewSelect("books");
    for (unsigned i = 20; i < 29; ++i)
        stmt = wxSQL::AddField(stmt, books->GetColDef(i).name);
    stmt = wxSQL::NewFrom(stmt, "books");
    static const char* const joins[][3] = {
        {"book_has_author", "books.ISBN", "book_has_author.books_ISBN"},
        {"authors", "book_has_author.authors_id", "authors.id"},
        {"publishers", "books.publishers_id", "publishers.id"},
        {"categories", "books.categories_id", "categories.id"},
        {"bindings", "books.bindings_id", "bindings.id"},
        {"displaycategories", "books.displaycategories_id", "displaycategories.id"},
        {"vatrates", "books.vatrates_id", "vatrates.id"},
        {"contacts", "books.contacts_id", "contacts.id"},
        {"authortypes", "book_has_author.authortypes_id", "authortypes.id"},
    };
    for (const auto& join : joins)
        stmt = wxSQL::LeftJoin(stmt, join[0], join[1], join[2]);
    stmt = wxSQL::NewWhere(stmt, wxSQL::Where(wxString(), "books.ISBN", isbn));

    books->ClearMemberVars(false);
    if (!books->QueryBySqlStmt(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return ReadOutcome::UnreadOn(books->GetDb());
    }
    if (!books->GetNext())
    {
        if (books->RowRefused())
            return ReadOutcome::UnreadOn(books->GetDb());
        LogSqlFailure(RecordNotLoadedText());
        return ReadOutcome::NotFound();
    }

    // Of several authors, the one of the default type (usually the writer) is named.
    if (m_authors->lastName[0] != '\0' && m_authorTypes->isDefault == 0 && defaultTypeExists)
    {
        wxString query = wxSQL::NewFrom(wxSQL::NewSelect("authors"), "authors");
        query = wxSQL::LeftJoin(query, "book_has_author", "authors.id", "book_has_author.authors_id");
        query = wxSQL::LeftJoin(query, "authortypes", "book_has_author.authortypes_id", "authortypes.id");
        query = wxSQL::NewWhere(query, wxSQL::WhereInt(wxSQL::Where(wxString(), "book_has_author.books_ISBN", isbn),
                                                       "authortypes.isDefault", 1));
        localAuthors->ClearMemberVars(false);
        // An author of another type is not named as the writer because the writer could not be read.
        if (!localAuthors->QueryBySqlStmt(query))
        {
            LogSqlFailure("Error executing SQL Query : %s", query);
            return ReadOutcome::UnreadOn(db);
        }
        if (localAuthors->GetNext())
        {
            SetText(m_authors->lastName, GetText(localAuthors->lastName));
            SetText(m_authors->firstName, GetText(localAuthors->firstName));
        }
        else if (localAuthors->RowRefused())
            return ReadOutcome::UnreadOn(db);
    }

    SetIfWanted(title, GetText(books->title));
    if (authors != nullptr)
    {
        *authors = GetText(m_authors->lastName);
        const wxString firstName = GetText(m_authors->firstName);
        if (!firstName.empty())
            *authors += ", " + firstName;
    }
    SetIfWanted(keywords, GetText(books->keyword));
    SetIfWanted(publisher, GetText(m_publishers->name));
    SetIfWanted(category, GetText(m_categories->name));
    SetIfWanted(displayCategory, GetText(m_displayCategories->name));
    SetIfWanted(binding, GetText(m_bindings->name));
    SetIfWanted(level, GetText(books->level));
    SetIfWanted(edition, GetText(books->edition));
    SetIfWanted(volume, GetText(books->volume));
    if (vatRate != nullptr)
        *vatRate = m_vatrates->rate;
    SetIfWanted(supplier, GetText(m_contacts->companyName));
    if (price != nullptr)
        *price = books->price;
    return ReadOutcome::Read();
}

bool ZAVTables::ReadTotal(const wxString& column, const wxString& where, int* total)
{
    const wxString stmt = wxSQL::NewWhere(wxSQL::NewFrom(wxSQL::Sum(wxString(), column), "delivery_has_book"), where);
    my_bool isNull = 0;
    return m_db->ExecSql(stmt) && m_db->GetNext() &&
           m_db->GetData(1, MYSQL_TYPE_LONG, total, 0, &isNull);
}

bool ZAVTables::GetDeliveryCheckIn(int deliveryId, int* lineCount, int* quantity, int* notInvoiced)
{
    if (lineCount == nullptr || quantity == nullptr || notInvoiced == nullptr)
        return false;
    *lineCount = 0;
    *quantity = 0;
    *notInvoiced = 0;
    if (!m_db)
        return false;

    const wxString where = wxSQL::WhereInt(wxString(), "delivery_has_book.deliveries_id", deliveryId);
    if (!ReadTotal("delivery_has_book.quantity", where, quantity))
        return false;

    auto lines = std::make_unique<DeliveryHasBookTable>(m_db.get(), 0);
    lines->ClearMemberVars(false);
    lines->m_whereClause = where;
    *lineCount = lines->Count("*");
    lines.reset();
    if (*lineCount < 0)
    {
        *lineCount = 0;
        return false;
    }

    return ReadTotal("delivery_has_book.notInvoicedQty", where, notInvoiced);
}
