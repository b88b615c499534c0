#pragma once

#include "data/Money.h"
#include "data/ReadOutcome.h"

#include <wx/datetime.h>
#include <wx/string.h>


class KeyedSave;
class RowImage;

// One book held for a client (a reserves row) as its dialog edits it.
struct HeldBook
{
    int id = 0; // 0 for a new held book
    int clientId = 0;
    int orderId = 0;
    int deliveryId = 0;
    wxDateTime date;
    wxString isbn;
    wxString title;
    wxString note;
    int quantity = 0;
    int damaged = 0;
    Money price;
};

// Reading and writing books held, apart from any window.
namespace HeldBookStore
{
// Reads the held book `id` with its book's title and its client into *book: NotFound when it
// is not stored, Unread when it could not be read.
ReadOutcome Load(int id, HeldBook* book);

// The fields the dialog writes as it shows them, as a save compares them: the dialog's save is
// told it after every load (KeyedSave::Shows). The quantity is no field of it: it moves with
// the stock, and a till sells from it.
RowImage Image(const HeldBook& book);


// The question to ask before moving copies between the held book and the stock; empty when
// the quantity did not change.
wxString TransferQuestion(int loadedQuantity, int newQuantity);

// In one unit of work, keyed by the dialog's save (which tells the user what became of it),
// writes the held book, moves the change of quantity to or from the stock when `transfer`, and
// drops the client's held books left at 0: committed together or rolled back together. A
// stored held book gets only the fields the user changed since the dialog showed them, never
// over another station's change: where another station changed a field the user changed too,
// nothing is written and *book becomes what the dialog shows next (save.MetOtherChange()); a
// held book deleted meanwhile is told (save.MetNoRow()). Its quantity is written only while it
// still holds what the dialog loaded: a till may have sold from it meanwhile. The quantities
// must already be valid (see the dialog's reading of them). True once stored; a new held
// book's id is then written back. A new one found stored by an earlier try whose number cannot
// be read is held (save.IsHeld()), never inserted again.
bool Save(KeyedSave& save, HeldBook* book, int loadedQuantity, bool transfer);
} // namespace HeldBookStore
