#pragma once

#include "data/ConnectionSource.h"
#include "data/Money.h"
#include "data/ReadOutcome.h"
#include "data/UnitOfWork.h"

#include <wx/string.h>

#include <memory>

class mysqlDb;
class mysqlTable;
class OrderItemRow;
class BooksTable;
class OrdersTable;
class ContactsTable;
class CategoriesTable;
class AddressTypesTable;
class PhoneTypesTable;
class DisplayCategoriesTable;
class BindingsTable;
class PublishersTable;
class VatratesTable;
class AuthorTypesTable;
class OrdertreatmentsTable;
class PaymentmethodsTable;
class CountriesTable;
class AddressesTable;
class PlacesTable;
class PhonesTable;
class AuthorsTable;
class BookHasAuthorTable;
class DeliveryHasBookTable;
class DeliveryHasOrderTable;
class DeliveriesTable;
class ClaimsTable;
class OrderDetailsTable;
class SalesTable;
class ReservesTable;
class InvoicesTable;
class DaysalesTable;
class DayvatsTable;
class ResearchesTable;

// The unit of work: one connection for itself alone (autocommit off) and one object of each
// table class on it. An operation reads and writes through them; only the data layer's unit of
// work commits (RunUnitOfWork and the like, through UnitOfWorkDoor), and anyone may roll back.
// Destroying the unit of work without a commit discards everything it wrote and gives the
// connection back to be kept for the next unit of work.
// When no connection could be opened, every table object is null and every operation fails.
class ZAVTables
{
public:
    ZAVTables();
    ~ZAVTables();

    ZAVTables(const ZAVTables&) = delete;
    ZAVTables& operator=(const ZAVTables&) = delete;

    bool OpenDatabaseTables();
    bool CheckTable(mysqlTable* table, const wxString& tableName);
    mysqlTable* GetDbTable(const wxString& tableName) const;
    mysqlDb* GetDb() const { return m_db.get(); }
    static wxString GetTableName(int number);

    bool RollbackTrans();

    // For a unit of work the user may repeat, written by hand rather than through
    // RunKeyedUnitOfWork: claims `key` first thing in the unit. False (logged) when it could
    // not; *storedBefore is true when an earlier unit stored the key already, so that nothing
    // of it is to be written again (the unit rolls back and reports it stored).
    // *recordId, when given, is then the record that unit noted; when it could not be read,
    // the claim fails with *recordUnread set, as the unit's outcome is then not known.
    bool ClaimKey(const ActionKey& key, bool* storedBefore, int* recordId = nullptr, bool* recordUnread = nullptr);
    // Notes with the claimed `key` the new record the unit made, for a window that learns
    // only later that the unit was stored.
    bool NoteKeyRecord(const ActionKey& key, int recordId);

    // Deletes the matching rows; false (logged, the unit rolled back) when it failed. The unit
    // of work it runs in commits.
    bool DeleteWhere(const wxString& tableName, const wxString& column, int value);
    bool DeleteWhere(const wxString& tableName, const wxString& column, const wxString& value);

    // True when no row has the column equal to the value. A failed check counts as "in use",
    // so that nothing is deleted on the strength of it.
    bool CheckIfUnused(const wxString& tableName, const wxString& column, const wxString& value);
    bool CheckIfUnused(const wxString& tableName, const wxString& column, double value);
    bool CheckIfUnused(const wxString& tableName, const wxString& column, int value);
    // Whether a row has the column equal to the value, for a window that asks: Read when one
    // has, NotFound when none has, Unread when the check could not be made (never "in use").
    ReadOutcome FindValue(const wxString& tableName, const wxString& column, const wxString& value);

    // Stock and order status; none of them commits.
    bool GetCurrentStock(const wxString& isbn, int* stock);
    // CheckStock then AddStock.
    bool IncreaseStock(const wxString& isbn, int delta);
    // Reads the book, warning when `delta` would take its stock below 0; false when it
    // cannot be read. Work that must read before it writes reads this first.
    bool CheckStock(const wxString& isbn, int delta);
    // Adds `delta` to the book's stock on the server, kept within 0 .. 65535.
    bool AddStock(const wxString& isbn, int delta);
    bool UpdateOrderStatus(int orderId);
    // Removes the order when it has no line left on the server; *removed, when given, tells
    // whether it did. An order without lines that is not there fails; with `gone` given, that
    // is not logged but told there, for the caller to tell in its own words.
    bool RemoveOrderIfEmpty(int orderId, bool* removed = nullptr, bool* gone = nullptr);
    bool RemoveItemIfEmpty(int lineId);
    bool RemoveEmptyReserve(int clientId);
    // Locks the held book until the end of the transaction and reads its quantity, so that
    // a write that depends on it cannot be overtaken by another station; *found is false
    // when it no longer exists.
    bool LockReserve(int reserveId, int* quantity, bool* found);
    bool GetOrderLines(int orderId, int* lineCount, int* quantity, bool purchaseOrder,
                       const wxString& isbn, bool allLines);
    // Defined in the orders library, with the order line it fills.
    bool GetOrderDetail(int lineId, OrderItemRow* row);

    // Read-only lookups for a window: NotFound for a book not stored, Unread when it could not
    // be read; the outputs are written only when Read. `warn` tells a book not found.
    ReadOutcome GetBookTitle(const wxString& isbn, wxString* title, bool warn);
    ReadOutcome GetBookSupplier(const wxString& isbn, wxString* supplier);
    ReadOutcome GetBookDetails(const wxString& isbn, wxString* title, wxString* authors, wxString* keywords,
                        wxString* publisher, wxString* category, wxString* displayCategory,
                        wxString* binding, wxString* level, wxString* edition, wxString* volume,
                        Rate* vatRate, wxString* supplier, Money* price);
    bool GetDeliveryCheckIn(int deliveryId, int* lineCount, int* quantity, int* notInvoiced);

    std::unique_ptr<ContactsTable> m_contacts;
    std::unique_ptr<CategoriesTable> m_categories;
    std::unique_ptr<AddressTypesTable> m_addressTypes;
    std::unique_ptr<PhoneTypesTable> m_phoneTypes;
    std::unique_ptr<DisplayCategoriesTable> m_displayCategories;
    std::unique_ptr<BindingsTable> m_bindings;
    std::unique_ptr<PublishersTable> m_publishers;
    std::unique_ptr<VatratesTable> m_vatrates;
    std::unique_ptr<AuthorTypesTable> m_authorTypes;
    std::unique_ptr<OrdertreatmentsTable> m_orderTreatments;
    std::unique_ptr<PaymentmethodsTable> m_paymentMethods;
    std::unique_ptr<CountriesTable> m_countries;
    std::unique_ptr<AddressesTable> m_addresses;
    std::unique_ptr<PlacesTable> m_places;
    std::unique_ptr<PhonesTable> m_phones;
    std::unique_ptr<BooksTable> m_books;
    std::unique_ptr<AuthorsTable> m_authors;
    std::unique_ptr<BookHasAuthorTable> m_bookHasAuthor;
    std::unique_ptr<DeliveryHasBookTable> m_deliveryHasBook;
    std::unique_ptr<DeliveryHasOrderTable> m_deliveryHasOrder;
    std::unique_ptr<DeliveriesTable> m_deliveries;
    std::unique_ptr<ClaimsTable> m_claims;
    std::unique_ptr<OrdersTable> m_orders;
    std::unique_ptr<OrderDetailsTable> m_orderDetails;
    std::unique_ptr<SalesTable> m_sales;
    std::unique_ptr<ReservesTable> m_reserves;
    std::unique_ptr<InvoicesTable> m_invoices;
    std::unique_ptr<DaysalesTable> m_daysales;
    std::unique_ptr<DayvatsTable> m_dayvats;
    std::unique_ptr<ResearchesTable> m_researches;

private:
    // The data layer's unit of work commits; no one else can.
    friend class UnitOfWorkDoor;
    bool CommitTrans();
    // Commits a unit that claimed `key`; after a commit whose answer was lost, asks the server
    // whether it stored the key. `failure` tells how, for TellUnitOutcome.
    UnitOutcome CommitKeyed(const ActionKey& key, UnitFailure* failure);

    void DropTables();
    ReadOutcome ReadBook(BooksTable& books, const wxString& isbn);
    bool ReadOrder(OrdersTable& orders, int orderId);
    bool SetPendingFlag(OrdersTable& orders, int contactId);
    bool ReadTotal(const wxString& column, const wxString& where, int* total);

    ConnectionLease m_db;
};
