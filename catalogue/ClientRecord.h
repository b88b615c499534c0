#pragma once

#include "data/Money.h"

#include <wx/string.h>

// A payment card number of a client. It is stored enciphered with its own vector; the plain
// number lives only in memory and is never logged.
struct CardNumber
{
    wxString number;        // deciphered or typed
    bool changed = false;   // typed since the load: enciphered anew when saved
    bool unreadable = false; // stored, but could not be deciphered
    int month = 0;          // expiry month, 0 when not set
    int year = 2000;        // expiry year; 2000 stands for "not set"
};

// One client as the client editor shows it.
struct ClientRecord
{
    int id = 0; // 0 until first saved
    int type = 0; // 0 individual, 1 school or company
    wxString title;
    wxString language;
    wxString email;
    wxString lastName;
    wxString firstName;
    wxString companyName;
    wxString contactName;
    wxString note;
    bool noPublicity = false;
    Money deposit;
    // The till changes the deposit while the editor is open: it is written only when edited.
    bool depositChanged = false;
    int discount = 0;
    CardNumber creditCard;
    CardNumber amex;
};

namespace ClientStore
{
// Reads the client through a unit of work of its own; false (logged) when it cannot.
bool Load(int id, ClientRecord* record);

// Writes the client's own columns through a unit of work of its own, so that a contact that
// is also a supplier keeps its supplier columns, its default address and phone and its
// pending-order flag. A new client is inserted and gets its id. False (logged, nothing
// written) on failure, also when a changed card number cannot be enciphered.
bool Save(ClientRecord* record);

// The number with every character but the last four replaced by "*".
wxString Mask(const wxString& number);

// An expiry month as typed: empty is 0 (no expiry); otherwise a number from 1 to 12.
bool ParseMonth(const wxString& text, int* month);
// An expiry year as typed, two digits: 2000 plus their value.
int ParseYear(const wxString& text);
// What the fields show of a stored expiry: "%02d" of a month from 1 to 12, of a year from
// 2001 to 2999 its last two digits; otherwise nothing.
wxString MonthText(int month);
wxString YearText(int year);
} // namespace ClientStore
