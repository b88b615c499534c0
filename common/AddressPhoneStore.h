#pragma once

#include "common/AddressPhoneRows.h"
#include "data/ReadOutcome.h"

#include <wx/string.h>

#include <vector>

class KeyedSave;

// Reading and writing a contact's addresses and phones. Every call works in a unit of work
// of its own; a save is one transaction, committed whole or rolled back whole.
namespace AddressPhoneStore
{
struct Address
{
    int id = 0; // 0 for a new address
    int contactId = 0;
    wxString street1;
    wxString street2;
    wxString street3;
    wxString note;
    int placeId = 0;
    int typeId = 0;
    bool isDefault = false;
};

struct Phone
{
    int id = 0; // 0 for a new phone
    int contactId = 0;
    wxString number;
    wxString note;
    int typeId = 0;
    bool isDefault = false;
};

// The contact's rows in the server's order; a failed query leaves no rows (and is logged).
bool LoadAddresses(int contactId, ArrayOfAddressRows* rows);
bool LoadPhones(int contactId, ArrayOfPhoneRows* rows);

// NotFound when the row is not stored, Unread when it could not be read; written only once
// read.
ReadOutcome LoadAddress(int id, Address* address);
ReadOutcome LoadPhone(int id, Phone* phone);

// Inserts (id 0) or updates the row through the window's keyed save, which tells the user
// what became of it. A default row takes the default from the contact's other rows in the
// same transaction. True once stored, a new row's id then written back; false otherwise
// (the save's outcome tells whether it may be stored).
bool SaveAddress(KeyedSave& save, Address* address);
bool SavePhone(KeyedSave& save, Phone* phone);
// The same, for a save nobody repeats.
bool SaveAddress(const Address& address);
bool SavePhone(const Phone& phone);

// Deletes the rows, each committed on its own.
void DeleteAddresses(const std::vector<int>& ids);
void DeletePhones(const std::vector<int>& ids);
} // namespace AddressPhoneStore
