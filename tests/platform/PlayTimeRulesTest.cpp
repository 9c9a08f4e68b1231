/*
 * Checks two play-time decisions against tables of fixed cases: which age group a birth date gives
 * on a given day, and whether a minor may play at a given local time. Every case brings its own
 * date, so no row depends on the day the tests run.
 */
#include "platform/PlayTimeRules.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace std::chrono;

namespace {

year_month_day Date(int y, unsigned m, unsigned d)
{
    return { year(y), month(m), day(d) };
}

LocalDateTime At(year_month_day date, int hour, int minute = 0, int second = 0)
{
    return { date, hour, minute, second };
}

}

TEST(PlayTimeRulesTest, AgeGroupsChangeOnTheBirthdayItself)
{
    // The group is the lowest age of its band: 0 for up to 7 years, 8 for 8 to 15, 16 for 16 and
    // 17, and 18 from then on. Each boundary is tried on the day before the birthday and on the
    // birthday itself.
    struct Case {
        year_month_day birth;
        year_month_day today;
        int group;
    };
    const Case cases[] = {
        { Date(2024, 5, 3), Date(2024, 5, 3), 0 },
        { Date(2016, 5, 4), Date(2024, 5, 3), 0 }, // one day before the 8th birthday
        { Date(2016, 5, 3), Date(2024, 5, 3), 8 },
        { Date(2008, 5, 4), Date(2024, 5, 3), 8 }, // 15 years and 364 days
        { Date(2008, 5, 3), Date(2024, 5, 3), 16 },
        { Date(2006, 5, 4), Date(2024, 5, 3), 16 }, // one day before the 18th birthday
        { Date(2006, 5, 3), Date(2024, 5, 3), 18 },
        { Date(1950, 1, 1), Date(2024, 5, 3), 18 },
        { Date(2004, 2, 29), Date(2022, 2, 28), 16 }, // 29 February counts from 1 March in other years
        { Date(2004, 2, 29), Date(2022, 3, 1), 18 },
        { Date(2006, 2, 28), Date(2024, 2, 29), 18 },
    };
    for (auto& c : cases)
        EXPECT_EQ(PlayTimeRules::AgeGroup(c.birth, c.today), c.group)
            << LocalDateTime::FormatDate(c.birth) << " on " << LocalDateTime::FormatDate(c.today);
}

TEST(PlayTimeRulesTest, MinorsPlayOnlyInTheEveningHourOfWeekendsAndHolidays)
{
    // An ordinary weekday, so only the holiday list can make its evening hour allowed.
    PlayTimeRules rules({ Date(2024, 10, 1) }); // a Tuesday
    struct Case {
        LocalDateTime now;
        bool allowed;
    };
    // The hour includes its start and excludes its end: 20:00:00 and 20:59:59 pass, 19:59:59 and
    // 21:00:00 do not.
    const Case cases[] = {
        { At(Date(2024, 5, 3), 20, 30), true }, // Friday
        { At(Date(2024, 5, 4), 20, 0), true }, // Saturday, first second
        { At(Date(2024, 5, 5), 20, 59, 59), true }, // Sunday, last second
        { At(Date(2024, 5, 4), 19, 59, 59), false },
        { At(Date(2024, 5, 4), 21, 0), false },
        { At(Date(2024, 5, 6), 20, 30), false }, // Monday
        { At(Date(2024, 5, 2), 20, 30), false }, // Thursday
        { At(Date(2024, 10, 1), 20, 30), true }, // the holiday
        { At(Date(2024, 10, 1), 12, 0), false },
    };
    for (auto& c : cases)
        EXPECT_EQ(rules.IsMinorPlayAllowed(c.now), c.allowed)
            << LocalDateTime::FormatDate(c.now.date) << " " << c.now.hour << ":" << c.now.minute;
}
