// Local dates made from their fields, against the toolkit's own conversion, in zones with and
// without clock changes, and the system calls a conversion makes.
#include "data/DbValue.h"
#include "data/LocalDate.h"
#include "tests/support/SystemCalls.h"

#include <gtest/gtest.h>
#include <mysql.h>
#include <wx/datetime.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
// Puts the process in a zone for the scope; TZ as it was afterwards.
class InZone
{
public:
    explicit InZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
        {
            m_had = true;
            m_old = old;
        }
        if (zone != nullptr)
            setenv("TZ", zone, 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ~InZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

std::string Text(const wxDateTime& date)
{
    return date.IsValid() ? std::string(date.Format("%Y-%m-%d %H:%M:%S %z").utf8_str()) : "invalid";
}

long OffsetAt(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    return local.tm_gmtoff;
}

wxDateTime Toolkit(int year, int month, int day, int hour, int minute, int second)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year,
                      static_cast<wxDateTime::wxDateTime_t>(hour), static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}
} // namespace

// Every day of 1970-2037 at midnight and noon, and the days around each clock change every
// quarter of an hour: the same instant as the toolkit's. Zones: none, changes at 02:00 either
// side of UTC, at midnight (Sao Paulo until 2019), by half an hour (Lord Howe), a whole day
// skipped (Apia, 30 December 2011).
TEST(LocalDate, MakesTheInstantTheToolkitMakes)
{
    const char* const zones[] = {"UTC", "Europe/Paris", "America/New_York", "America/Sao_Paulo",
                                 "Australia/Lord_Howe", "Asia/Kolkata", "Pacific/Apia"};
    for (const char* zone : zones)
    {
        SCOPED_TRACE(zone);
        InZone in(zone);
        int wrong = 0;
        for (wxDateTime day(1, wxDateTime::Jan, 1970, 12); day.GetYear() <= 2037 && wrong < 5;
             day += wxTimeSpan::Day())
        {
            const int year = day.GetYear();
            const int month = day.GetMonth() + 1;
            const int mday = day.GetDay();
            const std::time_t noon = day.GetTicks();
            const bool changes = OffsetAt(noon - 2 * 86400) != OffsetAt(noon + 2 * 86400);
            for (int minutes = 0; minutes < 24 * 60 && wrong < 5; minutes += changes ? 15 : 12 * 60)
            {
                const int hour = minutes / 60;
                const int minute = minutes % 60;
                const wxDateTime made = LocalDate::Make(year, month, mday, hour, minute, 0);
                const wxDateTime expected = Toolkit(year, month, mday, hour, minute, 0);
                if (made != expected)
                {
                    ++wrong;
                    ADD_FAILURE() << year << "-" << month << "-" << mday << " " << hour << ":" << minute << " made "
                                  << Text(made) << ", the toolkit " << Text(expected);
                }
            }
        }
    }
}

// The same days made again after the process took another zone are made in the new one, and
// back in the first zone as they were, whatever was found of the days before.
TEST(LocalDate, DaysMadeAgainInAnotherZoneAreThatZones)
{
    const char* const zones[] = {"Europe/Paris", "America/New_York", "Asia/Kolkata", "Europe/Paris"};
    for (const char* zone : zones)
    {
        SCOPED_TRACE(zone);
        InZone in(zone);
        // Days far apart and around a clock change (months of 31 days), each made twice.
        for (int pass = 0; pass < 2; ++pass)
            for (const int month : {1, 3, 7, 10})
                for (const int day : {1, 26, 27, 28, 29, 30, 31})
                    EXPECT_EQ(Text(LocalDate::Make(2030, month, day, 1, 30, 0)), Text(Toolkit(2030, month, day, 1, 30, 0)))
                        << month << "-" << day;
    }
}

TEST(LocalDate, FieldsThatNameNoTimeAreInvalidAndFarYearsAreTheToolkits)
{
    InZone in("Europe/Paris");
    const struct
    {
        int year, month, day, hour, minute, second;
    } invalid[] = {{2023, 2, 29, 0, 0, 0}, {2024, 2, 30, 0, 0, 0}, {2024, 4, 31, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
                   {2024, 0, 1, 0, 0, 0},  {2024, 1, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
                   {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, -1, 0, 0}};
    for (const auto& c : invalid)
        EXPECT_FALSE(LocalDate::Make(c.year, c.month, c.day, c.hour, c.minute, c.second).IsValid())
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
    EXPECT_EQ(Text(LocalDate::Make(2024, 2, 29, 23, 59, 59)), "2024-02-29 23:59:59 +0100");
    for (int year : {1, 1900, 1969, 2038, 2100, 9999})
        EXPECT_EQ(LocalDate::Make(year, 7, 14, 10, 30, 15), Toolkit(year, 7, 14, 10, 30, 15)) << year;
}

TEST(LocalDate, DayAndMinuteKeepTheLocalFields)
{
    InZone in("Europe/Paris");
    const struct
    {
        wxDateTime from;
        const char* day;
        const char* minute;
    } cases[] = {
        {Toolkit(2024, 3, 31, 3, 45, 59), "2024-03-31 00:00:00 +0100", "2024-03-31 03:45:00 +0200"},
        {Toolkit(2024, 10, 27, 23, 59, 1), "2024-10-27 00:00:00 +0200", "2024-10-27 23:59:00 +0100"},
        {Toolkit(2026, 1, 5, 0, 0, 0), "2026-01-05 00:00:00 +0100", "2026-01-05 00:00:00 +0100"},
        {wxDateTime(), "invalid", "invalid"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Text(LocalDate::DayOf(c.from)), c.day) << Text(c.from);
        EXPECT_EQ(Text(LocalDate::ToMinute(c.from)), c.minute) << Text(c.from);
    }
}

// As on a desktop, TZ unset: the C library's mktime looks at the zone's file again for every
// date it makes. Dates read from the database ask nothing of the system.
TEST(LocalDate, ReadingDatesLooksAtTheZoneFileNoMore)
{
    InZone in(nullptr);
    LocalDate::Make(2026, 1, 1); // the zone read once, as at the program's first date
    wxDateTime last;
    const zavtest::SystemCalls calls = zavtest::CountSystemCalls("/etc/localtime", [&] {
        for (int day = 0; day < 300; ++day)
        {
            MYSQL_TIME value{};
            value.year = 2020 + day / 28 % 10;
            value.month = 1 + day % 12;
            value.day = 1 + day % 28;
            value.hour = day % 24;
            value.time_type = MYSQL_TIMESTAMP_DATETIME;
            last = GetDate(value);
        }
    });
    if (!calls.traced)
        GTEST_SKIP() << "this system lets no process trace another";
    EXPECT_EQ(calls.namingPath, 0) << "of " << calls.all << " system calls";
    EXPECT_TRUE(last.IsValid());
}
