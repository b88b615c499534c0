#ifndef ZAV_DATA_TYPEDNUMBER_H
#define ZAV_DATA_TYPEDNUMBER_H

#include "data/Money.h"

#include <wx/string.h>

#include <cstdint>

// The one reader of numbers the staff type. A point or a comma is the decimal mark and blanks
// around the number are ignored; anything else (letters, a second mark, a blank inside, more
// decimals than the field keeps, a value outside the field's range) is refused with a short
// reason that reads after the field's name ("Cash: not a number"). Nothing is ever read as 0
// in place of what was typed.

// What an amount field accepts: the range of its DECIMAL column and whether it may be negative.
struct MoneyLimits
{
    Money min;
    Money max;
    int places = 2;          // decimals the column keeps
    bool emptyIsZero = false; // an empty field means 0 rather than "nothing typed"

    // A DECIMAL(precision, places) column; without `allowNegative` the least value is 0.
    static MoneyLimits Column(int precision, int places, bool allowNegative = false);
};

// What a rate field accepts (DECIMAL(5,2) by default, 0 to 100 percent).
struct RateLimits
{
    Rate min = Rate::FromPercent(0);
    Rate max = Rate::FromPercent(100);
    bool emptyIsZero = false;
};

// What a whole-number field (quantity, count, percentage) accepts.
struct WholeLimits
{
    int64_t min = 0;
    int64_t max = 0;
    bool emptyIsZero = false;

    // 0 to 100, for percentages such as discounts.
    static WholeLimits Percent();
    // An unsigned SMALLINT column, 0 to 65535 (quantities and counts of books).
    static WholeLimits SmallCount();
};

bool ReadTypedMoney(const wxString& text, const MoneyLimits& limits, Money* value,
                    wxString* reason);
bool ReadTypedRate(const wxString& text, const RateLimits& limits, Rate* value, wxString* reason);
bool ReadTypedWhole(const wxString& text, const WholeLimits& limits, int64_t* value,
                    wxString* reason);
// The same for an int field; the limits must lie within int's range.
bool ReadTypedWhole(const wxString& text, const WholeLimits& limits, int* value,
                    wxString* reason);

#endif
