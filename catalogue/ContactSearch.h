#pragma once

#include "common/ContactRow.h"
#include "data/ReadOutcome.h"

#include <wx/string.h>

// What the clients page's search form holds.
struct ClientCriteria
{
    wxString number;
    wxString lastName;
    wxString firstName;
    wxString postcode;
    wxString place;
    wxString phone;
    wxString email;
    wxString company;
};

// What the suppliers page's search form holds; country is the chosen entry without its
// default mark, empty when none is chosen.
struct SupplierCriteria
{
    wxString number;
    wxString company;
    wxString account;
    wxString country;
    wxString phone;
    wxString email;
};

class mysqlDb;

namespace ContactSearch
{
// The search conditions. The number is compared as a quoted value, so that leading zeros
// find the same contact; the other fields match at the start of the column, the postcode,
// place and phone on any address and any phone of the contact, through subqueries: the
// contacts are never joined to their addresses or phones, so none repeats.
wxString ClientCondition(const ClientCriteria& criteria);
wxString SupplierCondition(const SupplierCriteria& criteria);

// One row per contact, with what the list shows: the postcode (clients) or the country and
// phone (suppliers) of the default address and phone, or else of one of them, and the
// status flags, all computed by the server in the same statement.
wxString ClientStatement(const wxString& condition, const wxString& order);
wxString SupplierStatement(const wxString& condition, const wxString& order);

// Replace the rows by the contacts found, in one statement: Read however few were found,
// Unread (the rows left empty) when there is no connection or the statement failed, however
// far its rows had come.
ReadOutcome LoadClients(const wxString& condition, const wxString& order, ArrayOfContactRows* rows);
ReadOutcome LoadSuppliers(const wxString& condition, const wxString& order, ArrayOfContactRows* rows);
ReadOutcome LoadClients(mysqlDb* db, const wxString& condition, const wxString& order, ArrayOfContactRows* rows);
ReadOutcome LoadSuppliers(mysqlDb* db, const wxString& condition, const wxString& order,
                          ArrayOfContactRows* rows);

// Ordering of the status column: a row without flags after one with flags; of two flagged
// rows, the one with the chosen bit first; every other pair equal.
int CompareStatus(int firstFlags, int secondFlags, int chosenBit);
} // namespace ContactSearch
