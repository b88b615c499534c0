#pragma once

#include "data/Money.h"
#include "data/ReadOutcome.h"

#include <wx/string.h>

// What the till shows of its client, as read from the database: the till takes a client only
// once all of it was read, so that a sale never goes at full price for a client whose
// discount and deposit it could not read.
struct TillClient
{
    wxString title;
    wxString name; // "First Last" followed by the company
    int discount = 0;
    Money deposit;
};

// One of the client's addresses as the invoice prints it.
struct TillAddress
{
    int id = 0;
    wxString street1;
    wxString street2;
    wxString street3;
    wxString postcode;
    wxString place;
    wxString country;
};

namespace TillClientStore
{
// The client `clientId`: NotFound when no such contact is stored.
ReadValue<TillClient> ReadClient(int clientId);
// The address `addressId`, or with 0 one of the client's addresses (its default one first
// with `defaultOnly`): NotFound when there is none.
ReadValue<TillAddress> ReadAddress(int clientId, int addressId, bool defaultOnly);
} // namespace TillClientStore
