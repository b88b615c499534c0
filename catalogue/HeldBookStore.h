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

// Reads the typed quantities as the C library's atoi does (a leading whole number, other
// text 0): the quantity is raised to 0 and the damaged copies kept between 0 and the
// quantity. False when the quantity is more than a held book can count.
bool ReadQuantities(const wxString& quantityText, const wxString& damagedText, int* quantity, int* damaged);

// The question to ask before moving copies between the held book and the stock; empty when
// the quantity did not change.
wxString TransferQuestion(int loadedQuantity, int newQuantity);

// Writes the held book, moves the change of quantity to or from the stock when `askTransfer`
// (given the question) answers yes, and drops the client's held books left at 0, all in one
// unit of work: committed together or rolled back together. The quantities must already be
// valid (see the dialog's reading of them).
bool Save(const HeldBook& book, int loadedQuantity, const std::function<bool(const wxString&)>& askTransfer);
} // namespace HeldBookStore
