#pragma once

#include "data/Money.h"
#include "data/ReadOutcome.h"
#include "data/UnitOfWork.h"

#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/string.h>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

// The fields of a record a window edits, each with the column it is stored in and the name the
// user knows it by: the form a save writes (Image), and the way a field of one record is taken
// into another (Copy), so that a window that meets another station's change shows that change
// and keeps what was typed elsewhere, whatever its record. Fields a window edits but stores
// otherwise (a stock or a deposit changed by difference, a card number enciphered anew) are
// left out: they are written by the save's own work.
template <class Record>
class RecordFields
{
public:
    RecordFields& Text(const wxString& column, const wxString& label, wxString Record::*member)
    {
        return Field(column, label, [=](RowImage& image, const wxString& c, const wxString& l, const Record& r) {
            image.Text(c, r.*member, l);
        }, member);
    }

    // A whole number, a flag or an id, of whatever integer type the record holds.
    template <class Number>
    RecordFields& Int(const wxString& column, const wxString& label, Number Record::*member)
    {
        static_assert(std::is_integral<Number>::value || std::is_enum<Number>::value, "a whole number");
        return Field(column, label, [=](RowImage& image, const wxString& c, const wxString& l, const Record& r) {
            image.Int(c, static_cast<long long>(r.*member), l);
        }, member);
    }

    RecordFields& Amount(const wxString& column, const wxString& label, Money Record::*member)
    {
        return Field(column, label, [=](RowImage& image, const wxString& c, const wxString& l, const Record& r) {
            image.Amount(c, r.*member, l);
        }, member);
    }

    RecordFields& Date(const wxString& column, const wxString& label, wxDateTime Record::*member)
    {
        return Field(column, label, [=](RowImage& image, const wxString& c, const wxString& l, const Record& r) {
            image.Date(c, r.*member, l);
        }, member);
    }

    // A field stored otherwise than its member holds it: `image` adds its one column, `copy`
    // takes the field of one record into another.
    RecordFields& Custom(const wxString& column, const wxString& label,
                         std::function<void(RowImage&, const wxString&, const wxString&, const Record&)> image,
                         std::function<void(Record&, const Record&)> copy)
    {
        m_fields.push_back({column, label, std::move(image), std::move(copy)});
        return *this;
    }

    // The record as a save writes it, field by field in the order they were given.
    RowImage Image(const Record& record) const
    {
        RowImage image;
        for (const FieldDef& field : m_fields)
            field.image(image, field.column, field.label, record);
        return image;
    }

    // Takes into `to` the fields of `from` that `which` marks (Image's order).
    void Copy(Record* to, const Record& from, const std::vector<bool>& which) const
    {
        for (size_t i = 0; i < m_fields.size() && i < which.size(); ++i)
            if (which[i])
                m_fields[i].copy(*to, from);
    }

    // Takes every field of `from` into `to`; what the record holds beyond them stays.
    void CopyAll(Record* to, const Record& from) const
    {
        for (const FieldDef& field : m_fields)
            field.copy(*to, from);
    }

    // A window's save of the stored record `*typed` (as the user typed it) at `row`, through
    // `save` (KeyedSave::SaveChanges, with `also`). Where another station changed a field the
    // user changed too, nothing is written, `reload` reads the row again into a record of its
    // own, and *typed becomes what the window shows next: the row's fields as stored now, but
    // those the user changed that no other station did, which keep what was typed (what *typed
    // holds beyond its fields stays); `save` then counts from the row as read, so that the next
    // save writes what the window shows. The window shows *typed again when
    // save.MetOtherChange(). *reread, when given, becomes the row as read again, once read:
    // for a window that keeps what the server holds apart from what it shows.
    UnitOutcome Save(KeyedSave& save, const RowKey& row, Record* typed,
                     const std::function<ReadOutcome(Record*)>& reload, const std::function<bool(ZAVTables&)>& also,
                     const wxString& text, const wxString& record, const wxString& what,
                     Record* reread = nullptr) const
    {
        const UnitOutcome outcome = save.SaveChanges(row, Image(*typed), also, text, record, what);
        if (!save.MetOtherChange())
            return outcome;
        Record stored;
        const ReadOutcome read = reload(&stored);
        if (read.IsNotFound())
        {
            wxLogWarning("%s was deleted at another station: your changes were not saved",
                         record.empty() ? wxString::Format("The %s", what) : record);
            return outcome;
        }
        if (!read.IsRead())
        {
            // The fields stay as typed; the next save meets the same change and reads it again.
            wxLogWarning("What the other station stored could not be read: %s", read.Why());
            return outcome;
        }
        Record now = *typed;
        CopyAll(&now, stored);
        if (reread != nullptr)
            *reread = stored;
        // A field kept as typed is one no other station had changed when the save looked; one
        // changed since, before this read, shows what was stored too, and is named with the others.
        const RowImage before = save.Shown();
        const RowImage image = Image(now);
        const RowImage mine = Image(*typed);
        std::vector<bool> keep = save.Decision().keepTyped;
        std::vector<size_t> named = save.Decision().changedBoth;
        for (size_t i = 0; i < keep.size() && i < image.Columns().size() && i < before.Columns().size(); ++i)
        {
            const wxString& there = image.Columns()[i].literal;
            if (keep[i] && there != before.Columns()[i].literal && there != mine.Columns()[i].literal)
            {
                keep[i] = false;
                named.push_back(i);
            }
        }
        std::sort(named.begin(), named.end());
        save.Shows(image);
        Copy(&now, *typed, keep);
        *typed = now;
        wxLogWarning("The window now shows what the other station stored in %s, and what you typed elsewhere: saving "
                     "again stores it as shown.",
                     image.Labels(named));
        return outcome;
    }

private:
    struct FieldDef
    {
        wxString column;
        wxString label;
        std::function<void(RowImage&, const wxString&, const wxString&, const Record&)> image;
        std::function<void(Record&, const Record&)> copy;
    };

    template <class Member>
    RecordFields& Field(const wxString& column, const wxString& label,
                        std::function<void(RowImage&, const wxString&, const wxString&, const Record&)> image,
                        Member Record::*member)
    {
        return Custom(column, label, std::move(image), [member](Record& to, const Record& from) {
            to.*member = from.*member;
        });
    }

    std::vector<FieldDef> m_fields;
};
