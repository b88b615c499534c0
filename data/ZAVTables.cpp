#include "data/ZAVTables.h"

#include "data/BooksTables.h"
#include "data/ConnectionSource.h"
#include "data/ContactsTables.h"
#include "data/OrdersTables.h"
#include "data/SalesTables.h"
#include "data/ValueTables.h"
#include "data/ZAVTablesLog.h"
#include "data/mysqlDb.h"
#include "data/wxSQL.h"

#include <wx/log.h>

#include <array>

ZAVTables::ZAVTables()
{
    // A connection that could not be lent was told of by the lending, by the server's name.
    if (!OpenDatabaseTables() && m_db)
        wxLogError("Unable to open database tables");
}

ZAVTables::~ZAVTables()
{
    // The table objects release their statements before the connection is given back.
    DropTables();
    m_db.GiveBack();
}

void ZAVTables::DropTables()
{
    m_contacts.reset();
    m_categories.reset();
    m_addressTypes.reset();
    m_phoneTypes.reset();
    m_displayCategories.reset();
    m_bindings.reset();
    m_publishers.reset();
    m_vatrates.reset();
    m_authorTypes.reset();
    m_orderTreatments.reset();
    m_paymentMethods.reset();
    m_countries.reset();
    m_addresses.reset();
    m_places.reset();
    m_phones.reset();
    m_books.reset();
    m_authors.reset();
    m_bookHasAuthor.reset();
    m_deliveryHasBook.reset();
    m_deliveryHasOrder.reset();
    m_deliveries.reset();
    m_claims.reset();
    m_orders.reset();
    m_orderDetails.reset();
    m_sales.reset();
    m_reserves.reset();
    m_invoices.reset();
    m_daysales.reset();
    m_dayvats.reset();
    m_researches.reset();
}

bool ZAVTables::OpenDatabaseTables()
{
    DropTables();
    m_db = ConnectionSource::Lend();
    if (!m_db)
        return false;

    mysqlDb* db = m_db.get();
    m_contacts = std::make_unique<ContactsTable>(db, 0);
    CheckTable(m_contacts.get(), "contacts");
    m_categories = std::make_unique<CategoriesTable>(db);
    CheckTable(m_categories.get(), "categories");
    m_addressTypes = std::make_unique<AddressTypesTable>(db);
    CheckTable(m_addressTypes.get(), "addresstypes");
    m_phoneTypes = std::make_unique<PhoneTypesTable>(db);
    CheckTable(m_phoneTypes.get(), "phonetypes");
    m_displayCategories = std::make_unique<DisplayCategoriesTable>(db);
    CheckTable(m_displayCategories.get(), "displaycategories");
    m_bindings = std::make_unique<BindingsTable>(db);
    CheckTable(m_bindings.get(), "bindings");
    m_publishers = std::make_unique<PublishersTable>(db);
    CheckTable(m_publishers.get(), "publishers");
    m_vatrates = std::make_unique<VatratesTable>(db);
    CheckTable(m_vatrates.get(), "vatrates");
    m_authorTypes = std::make_unique<AuthorTypesTable>(db);
    CheckTable(m_authorTypes.get(), "authortypes");
    m_orderTreatments = std::make_unique<OrdertreatmentsTable>(db);
    CheckTable(m_orderTreatments.get(), "ordertreatments");
    m_paymentMethods = std::make_unique<PaymentmethodsTable>(db);
    CheckTable(m_paymentMethods.get(), "paymentmethods");
    m_countries = std::make_unique<CountriesTable>(db);
    CheckTable(m_countries.get(), "countries");
    m_addresses = std::make_unique<AddressesTable>(db, 0);
    CheckTable(m_addresses.get(), "addresses");
    m_places = std::make_unique<PlacesTable>(db, 0);
    CheckTable(m_places.get(), "places");
    m_phones = std::make_unique<PhonesTable>(db, 0);
    CheckTable(m_phones.get(), "phones");
    m_books = std::make_unique<BooksTable>(db, 0);
    CheckTable(m_books.get(), "books");
    m_authors = std::make_unique<AuthorsTable>(db, 0);
    CheckTable(m_authors.get(), "authors");
    m_bookHasAuthor = std::make_unique<BookHasAuthorTable>(db);
    CheckTable(m_bookHasAuthor.get(), "book_has_author");
    m_deliveryHasBook = std::make_unique<DeliveryHasBookTable>(db, 0);
    CheckTable(m_deliveryHasBook.get(), "delivery_has_book");
    m_deliveryHasOrder = std::make_unique<DeliveryHasOrderTable>(db);
    CheckTable(m_deliveryHasOrder.get(), "delivery_has_order");
    m_deliveries = std::make_unique<DeliveriesTable>(db, 0);
    CheckTable(m_deliveries.get(), "deliveries");
    m_claims = std::make_unique<ClaimsTable>(db, 0);
    CheckTable(m_claims.get(), "claims");
    m_orders = std::make_unique<OrdersTable>(db, 0);
    CheckTable(m_orders.get(), "orders");
    m_orderDetails = std::make_unique<OrderDetailsTable>(db, 0);
    CheckTable(m_orderDetails.get(), "orderdetails");
    m_sales = std::make_unique<SalesTable>(db, 0);
    CheckTable(m_sales.get(), "sales");
    m_reserves = std::make_unique<ReservesTable>(db, 0);
    CheckTable(m_reserves.get(), "reserves");
    m_invoices = std::make_unique<InvoicesTable>(db);
    CheckTable(m_invoices.get(), "invoices");
    m_daysales = std::make_unique<DaysalesTable>(db);
    CheckTable(m_daysales.get(), "daysales");
    m_dayvats = std::make_unique<DayvatsTable>(db);
    CheckTable(m_dayvats.get(), "dayvats");
    m_researches = std::make_unique<ResearchesTable>(db, 0);
    return CheckTable(m_researches.get(), "researches");
}

bool ZAVTables::CheckTable(mysqlTable* table, const wxString& tableName)
{
    if (table == nullptr)
    {
        wxLogError("Unable to create '%s' table instance", tableName);
        return false;
    }
    return table->Open(false, false);
}

mysqlTable* ZAVTables::GetDbTable(const wxString& tableName) const
{
    if (!m_db)
        return nullptr;
    const std::array<mysqlTable*, 30> tables = {
        m_contacts.get(),       m_categories.get(),    m_addressTypes.get(),  m_phoneTypes.get(),
        m_displayCategories.get(), m_bindings.get(),   m_publishers.get(),    m_vatrates.get(),
        m_authorTypes.get(),    m_orderTreatments.get(), m_paymentMethods.get(), m_countries.get(),
        m_addresses.get(),      m_places.get(),        m_phones.get(),        m_books.get(),
        m_authors.get(),        m_bookHasAuthor.get(), m_deliveryHasBook.get(), m_deliveryHasOrder.get(),
        m_deliveries.get(),     m_claims.get(),        m_orders.get(),        m_orderDetails.get(),
        m_sales.get(),          m_reserves.get(),      m_invoices.get(),      m_daysales.get(),
        m_dayvats.get(),        m_researches.get()};
    for (mysqlTable* table : tables)
    {
        if (table != nullptr && table->GetTableName() == tableName)
            return table;
    }
    return nullptr;
}

wxString ZAVTables::GetTableName(int number)
{
    switch (number)
    {
    case 1: return "categories";
    case 2:
    case 3: return "addresstypes";
    case 4:
    case 5: return "phonetypes";
    case 6: return "displaycategories";
    case 7: return "bindings";
    case 8: return "publishers";
    case 9: return "vatrates";
    case 10: return "authortypes";
    case 11: return "ordertreatments";
    case 12: return "paymentmethods";
    case 13: return "countries";
    default: return wxString();
    }
}

bool ZAVTables::CommitTrans()
{
    return m_db && m_db->CommitTrans();
}

bool ZAVTables::RollbackTrans()
{
    return m_db && m_db->RollbackTrans();
}

namespace
{
bool DeleteRows(ZAVTables& tables, mysqlTable* table, const wxString& condition)
{
    if (table == nullptr)
        return false;
    if (table->DeleteWhere(condition))
        return true;
    LogQueryFailure(wxString(), condition, wxString());
    tables.RollbackTrans();
    return false;
}

// Read when a row meets the condition, NotFound when none does.
ReadOutcome FindRow(mysqlTable* table, const wxString& condition)
{
    if (table == nullptr)
        return ReadOutcome::Unread();
    table->ClearMemberVars(false);
    table->m_fromClause.clear();
    table->m_whereClause = condition;
    table->m_orderByClause.clear();
    if (!table->Query(false))
    {
        LogQueryFailure(table->m_fromClause, table->m_whereClause, table->m_orderByClause);
        return ReadOutcome::UnreadOn(table->GetDb());
    }
    // A row the server sent but that could not be read is still a row: the value is in use.
    if (table->GetNext() || table->RowRefused())
        return ReadOutcome::Read();
    return ReadOutcome::NotFound();
}

// A failed check counts as "in use".
bool IsUnused(mysqlTable* table, const wxString& condition)
{
    return FindRow(table, condition).IsNotFound();
}
} // namespace

bool ZAVTables::DeleteWhere(const wxString& tableName, const wxString& column, int value)
{
    return DeleteRows(*this, GetDbTable(tableName), wxSQL::WhereInt(wxString(), column, value));
}

bool ZAVTables::DeleteWhere(const wxString& tableName, const wxString& column, const wxString& value)
{
    return DeleteRows(*this, GetDbTable(tableName), wxSQL::Where(wxString(), column, value));
}

bool ZAVTables::CheckIfUnused(const wxString& tableName, const wxString& column, const wxString& value)
{
    return IsUnused(GetDbTable(tableName), wxSQL::Where(wxString(), column, value));
}

ReadOutcome ZAVTables::FindValue(const wxString& tableName, const wxString& column, const wxString& value)
{
    return FindRow(GetDbTable(tableName), wxSQL::Where(wxString(), column, value));
}

bool ZAVTables::CheckIfUnused(const wxString& tableName, const wxString& column, double value)
{
    return IsUnused(GetDbTable(tableName), wxSQL::WhereDouble(wxString(), column, value));
}

bool ZAVTables::CheckIfUnused(const wxString& tableName, const wxString& column, int value)
{
    return IsUnused(GetDbTable(tableName), wxSQL::WhereInt(wxString(), column, value));
}
