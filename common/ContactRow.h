#pragma once

#include "common/ZAVRow.h"

#include <wx/string.h>

// One client or supplier of a contacts list. A list fills only the fields it shows.
class ContactRow : public ZAVRow
{
public:
    int flags = 0; // status bits 2, 4 and 8, set by the list that fills the row
    int id = 0;
    int contactType = 0;
    wxString title;
    wxString lastName;
    wxString firstName;
    wxString companyName;
    wxString postcode;
    bool noPublicity = false;
    wxString email;
    wxString note;
    wxString accountNumber;
    wxString country;
    wxString phone;

private:
    wxDECLARE_DYNAMIC_CLASS(ContactRow);
};

using ArrayOfContactRows = ZAVRowArray<ContactRow>;
