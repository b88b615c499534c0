#pragma once

#include <wx/datetime.h>

// Local dates made from their fields without asking the file system. The toolkit makes a date
// of 1970 to 2037 through mktime, and the C library then looks at the time-zone file again for
// every value when TZ is not set (as on a desktop): a list of thousands of dates made as many
// system calls. Here the time zone is read once, at the first conversion, and a clock change
// is found from the zone's offsets alone. A date outside 1970-2037 is left to the toolkit,
// whose own arithmetic asks nothing of the system there.
namespace LocalDate
{
// The local time of these fields (month 1 to 12); an invalid date when they name no day or
// time. A time skipped by a clock change moves forward by the change, as the toolkit moves it.
wxDateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// The day of a date at 00:00; an invalid date stays invalid.
wxDateTime DayOf(const wxDateTime& date);
// A date with its seconds and milliseconds dropped; an invalid date stays invalid.
wxDateTime ToMinute(const wxDateTime& date);
} // namespace LocalDate
