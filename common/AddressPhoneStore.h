#pragma once

#include "common/AddressPhoneRows.h"
#include "data/ReadOutcome.h"
#include "data/RecordFields.h"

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

// The fields their dialogs edit, as the saves write them (KeyedSave::Shows).
const RecordFields<Address>& AddressFields();
const RecordFields<Phone>& PhoneFields();

// Inserts (id 0) or updates the row as typed (`*typed`) through the window's keyed save, which
// tells the user what became of it. A stored row writes only what the user changed since the
// window showed `*shown` (the save was told it), never over another station's change; where
// another station changed the same field, *typed becomes what the window shows next
// (KeyedSave::MetOtherChange). *shown follows what the window shows of the server. A row the
// user makes the default takes the default from the contact's other rows in the same
// transaction. True once stored, a new row's id then written back (also when what was typed
// since a try found stored was not); false otherwise (the save's outcome tells whether it may
// be stored).
bool SaveAddress(KeyedSave& save, Address* shown, Address* typed);
bool SavePhone(KeyedSave& save, Phone* shown, Phone* typed);

// Deletes the rows, each committed on its own.
void DeleteAddresses(const std::vector<int>& ids);
void DeletePhones(const std::vector<int>& ids);
} // namespace AddressPhoneStore
