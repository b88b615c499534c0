#include "catalogue/ClientRecord.h"

#include "catalogue/ContactStore.h"
#include "data/ContactsTables.h"
#include "data/DbValue.h"
#include "data/Encoder.h"
#include "data/RecordFields.h"
#include "data/TypedNumber.h"
#include "data/ZAVTables.h"
#include "data/wxSQL.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
const int kCardKey = 0;

// The month and year an expiry as stored shows: a zero date, or a month outside the year
// (older rows kept 2000-00-01), was never set.
void ShownExpiry(const CardNumber& stored, int* month, int* year)
{
    const bool set = stored.storedMonth >= 1 && stored.storedMonth <= 12 && stored.storedYear >= 2000;
    *month = set ? stored.storedMonth : 0;
    *year = set ? stored.storedYear : 0;
}

void LoadCard(const char* cipher, const char* vector, const MYSQL_TIME& expiry, CardNumber* card)
{
    card->storedYear = static_cast<int>(expiry.year);
    card->storedMonth = static_cast<int>(expiry.month);
    card->storedDay = static_cast<int>(expiry.day);
    ShownExpiry(*card, &card->month, &card->year);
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

// An expiry as a save writes it: as the row held it while the fields show what it held, the
// first of the month typed otherwise, the zero date when emptied.
void ExpiryImage(RowImage& image, const wxString& column, const wxString& label, const CardNumber& card)
{
    int month = 0, year = 0;
    ShownExpiry(card, &month, &year);
    if (card.month == month && card.year == year)
        image.Date(column, card.storedYear, card.storedMonth, card.storedDay, label);
    else if (!ExpirySet(card))
        image.Date(column, 0, 0, 0, label);
    else
        image.Date(column, card.year, card.month, 1, label);
}

void CopyExpiry(CardNumber& to, const CardNumber& from)
{
    to.month = from.month;
    to.year = from.year;
    to.storedYear = from.storedYear;
    to.storedMonth = from.storedMonth;
    to.storedDay = from.storedDay;
}

// The fields the editor stores as it shows them, in the words of its form. Whether the
// contact is a client, and of which kind, is set when it is made, never by a later save.
const RecordFields<ClientRecord>& Fields()
{
    static const RecordFields<ClientRecord> fields = [] {
        RecordFields<ClientRecord> f;
        f.Text("contacts.title", _("Title"), &ClientRecord::title)
            .Text("contacts.preferredLanguage", _("Preferred Language"), &ClientRecord::language)
            .Text("contacts.lastName", _("Last name"), &ClientRecord::lastName)
            .Text("contacts.firstName", _("First name"), &ClientRecord::firstName)
            .Text("contacts.companyName", _("School / Company"), &ClientRecord::companyName)
            .Text("contacts.contactName", _("Contact name"), &ClientRecord::contactName)
            .Int("contacts.usualDiscount", _("Usual discount"), &ClientRecord::discount)
            .Int("contacts.noPublicity", _("No publicity"), &ClientRecord::noPublicity)
            .Text("contacts.email", _("E-mail"), &ClientRecord::email)
            .Custom(
                "contacts.ccExpiration", _("Credit card expiry date"),
                [](RowImage& image, const wxString& column, const wxString& label, const ClientRecord& record) {
                    ExpiryImage(image, column, label, record.creditCard);
                },
                [](ClientRecord& to, const ClientRecord& from) { CopyExpiry(to.creditCard, from.creditCard); })
            .Custom(
                "contacts.axExpiration", _("Amex expiry date"),
                [](RowImage& image, const wxString& column, const wxString& label, const ClientRecord& record) {
                    ExpiryImage(image, column, label, record.amex);
                },
                [](ClientRecord& to, const ClientRecord& from) { CopyExpiry(to.amex, from.amex); })
            .Text("contacts.note", _("Note"), &ClientRecord::note);
        return f;
    }();
    return fields;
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

RowImage Image(const ClientRecord& record)
{
    return Fields().Image(record);
}

bool Save(KeyedSave& save, ClientRecord* record, wxString* depositNote)
{
    depositNote->clear();
    const bool isNew = record->id == 0;
    wxString ccCipher, ccVector, axCipher, axVector;
    if ((record->creditCard.changed || isNew) && !Encipher(record->creditCard, &ccCipher, &ccVector))
        return false;
    if ((record->amex.changed || isNew) && !Encipher(record->amex, &axCipher, &axVector))
        return false;

    if (isNew)
    {
        const auto fillNew = [&](ContactsTable& c) {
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
        if (ContactStore::SaveNew(save, &record->id, Image(*record), fillNew) != UnitOutcome::Stored)
            return false;
        record->creditCard.changed = false;
        record->amex.changed = false;
        record->depositLoaded = record->deposit;
        record->depositChanged = false;
        return true;
    }

    // Written beside the fields, in the same unit: a changed card number, enciphered anew, and
    // an edited deposit.
    wxString cards;
    if (record->creditCard.changed)
    {
        ContactStore::Set(&cards, "contacts.cc", ccCipher.Left(255));
        ContactStore::Set(&cards, "contacts.cc_iv", ccVector.Left(255));
    }
    if (record->amex.changed)
    {
        ContactStore::Set(&cards, "contacts.ax", axCipher.Left(255));
        ContactStore::Set(&cards, "contacts.ax_iv", axVector.Left(255));
    }
    const bool depositWritten = record->depositChanged;
    const Money change = record->deposit - record->depositLoaded;
    wxString deposit;
    wxString floor;
    if (depositWritten)
    {
        deposit = wxSQL::SetAddMoney(deposit, "contacts.deposit", change);
        // In the same statement as the change: a till may draw between any read and it.
        if (change.IsNegative())
            floor = wxSQL::Where(wxString(), "contacts.deposit", ">=", wxString::FromAscii((-change).ToText().c_str()), true);
    }
    const int id = record->id;
    const wxString name = wxString::Format(wxString::FromUTF8("Client n\u00b0 %04d"), id);
    // The words beside a failure, read once the unit has run: a deposit the floor refused is
    // told on its own.
    wxString failureText = _("Changes won't be saved");
    bool refused = false;
    std::function<bool(ZAVTables&)> also;
    if (!cards.empty() || depositWritten)
        also = [&](ZAVTables& tables) {
            refused = false;
            bool met = false;
            if (!cards.empty() && !ContactStore::Update(tables, id, cards, wxString(), &met))
                return false;
            // The fields' save locked the row before this runs: it is there.
            wxASSERT(cards.empty() || met);
            if (!depositWritten)
                return true;
            if (!ContactStore::Update(tables, id, deposit, floor, &met))
                return false;
            refused = !met;
            if (refused)
                failureText.clear();
            return met;
        };
    const auto reload = [id](ClientRecord* stored) { return Load(id, stored); };
    const Money loaded = record->depositLoaded;
    const UnitOutcome outcome =
        Fields().Save(save, RowKey::ById("contacts", id), record, reload, also, failureText, name, "contact");
    if (outcome != UnitOutcome::Stored)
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
