#pragma once

#include "data/Money.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>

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
// Reads the held book `id` with its book's title into *book (its client is left as it was).
bool Load(int id, HeldBook* book);


// The question to ask before moving copies between the held book and the stock; empty when
// the quantity did not change.
wxString TransferQuestion(int loadedQuantity, int newQuantity);

// Asks `askTransfer` (given the question) first, whether the change of quantity moves to or
// from the stock; then, in one unit of work, writes the held book (an existing one only while
// it still holds what the dialog loaded), moves the stock on yes, and drops the client's held
// books left at 0: committed together or rolled back together. The quantities must already
// be valid (see the dialog's reading of them).
bool Save(const HeldBook& book, int loadedQuantity, const std::function<bool(const wxString&)>& askTransfer);
} // namespace HeldBookStore
