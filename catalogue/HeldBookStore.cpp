#include "catalogue/HeldBookStore.h"

#include "data/DbValue.h"
#include "data/RecordFields.h"
#include "data/SalesTables.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/log.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
wxString HeldName(int id)
{
    return wxString::Format(L"Book held n\u00b0 %04d", id);
}

// The fields the dialog stores as it shows them, in the words of its form.
const RecordFields<HeldBook>& Fields()
{
    static const RecordFields<HeldBook> fields = [] {
        RecordFields<HeldBook> f;
        f.Int("reserves.damagedQuantity", "Damaged qty", &HeldBook::damaged)
            .Text("reserves.note", "Note", &HeldBook::note);
        return f;
    }();
    return fields;
}

// The quantity typed for a stored held book, written while the row still holds the quantity
// the dialog loaded, with its stock moved when `transfer`.
bool WriteQuantity(ZAVTables& tables, const HeldBook& book, int loadedQuantity, bool transfer)
{
    if (book.quantity == loadedQuantity)
        return true;
    int held = 0;
    bool found = false;
    if (!tables.LockReserve(book.id, &held, &found))
        return false;
    // The fields' save locked the row before this runs: it is there.
    wxASSERT(found);
    // A till may have sold from it meanwhile: the typed quantity would undo that sale.
    if (held != loadedQuantity)
    {
        wxLogWarning("%s was changed at another station (%d held now)\nChanges won't be saved", HeldName(book.id), held);
        return false;
    }
    const wxString stmt = wxSQL::NewWhere(
        wxSQL::NewUpdate("reserves", wxSQL::SetInt(wxString(), "reserves.quantity", book.quantity)),
        wxSQL::WhereInt(wxString(), "reserves.id", book.id));
    long matched = 0;
    if (!tables.m_reserves->Update(stmt, &matched) || matched != 1)
    {
        LogSqlFailure("Error executing SQL UPADTE Query");
        return false;
    }
    return !transfer || tables.IncreaseStock(book.isbn, loadedQuantity - book.quantity);
}
} // namespace

namespace HeldBookStore
{
ReadOutcome Load(int id, HeldBook* book)
{
    ZAVTables tables;
    if (!tables.GetDb())
        return ReadOutcome::UnreadOn(nullptr);
    ReservesTable reserves(tables.GetDb(), 1);
    char title[TextBytes(255)] = {};
    reserves.SetColDefs(10, "books.title", DB_DATA_TYPE_TEXT, title, MYSQL_TYPE_VAR_STRING, sizeof title,
                        false, false, false, true);

    wxString stmt = wxSQL::AddField(wxSQL::NewSelect("reserves"), "books.title");
    stmt = wxSQL::LeftJoin(wxSQL::NewFrom(stmt, "reserves"), "books", "reserves.books_ISBN", "books.ISBN");
    stmt = wxSQL::NewWhere(stmt, wxSQL::WhereInt(wxString(), "reserves.id", id));
    reserves.ClearMemberVars(false);
    if (!reserves.QueryBySqlStmt(stmt))
    {
        LogSqlFailure("Error executing SQL Query : %s", stmt);
        return ReadOutcome::UnreadOn(tables.GetDb());
    }
    if (!reserves.GetNext())
    {
        if (reserves.RowRefused())
            return ReadOutcome::UnreadOn(tables.GetDb());
        LogSqlFailure("Record can't be loaded\nChanges won't be saved");
        return ReadOutcome::NotFound();
    }
    book->id = id;
    book->clientId = reserves.contacts_id;
    book->isbn = GetText(reserves.books_ISBN);
    book->title = GetText(title);
    book->orderId = reserves.orders_id;
    book->deliveryId = reserves.deliveries_id;
    book->note = GetText(reserves.note);
    book->quantity = reserves.quantity;
    book->damaged = reserves.damagedQuantity;
    book->price = reserves.price;
    book->date = GetDate(reserves.date);
    return ReadOutcome::Read();
}

wxString TransferQuestion(int loadedQuantity, int newQuantity)
{
    if (loadedQuantity > newQuantity)
        return "Quantities changed\nTransfer to stock?";
    if (loadedQuantity < newQuantity)
        return "Quantities changed\nTransfer from stock?";
    return wxString();
}

RowImage Image(const HeldBook& book)
{
    return Fields().Image(book);
}

bool Save(KeyedSave& save, HeldBook* edited, int loadedQuantity, bool transfer)
{
    const HeldBook& book = *edited;
    if (book.id == 0)
    {
        const auto insert = [&](ZAVTables& tables, int* newId) {
            if (!tables.m_reserves)
                return false;
            ReservesTable& reserves = *tables.m_reserves;
            reserves.ClearMemberVars(false);
            reserves.id = 0;
            reserves.contacts_id = book.clientId;
            reserves.orders_id = book.orderId;
            reserves.deliveries_id = book.deliveryId;
            SetText(reserves.books_ISBN, book.isbn);
            SetText(reserves.note, book.note);
            reserves.price = book.price;
            SetDate(reserves.date, book.date);
            reserves.quantity = static_cast<unsigned short>(book.quantity);
            reserves.damagedQuantity = static_cast<unsigned short>(book.damaged);
            if (transfer && !tables.IncreaseStock(book.isbn, loadedQuantity - book.quantity))
                return false;
            if (!reserves.Insert())
            {
                wxLogWarning("Error executing SQL INSERT Query");
                return false;
            }
            *newId = reserves.GetInsertedId();
            return *newId > 0 && tables.NoteKeyRecord(save.Key(), *newId) && tables.RemoveEmptyReserve(book.clientId);
        };
        int id = 0;
        const UnitOutcome outcome = save.SaveNew("reserves", &id, Image(book), insert, wxString(), "held book");
        if (outcome != UnitOutcome::Stored)
            return false;
        edited->id = id;
        return true;
    }
    // The quantity, and the client's held books left at 0, in the same unit as the fields.
    const auto also = [&](ZAVTables& tables) {
        return tables.m_reserves && WriteQuantity(tables, book, loadedQuantity, transfer) &&
               tables.RemoveEmptyReserve(book.clientId);
    };
    const int id = book.id;
    const auto reload = [id](HeldBook* stored) { return Load(id, stored); };
    return Fields().Save(save, RowKey::ById("reserves", id), edited, reload, also, wxString(), HeldName(id),
                         "held book") == UnitOutcome::Stored;
}
} // namespace HeldBookStore
