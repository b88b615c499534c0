#include "catalogue/BookRecord.h"

#include "data/BooksTables.h"
#include "data/DbValue.h"
#include "data/RecordFields.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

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

// The fields the editor stores as it shows them, in the words of its form.
const RecordFields<BookRecord>& Fields()
{
    static const RecordFields<BookRecord> fields = [] {
        RecordFields<BookRecord> f;
        f.Text("books.title", _("Title"), &BookRecord::title)
            .Text("books.keyword", _("Keywords"), &BookRecord::keyword)
            .Int("books.publishers_id", _("Publisher"), &BookRecord::publisherId)
            .Int("books.categories_id", _("Category"), &BookRecord::categoryId)
            .Int("books.displaycategories_id", _("Display category"), &BookRecord::displayCategoryId)
            .Int("books.bindings_id", _("Binding"), &BookRecord::bindingId)
            .Text("books.level", _("Level"), &BookRecord::level)
            .Text("books.edition", _("Edition"), &BookRecord::edition)
            .Text("books.volume", _("Volume"), &BookRecord::volume)
            .Amount("books.price", _("Price (Frs)"), &BookRecord::price)
            .Int("books.vatrates_id", _("VAT"), &BookRecord::vatId)
            .Int("books.contacts_id", _("Preferred supplier"), &BookRecord::supplierId)
            .Int("books.shippingCategory", _("Shipping category"), &BookRecord::shippingCategory)
            .Int("books.hideInWebsite", _("Invisible on website"), &BookRecord::hideInWebsite)
            .Int("books.toppick", _("Toppick"), &BookRecord::toppick)
            .Text("books.note", _("Note"), &BookRecord::note);
        return f;
    }();
    return fields;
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

RowImage Image(const BookRecord& record)
{
    return Fields().Image(record);
}

bool Save(KeyedSave& save, BookRecord* record, bool isNew, int loadedStock)
{
    const wxString name = wxString::Format(_("Book %s"), record->isbn);
    if (isNew)
    {
        // Keyed, so that a repeat after a lost answer finds the earlier try stored rather than
        // meet the book it made.
        const UnitOutcome outcome = save.Run(
            [&](ZAVTables& tables) { return tables.m_books && Insert(tables, *record); }, wxString(), name, "book");
        if (outcome == UnitOutcome::Stored)
            save.Shows(Image(*record));
        return outcome == UnitOutcome::Stored;
    }
    // The stock is written as a difference, in the same unit as the fields: a repeat after a
    // lost answer finds the earlier try stored rather than add the difference again.
    std::function<bool(ZAVTables&)> stock;
    if (record->stock != loadedStock)
        stock = [&](ZAVTables& tables) { return tables.IncreaseStock(record->isbn, record->stock - loadedStock); };
    const wxString isbn = record->isbn;
    const auto reload = [isbn](BookRecord* stored) { return Load(isbn, stored); };
    return Fields().Save(save, RowKey::ByText("books", "books.ISBN", isbn), record, reload, stock, wxString(), name,
                         "book") == UnitOutcome::Stored;
}
} // namespace BookStore
