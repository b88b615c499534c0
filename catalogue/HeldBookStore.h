#pragma once

#include "data/Money.h"
#include "data/ReadOutcome.h"

#include <wx/datetime.h>
#include <wx/string.h>


class KeyedSave;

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
// Reads the held book `id` with its book's title into *book (its client is left as it was):
// NotFound when it is not stored, Unread when it could not be read.
ReadOutcome Load(int id, HeldBook* book);


// The question to ask before moving copies between the held book and the stock; empty when
// the quantity did not change.
wxString TransferQuestion(int loadedQuantity, int newQuantity);

// In one unit of work, keyed by the dialog's save (which tells the user what became of it),
// writes the held book (an existing one only while it still holds what the dialog loaded),
// moves the change of quantity to or from the stock when `transfer`, and drops the client's
// held books left at 0: committed together or rolled back together. The quantities must
// already be valid (see the dialog's reading of them). True once stored; a new held book's
// id is then written back.
bool Save(KeyedSave& save, HeldBook* book, int loadedQuantity, bool transfer);
} // namespace HeldBookStore
