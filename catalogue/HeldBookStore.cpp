#include "catalogue/HeldBookStore.h"

#include "data/DbValue.h"
#include "data/SalesTables.h"
#include "data/UnitOfWork.h"
#include "data/ZAVTables.h"
#include "data/ZAVTablesLog.h"
#include "data/wxSQL.h"

#include <wx/log.h>

#include <algorithm>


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

bool Save(KeyedSave& save, HeldBook* edited, int loadedQuantity, bool transfer)
{
    const HeldBook& book = *edited;
    int newId = 0;
    const UnitOutcome outcome = save.Run(
        [&](ZAVTables& tables) {
            newId = 0;
            if (!tables.m_reserves)
                return false;
            if (book.id != 0)
            {
                // The held book is locked, then checked to be still as the dialog loaded it: a
                // till may have sold from it meanwhile, and the typed quantity would undo that
                // sale.
                int held = 0;
                bool found = false;
                if (!tables.LockReserve(book.id, &held, &found))
                    return false;
                if (!found)
                {
                    wxLogWarning("Record not found in the database\nChanges won't be saved");
                    return false;
                }
                if (held != loadedQuantity)
                {
                    wxLogWarning(
                        L"Book held n\u00b0 %04d was changed at another station (%d held now)\nChanges won't be saved",
                        book.id, held);
                    return false;
                }
            }

            ReservesTable& reserves = *tables.m_reserves;
            reserves.ClearMemberVars(false);
            reserves.id = book.id;
            reserves.contacts_id = book.clientId;
            reserves.orders_id = book.orderId;
            reserves.deliveries_id = book.deliveryId;
            SetText(reserves.books_ISBN, book.isbn);
            SetText(reserves.note, book.note);
            reserves.price = book.price;
            SetDate(reserves.date, book.date);
            reserves.quantity = static_cast<unsigned short>(book.quantity);
            reserves.damagedQuantity = static_cast<unsigned short>(book.damaged);

            const bool stockMoved = !transfer || tables.IncreaseStock(book.isbn, loadedQuantity - book.quantity);
            if (book.id == 0 ? !reserves.Insert() : !reserves.Update())
            {
                wxLogWarning(book.id == 0 ? "Error executing SQL INSERT Query" : "Error executing SQL UPADTE Query");
                return false;
            }
            if (book.id == 0)
            {
                newId = reserves.GetInsertedId();
                if (newId <= 0 || !tables.NoteKeyRecord(save.Key(), newId))
                    return false;
            }
            return stockMoved && tables.RemoveEmptyReserve(book.clientId);
        },
        wxString(), book.id != 0 ? wxString::Format(L"Book held n\u00b0 %04d", book.id) : wxString(), "held book");
    if (outcome != UnitOutcome::Stored)
        return false;
    if (edited->id == 0)
        edited->id = save.FoundStored() ? save.StoredRecordId() : newId;
    return true;
}
} // namespace HeldBookStore
