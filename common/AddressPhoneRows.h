#pragma once

#include "common/ZAVRow.h"

#include <wx/string.h>

// One address of a contact, as its list shows it.
class AddressRow : public ZAVRow
{
public:
    int id = 0;
    wxString type; // followed by " *" for the contact's default address
    wxString street1;
    wxString street2;
    wxString street3;
    wxString postcode;
    wxString place;
    wxString country;
    bool hasNote = false;
    bool isDefault = false;

private:
    wxDECLARE_DYNAMIC_CLASS(AddressRow);
};

// One phone of a contact, as its list shows it.
class PhoneRow : public ZAVRow
{
public:
    int id = 0;
    wxString type; // followed by " *" for the contact's default phone
    wxString number;
    bool hasNote = false;
    bool isDefault = false;

private:
    wxDECLARE_DYNAMIC_CLASS(PhoneRow);
};

using ArrayOfAddressRows = ZAVRowArray<AddressRow>;
using ArrayOfPhoneRows = ZAVRowArray<PhoneRow>;
