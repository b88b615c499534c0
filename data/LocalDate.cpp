#include "data/LocalDate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <limits>

namespace
{
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2037;

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 to this day of the proleptic Gregorian calendar.
std::int64_t DaysFromEpoch(int year, int month, int day)
{
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return std::int64_t(era) * 146097 + dayOfEra - 719468;
}

// The zone's offset from UTC at an instant. localtime_r reads the zone at its first call and
// never again, unlike mktime and localtime, which look at the zone's file each time.
long OffsetAt(std::time_t when)
{
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr)
        return 0;
    return local.tm_gmtoff;
}

// The zone the C library converts in: its names and standard offset, which change when the
// process sets another zone.
struct Zone
{
    const char* names[2] = {nullptr, nullptr};
    long offset = 0;

    static Zone Current() { return {{tzname[0], tzname[1]}, timezone}; }
    bool operator==(const Zone& other) const
    {
        return names[0] == other.names[0] && names[1] == other.names[1] && offset == other.offset;
    }
};

// A stretch of time over which the zone keeps one offset, found by the dates made last on this
// thread: the dates of a list's rows mostly lie close together, and each would otherwise ask
// the C library twice. Kept with the zone it was found in (a process may set another).
struct KnownOffset
{
    std::time_t from = 1, to = 0;
    long offset = 0;
    Zone zone;
};

thread_local KnownOffset t_known;

// The zone's offset through one UTC day, when the day begins and ends with the same one (no
// zone changes its clock twice in a day), found once a day and thread: a list's rows fall on
// the same days each time it is read, however far apart, and each would otherwise ask the C
// library twice. Kept with the zone they were found in.
struct DayOffset
{
    std::int64_t day = std::numeric_limits<std::int64_t>::min();
    long offset = 0;
    bool allDay = false;
};

struct DayOffsets
{
    std::array<DayOffset, 1024> days;
    Zone zone;
};

thread_local DayOffsets t_days;

long OffsetOfDayAt(std::time_t when)
{
    DayOffsets& known = t_days;
    if (!(known.zone == Zone::Current()))
    {
        known.days.fill(DayOffset());
        known.zone = Zone::Current();
    }
    const std::int64_t day = when >= 0 ? when / 86400 : (when - 86399) / 86400;
    DayOffset& entry = known.days[static_cast<std::size_t>(day) % known.days.size()];
    if (entry.day != day)
    {
        const long start = OffsetAt(static_cast<std::time_t>(day * 86400));
        entry = {day, start, OffsetAt(static_cast<std::time_t>(day * 86400 + 86399)) == start};
    }
    return entry.allDay ? entry.offset : OffsetAt(when);
}
} // namespace

namespace LocalDate
{
wxDateTime Make(int year, int month, int day, int hour, int minute, int second)
{
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return wxDateTime();
    if (year < kFirstYear || year > kLastYear)
        return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year,
                          static_cast<wxDateTime::wxDateTime_t>(hour),
                          static_cast<wxDateTime::wxDateTime_t>(minute),
                          static_cast<wxDateTime::wxDateTime_t>(second));
    // The fields read as UTC, less the offset in force then: the offset of the day before or
    // that of the day after, whichever the answer agrees with (no zone changes its clock twice
    // in two days). A time the change skipped agrees with neither and takes the offset before
    // the change, so that it lands after it; a time a change showed twice agrees with both.
    const std::time_t asUtc = static_cast<std::time_t>(DaysFromEpoch(year, month, day) * 86400 + hour * 3600 +
                                                       minute * 60 + second);
    KnownOffset& known = t_known;
    if (known.from <= asUtc - 86400 && asUtc + 86400 <= known.to && known.zone == Zone::Current())
        return wxDateTime(asUtc - known.offset);
    const long before = OffsetOfDayAt(asUtc - 86400);
    const long after = OffsetOfDayAt(asUtc + 86400);
    if (before == after)
    {
        // The offset holds over the two days around (a change would have to be undone within
        // them), and over all it shares with the stretch known before.
        const std::time_t from = asUtc - 86400, to = asUtc + 86400;
        if (known.zone == Zone::Current() && known.offset == before && from <= known.to && known.from <= to)
        {
            known.from = std::min(known.from, from);
            known.to = std::max(known.to, to);
        }
        else
            known = {from, to, before, Zone::Current()};
        return wxDateTime(asUtc - before);
    }
    if (OffsetAt(asUtc - after) == after && OffsetAt(asUtc - before) != before)
        return wxDateTime(asUtc - after);
    return wxDateTime(asUtc - before);
}

wxDateTime DayOf(const wxDateTime& date)
{
    if (!date.IsValid())
        return date;
    const wxDateTime::Tm tm = date.GetTm();
    return Make(tm.year, tm.mon + 1, tm.mday);
}

wxDateTime ToMinute(const wxDateTime& date)
{
    if (!date.IsValid())
        return date;
    const wxDateTime::Tm tm = date.GetTm();
    return Make(tm.year, tm.mon + 1, tm.mday, tm.hour, tm.min);
}
} // namespace LocalDate
