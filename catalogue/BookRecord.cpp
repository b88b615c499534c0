#include "catalogue/BookRecord.h"

#include "data/BooksTables.h"
#include "data/DbValue.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"

#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kMaxShort = 65535;

unsigned short ToShort(int value)
{
    return static_cast<unsigned short>(std::clamp(value, 0, kMaxShort));
}

void FillBuffers(BooksTable& books, const BookRecord& record)
{
    books.ClearMemberVars();
    SetText(books.ISBN, record.isbn);
    SetText(books.title, record.title);
    SetText(books.keyword, record.keyword);
    SetText(books.level, record.level);
    SetText(books.edition, record.edition);
    SetText(books.volume, record.volume);
    SetText(books.note, record.note);
    books.list_authors_id = record.listAuthorsId;
    books.price = record.price;
    books.publishers_id = ToShort(record.publisherId);
    books.categories_id = ToShort(record.categoryId);
    books.displaycategories_id = ToShort(record.displayCategoryId);
    books.bindings_id = ToShort(record.bindingId);
    books.vatrates_id = ToShort(record.vatId);
    books.contacts_id = record.supplierId;
    books.shippingCategory = ToShort(record.shippingCategory);
    books.hideInWebsite = record.hideInWebsite ? 1 : 0;
    books.toppick = record.toppick ? 1 : 0;
    books.reorderLevel = 0;
    books.quantity = ToShort(record.stock);
}

// An update by key that leaves the stock column as the server has it.
void KeepStockOnUpdate(BooksTable& books)
{
    for (unsigned i = 0; i < books.GetNumCols(); ++i)
    {
        const mysqlColDef& def = books.GetColDef(i);
        if (def.name == "books.quantity")
            books.SetColDefs(i, def.name, def.dataType, def.buffer, def.bufferType, def.bufferSize,
                             false, false, true, false);
    }
}

bool Insert(ZAVTables& tables, const BookRecord& record)
{
    FillBuffers(*tables.m_books, record);
    if (!tables.m_books->Insert())
    {
        LogSqlFailure("Error executing SQL INSERT Query");
        return false;
    }
    return true;
}

bool Update(ZAVTables& tables, const BookRecord& record, int loadedStock)
{
    if (tables.CheckIfUnused("books", "books.ISBN", record.isbn))
    {
        wxLogWarning("Record not found in the database\nChanges won't be saved");
        return false;
    }
    BooksTable books(tables.GetDb(), 0);
    KeepStockOnUpdate(books);
    FillBuffers(books, record);
    if (!books.Update())
    {
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    }
    return record.stock == loadedStock || tables.IncreaseStock(record.isbn, record.stock - loadedStock);
}
} // namespace

namespace BookStore
{
ReadOutcome Load(const wxString& isbn, BookRecord* record)
{
    ZAVTables tables;
    if (!tables.m_books)
        return ReadOutcome::UnreadOn(tables.GetDb());
    BooksTable& books = *tables.m_books;
    books.ClearMemberVars();
    SetText(books.ISBN, isbn);
    if (!books.QueryOnKeyFields())
    {
        LogSqlFailure("Error executing SQL Query");
        return ReadOutcome::UnreadOn(tables.GetDb());
    }
    if (!books.GetNext())
    {
        if (books.RowRefused())
            return ReadOutcome::UnreadOn(tables.GetDb());
        LogSqlFailure("Record can't be loaded\nChanges won't be saved");
        return ReadOutcome::NotFound();
    }
    record->isbn = GetText(books.ISBN);
    record->title = GetText(books.title);
    record->keyword = GetText(books.keyword);
    record->level = GetText(books.level);
    record->edition = GetText(books.edition);
    record->volume = GetText(books.volume);
    record->note = GetText(books.note);
    record->price = books.price;
    record->publisherId = books.publishers_id;
    record->categoryId = books.categories_id;
    record->displayCategoryId = books.displaycategories_id;
    record->bindingId = books.bindings_id;
    record->vatId = books.vatrates_id;
    record->supplierId = books.contacts_id;
    record->stock = books.quantity;
    record->shippingCategory = books.shippingCategory;
    record->hideInWebsite = books.hideInWebsite != 0;
    record->toppick = books.toppick != 0;
    record->listAuthorsId = books.list_authors_id;
    return ReadOutcome::Read();
}

bool Save(KeyedSave& save, const BookRecord& record, bool isNew, int loadedStock)
{
    // Keyed, as the stock is written as a difference: a repeat after a lost answer must find
    // the earlier try stored rather than add the difference again.
    const UnitOutcome outcome = save.Run(
        [&](ZAVTables& tables) {
            return tables.m_books && (isNew ? Insert(tables, record) : Update(tables, record, loadedStock));
        },
        wxString(), wxString::Format("Book %s", record.isbn), "book");
    return outcome == UnitOutcome::Stored;
}
} // namespace BookStore
