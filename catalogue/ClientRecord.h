#pragma once

#include "data/Money.h"
#include "data/ReadOutcome.h"
#include "data/UnitOfWork.h"

#include <wx/string.h>

// A payment card number of a client. It is stored enciphered with its own vector; the plain
// number lives only in memory and is never logged.
struct CardNumber
{
    wxString number;        // deciphered or typed
    bool changed = false;   // typed since the load: enciphered anew when saved
    bool unreadable = false; // stored, but could not be deciphered
    int month = 0;          // expiry month, 0 when not set
    int year = 0;           // expiry year, 0 when not set
    // The expiry as the row held it when read, also one no calendar has (an older row's
    // "2000-00-01"): saved back as it was while the month and year shown are its own.
    int storedYear = 0;
    int storedMonth = 0;
    int storedDay = 0;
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
    // The till changes the deposit while the editor is open: it is written only when edited,
    // and then as the change the user made to the deposit as loaded, so that what a till drew
    // meanwhile is kept.
    Money depositLoaded;
    bool depositChanged = false;
    int discount = 0;
    CardNumber creditCard;
    CardNumber amex;
};

namespace ClientStore
{
// Reads the client through a unit of work of its own; `record` is written only when Read.
ReadOutcome Load(int id, ClientRecord* record);

// The fields the editor writes as it shows them, as a save compares them: the editor's save is
// told it after every load (KeyedSave::Shows). The deposit and the card numbers are no fields
// of it: they are written otherwise (Save).
RowImage Image(const ClientRecord& record);

// Writes the client's own columns through the editor's keyed `save`, which tells the user what
// became of it, so that a contact that is also a supplier keeps its supplier columns, its
// default address and phone and its pending-order flag. A new client is inserted and gets its
// id. A stored one gets only the fields the user changed since the editor showed them, never
// over another station's change: where another station changed a field the user changed too,
// nothing is written and *record becomes what the editor shows next (save.MetOtherChange());
// a client deleted meanwhile is told (save.MetNoRow()). A changed card number is enciphered
// anew and written with them. False (logged, nothing written) on failure, also when a changed
// card number cannot be enciphered.
//
// An edited deposit is written as the change typed, added by the server to the deposit as
// stored then, and only while the result stays at or above zero, as a till's draw is. When a
// till changed the deposit since it was loaded, *depositNote says so and what it is now, and
// the record holds the stored deposit as loaded: after the change was written, or in place of
// the deposit typed when the change would have taken it below zero and nothing was written.
bool Save(KeyedSave& save, ClientRecord* record, wxString* depositNote);

// What the user reads when a till changed the deposit since it was `loaded`: what it is
// `now`, and whether the `change` typed was written on top of it or refused, as it would
// have taken it below zero.
wxString DepositNote(Money loaded, Money now, Money change, bool refused);

// The number with every character but the last four replaced by "*".
wxString Mask(const wxString& number);

// An expiry as typed in its two fields: both empty is "never set" (month and year 0);
// otherwise a month from 1 to 12 and a year of two digits, 2000 plus their value. False, with
// the reason in words and whether the year is the field to correct, for anything else.
bool ParseExpiry(const wxString& monthText, const wxString& yearText, int* month, int* year,
                 wxString* reason, bool* yearWrong);
// What the fields show of a stored expiry: "%02d" of a month from 1 to 12 and the last two
// digits of its year; nothing for an expiry never set.
wxString MonthText(int month);
wxString YearText(int year);
} // namespace ClientStore
