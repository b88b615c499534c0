#include "catalogue/ClientRecord.h"

#include "catalogue/ContactStore.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/Encoder.h"
#include "data/TypedNumber.h"
#include "data/ZAVTables.h"
#include "data/wxSQL.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cmath>

namespace
{
const int kCardKey = 0;

void LoadCard(const char* cipher, const char* vector, const MYSQL_TIME& expiry, CardNumber* card)
{
    // A zero date, or a month outside the year (older rows kept 2000-00-01), was never set.
    const bool set = expiry.month >= 1 && expiry.month <= 12 && expiry.year >= 2000;
    card->month = set ? static_cast<int>(expiry.month) : 0;
    card->year = set ? static_cast<int>(expiry.year) : 0;
    wxString text = GetText(cipher);
    if (text.empty())
        return;
    Encoder encoder(kCardKey);
    if (encoder.Decode(&text, GetText(vector)))
        card->number = text;
    else
        card->unreadable = true; // the field stays empty: the cipher text is no number
}

// The cipher and vector texts of a changed card; both empty for an emptied field.
bool Encipher(const CardNumber& card, wxString* cipher, wxString* vector)
{
    cipher->clear();
    vector->clear();
    if (card.number.empty())
        return true;
    *cipher = card.number;
    Encoder encoder(kCardKey);
    if (encoder.Encode(cipher, vector))
        return true;
    cipher->clear();
    wxLogWarning(_("The card number can't be enciphered\nChanges won't be saved"));
    return false;
}

bool ExpirySet(const CardNumber& card)
{
    return card.month != 0;
}

// The zero date is the column's "never set".
wxString ExpiryText(const CardNumber& card)
{
    if (!ExpirySet(card))
        return "0000-00-00";
    return wxString::Format("%04d-%02d-01", card.year, card.month);
}

void SetExpiry(MYSQL_TIME& value, const CardNumber& card)
{
    value = MYSQL_TIME();
    value.time_type = MYSQL_TIMESTAMP_DATE;
    if (!ExpirySet(card))
        return;
    value.year = static_cast<unsigned>(card.year);
    value.month = static_cast<unsigned>(card.month);
    value.day = 1;
    value.time_type = MYSQL_TIMESTAMP_DATE;
}

// The deposit as stored now, which a till may have changed since the load, taken as loaded.
bool ReadStoredDeposit(ClientRecord* record)
{
    ZAVTables tables;
    if (!ContactStore::Usable(tables) || !ContactStore::Read(tables, record->id).IsRead())
        return false;
    record->deposit = tables.m_contacts->deposit;
    record->depositLoaded = record->deposit;
    record->depositChanged = false;
    return true;
}
} // namespace

namespace ClientStore
{
ReadOutcome Load(int id, ClientRecord* record)
{
    ZAVTables tables;
    const ReadOutcome read = ContactStore::Read(tables, id);
    if (!read.IsRead())
        return read.Pass();
    const ContactsTable& c = *tables.m_contacts;
    record->id = id;
    record->title = GetText(c.title);
    record->language = GetText(c.preferredLanguage);
    record->email = GetText(c.email);
    record->lastName = GetText(c.lastName);
    record->firstName = GetText(c.firstName);
    record->companyName = GetText(c.companyName);
    record->contactName = GetText(c.contactName);
    record->note = GetText(c.note);
    record->noPublicity = c.noPublicity != 0;
    record->deposit = c.deposit;
    record->depositLoaded = c.deposit;
    record->depositChanged = false;
    record->discount = c.usualDiscount;
    record->creditCard = CardNumber();
    record->amex = CardNumber();
    LoadCard(c.cc, c.cc_iv, c.ccExpiration, &record->creditCard);
    LoadCard(c.ax, c.ax_iv, c.axExpiration, &record->amex);
    return ReadOutcome::Read();
}

bool Save(ClientRecord* record, ActionKey* key, const TryWords& tried, wxString* depositNote, UnitOutcome* outcome)
{
    depositNote->clear();
    const bool isNew = record->id == 0;
    wxString ccCipher, ccVector, axCipher, axVector;
    if ((record->creditCard.changed || isNew) && !Encipher(record->creditCard, &ccCipher, &ccVector))
        return false;
    if ((record->amex.changed || isNew) && !Encipher(record->amex, &axCipher, &axVector))
        return false;

    wxString set;
    ContactStore::Set(&set, "contacts.isClient", 1);
    ContactStore::Set(&set, "contacts.contactType", record->type);
    ContactStore::Set(&set, "contacts.title", record->title);
    ContactStore::Set(&set, "contacts.preferredLanguage", record->language);
    ContactStore::Set(&set, "contacts.email", record->email);
    ContactStore::Set(&set, "contacts.lastName", record->lastName);
    ContactStore::Set(&set, "contacts.firstName", record->firstName);
    ContactStore::Set(&set, "contacts.companyName", record->companyName);
    ContactStore::Set(&set, "contacts.contactName", record->contactName);
    ContactStore::Set(&set, "contacts.note", record->note);
    ContactStore::Set(&set, "contacts.noPublicity", record->noPublicity ? 1 : 0);
    ContactStore::Set(&set, "contacts.usualDiscount", record->discount);
    ContactStore::Set(&set, "contacts.ccExpiration", ExpiryText(record->creditCard));
    ContactStore::Set(&set, "contacts.axExpiration", ExpiryText(record->amex));
    if (record->creditCard.changed)
    {
        ContactStore::Set(&set, "contacts.cc", ccCipher.Left(255));
        ContactStore::Set(&set, "contacts.cc_iv", ccVector.Left(255));
    }
    if (record->amex.changed)
    {
        ContactStore::Set(&set, "contacts.ax", axCipher.Left(255));
        ContactStore::Set(&set, "contacts.ax_iv", axVector.Left(255));
    }
    const bool depositWritten = record->depositChanged && !isNew;
    const Money change = record->deposit - record->depositLoaded;
    wxString floor;
    if (depositWritten)
    {
        ContactStore::AddMoney(&set, "contacts.deposit", change);
        // In the same statement as the change: a till may draw between any read and it.
        if (change.IsNegative())
            floor = wxSQL::Where(wxString(), "contacts.deposit", ">=", wxString::FromAscii((-change).ToText().c_str()), true);
    }

    const auto fillNew = [&](ContactsTable& c) {
        c.ClearMemberVars();
        c.isClient = 1;
        c.contactType = static_cast<unsigned short>(record->type);
        SetText(c.title, record->title);
        SetText(c.preferredLanguage, record->language);
        SetText(c.email, record->email);
        SetText(c.lastName, record->lastName);
        SetText(c.firstName, record->firstName);
        SetText(c.companyName, record->companyName);
        SetText(c.contactName, record->contactName);
        SetText(c.note, record->note);
        SetText(c.cc, ccCipher);
        SetText(c.cc_iv, ccVector);
        SetText(c.ax, axCipher);
        SetText(c.ax_iv, axVector);
        c.noPublicity = record->noPublicity ? 1 : 0;
        c.usualDiscount = static_cast<unsigned short>(record->discount);
        c.deposit = record->deposit;
        SetExpiry(c.ccExpiration, record->creditCard);
        SetExpiry(c.axExpiration, record->amex);
    };
    const Money loaded = record->depositLoaded;
    bool refused = false;
    if (!ContactStore::Write(key, tried, &record->id, set, fillNew, floor, &refused, outcome))
    {
        if (refused && ReadStoredDeposit(record))
            *depositNote = DepositNote(loaded, record->deposit, change, true);
        else if (refused)
            wxLogWarning(_("The deposit would go below zero\nChanges won't be saved"));
        return false;
    }
    // What is stored now is what the editor shows: a later save re-enciphers nothing.
    record->creditCard.changed = false;
    record->amex.changed = false;
    if (depositWritten && ReadStoredDeposit(record) && record->deposit != loaded + change)
        *depositNote = DepositNote(loaded, record->deposit, change, false);
    record->depositLoaded = record->deposit;
    record->depositChanged = false;
    return true;
}

wxString DepositNote(Money loaded, Money now, Money change, bool refused)
{
    const auto text = [](Money amount) { return wxString::FromAscii(amount.Format2().c_str()); };
    const wxString was = wxString::Format(_("A till changed the deposit meanwhile: it was %s when the client was opened"),
                                          text(loaded));
    if (refused)
        return was + wxString::Format(_(", it is %s now.\nLowered by %s it would go below zero: nothing was saved."),
                                      text(now), text(-change));
    return was + wxString::Format(_(".\nThe change typed (%s%s) was made to the deposit as the till left it: it is %s now."),
                                  change.IsNegative() ? "" : "+", text(change), text(now));
}

wxString Mask(const wxString& number)
{
    if (number.length() <= 4)
        return number;
    return wxString('*', number.length() - 4) + number.Right(4);
}

bool ParseExpiry(const wxString& monthText, const wxString& yearText, int* month, int* year,
                 wxString* reason, bool* yearWrong)
{
    *yearWrong = false;
    const wxString monthTyped = wxString(monthText).Strip(wxString::both);
    const wxString yearTyped = wxString(yearText).Strip(wxString::both);
    if (monthTyped.empty() && yearTyped.empty())
    {
        *month = 0;
        *year = 0;
        return true;
    }
    if (monthTyped.empty() || yearTyped.empty())
    {
        *yearWrong = yearTyped.empty();
        *reason = _("type both the month and the year, or neither");
        return false;
    }
    WholeLimits months;
    months.min = 1;
    months.max = 12;
    WholeLimits years;
    years.max = 99;
    wxString why;
    if (!ReadTypedWhole(monthTyped, months, month, &why))
    {
        *reason = _("month ") + why;
        return false;
    }
    if (!ReadTypedWhole(yearTyped, years, year, &why))
    {
        *yearWrong = true;
        *reason = _("year ") + why;
        return false;
    }
    *year += 2000;
    return true;
}

wxString MonthText(int month)
{
    return month >= 1 && month <= 12 ? wxString::Format("%02d", month) : wxString();
}

wxString YearText(int year)
{
    return year >= 2000 && year <= 2999 ? wxString::Format("%02d", year % 100) : wxString();
}
} // namespace ClientStore
