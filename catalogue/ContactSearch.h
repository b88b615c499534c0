#pragma once

#include "common/ContactRow.h"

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

namespace ContactSearch
{
// Conditions with their "GROUP BY contacts.id", so that a contact joined to several
// addresses or phones is found once. The number is compared as a quoted value, so that
// leading zeros find the same contact; the other fields match at the start of the column,
// on any address and any phone of the contact.
wxString ClientCondition(const ClientCriteria& criteria);
wxString SupplierCondition(const SupplierCriteria& criteria);

wxString ClientStatement(const wxString& condition, const wxString& order);
wxString SupplierStatement(const wxString& condition, const wxString& order);

// Replace the rows by the contacts found, each with the postcode (clients) or the country
// and phone (suppliers) of its default address and phone when it has one, and its status
// flags. False, with nothing reported, when there is no connection; a failed statement is
// logged and leaves the rows empty.
bool LoadClients(const wxString& condition, const wxString& order, ArrayOfContactRows* rows);
bool LoadSuppliers(const wxString& condition, const wxString& order, ArrayOfContactRows* rows);

// Ordering of the status column: a row without flags after one with flags; of two flagged
// rows, the one with the chosen bit first; every other pair equal.
int CompareStatus(int firstFlags, int secondFlags, int chosenBit);
} // namespace ContactSearch
