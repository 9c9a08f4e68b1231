/*
 * Checks conversions between instants, file times (100 ns ticks since 1601) and the local clock
 * face, mostly in Berlin time because its offset changes twice a year. Two kinds of arithmetic are
 * kept apart: real seconds follow the instants, calendar seconds follow the face, and they differ
 * across a clock change. A test that depends on the zone sets it before its first conversion.
 */
#include "engine/Runtime/LocalDateTime.h"

#include "engine/LocalTime.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using Engine::LocalDateTime;
using Tests::FileTimeOf;
using Tests::Seconds;
using Tests::UtcInstant;

namespace {

struct ClockFace {
    int hour;
    int minute;
    int second;
    bool daylightSaving;
};

struct ChangeCase {
    const char* name;
    Engine::Time::WallClock::time_point instant;
    ClockFace local;
};

struct LocalDateTimeTest : testing::Test {
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running. Without the zone data Berlin
        // would typically read as UTC, and the tests would fail for a misleading reason.
        ASSERT_TRUE(std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) << "tzdata is needed";
    }
};

}

TEST_F(LocalDateTimeTest, FileTimesRoundTripThroughLocalTimeAroundBothDaylightSavingChanges)
{
    Tests::ScopedTimeZone berlin("Europe/Berlin");
    // Berlin is one hour ahead of UTC in winter and two in summer, and both changes fall at 01:00
    // UTC. So 00:30 and 01:30 UTC in October both read 02:30: the hour and minute alone cannot
    // give both file times back, and the daylight-saving flag has to tell them apart.
    const ChangeCase cases[] = {
        { "last winter moment in spring", UtcInstant(2024, 3, 31, 0, 59, 59) + Seconds(0.5), { 1, 59, 59, false } },
        { "first summer moment", UtcInstant(2024, 3, 31, 1, 0, 0), { 3, 0, 0, true } },
        { "repeated hour, summer reading", UtcInstant(2024, 10, 27, 0, 30, 0), { 2, 30, 0, true } },
        { "repeated hour, winter reading", UtcInstant(2024, 10, 27, 1, 30, 0), { 2, 30, 0, false } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t fileTime = FileTimeOf(c.instant);
        LocalDateTime local = LocalDateTime::FromFileTime(fileTime);
        EXPECT_EQ(local.Calendar().tm_hour, c.local.hour);
        EXPECT_EQ(local.Calendar().tm_min, c.local.minute);
        EXPECT_EQ(local.Calendar().tm_sec, c.local.second);
        // The C library uses a negative tm_isdst for "not known", so only a positive value counts
        // as summer time.
        EXPECT_EQ(local.Calendar().tm_isdst > 0, c.local.daylightSaving);
        EXPECT_EQ(local.ToFileTime(), fileTime);
        EXPECT_EQ(LocalDateTime::FromWallClock(c.instant).ToFileTime(), fileTime);
    }
}

TEST_F(LocalDateTimeTest, ReadingsSubtractToRealSecondsAcrossAChangeOfTheClock)
{
    Tests::ScopedTimeZone berlin("Europe/Berlin");
    // 01:00 winter time to 03:00 summer time, and 02:30 summer to 02:30 winter: one hour each.
    auto springBefore = LocalDateTime::FromWallClock(UtcInstant(2024, 3, 31, 0, 0, 0));
    auto springAfter = LocalDateTime::FromWallClock(UtcInstant(2024, 3, 31, 1, 0, 0));
    EXPECT_EQ(springAfter.RealSecondsSince(springBefore), 3600.0);
    auto autumnBefore = LocalDateTime::FromWallClock(UtcInstant(2024, 10, 27, 0, 30, 0));
    auto autumnAfter = LocalDateTime::FromWallClock(UtcInstant(2024, 10, 27, 1, 30, 0));
    EXPECT_EQ(autumnAfter.RealSecondsSince(autumnBefore), 3600.0);
    EXPECT_EQ(autumnBefore.RealSecondsSince(autumnAfter), -3600.0);
    // A quarter of a second is 2,500,000 ticks. The step also goes back over the spring change,
    // where the face jumps by an hour but the file time must not.
    EXPECT_EQ(springAfter.AddRealSeconds(-0.25).ToFileTime(), FileTimeOf(UtcInstant(2024, 3, 31, 1, 0, 0)) - 2'500'000);
}

TEST_F(LocalDateTimeTest, TheFileTimeEpochAndInstantsBefore1970RoundTrip)
{
    for (const char* zone : { "UTC", "Europe/Berlin" }) {
        SCOPED_TRACE(zone);
        Tests::ScopedTimeZone timeZone(zone);
        // The last value lies 2,500,000 ticks, a quarter of a second, before 1970, so a conversion
        // that goes through Unix seconds meets a negative number there.
        for (int64_t fileTime : { int64_t { 0 }, int64_t { 1 }, int64_t { 116'444'735'997'500'000 } })
            EXPECT_EQ(LocalDateTime::FromFileTime(fileTime).ToFileTime(), fileTime);
    }

    Tests::ScopedTimeZone utc("UTC");
    LocalDateTime epoch = LocalDateTime::FromFileTime(0);
    EXPECT_EQ(epoch.Calendar().tm_year, 1601 - 1900);
    EXPECT_EQ(epoch.Calendar().tm_yday, 0);
    EXPECT_EQ(epoch.Calendar().tm_hour, 0);
    // 1969-12-31 23:59:59.75 UTC: the fraction stays positive within its second.
    LocalDateTime beforeUnix = LocalDateTime::FromFileTime(116'444'735'997'500'000);
    EXPECT_EQ(beforeUnix.Calendar().tm_sec, 59);
    EXPECT_EQ(beforeUnix.subSecondTicks, 7'500'000);
}

TEST_F(LocalDateTimeTest, CountingTheClockFaceAsUtcAddsTheOffsetInForce)
{
    Tests::ScopedTimeZone berlin("Europe/Berlin");
    auto summer = UtcInstant(2024, 6, 15, 10, 0, 0);
    auto winter = UtcInstant(2024, 1, 15, 10, 0, 0);
    constexpr int64_t hour = 3600LL * LocalDateTime::TicksPerSecond;
    // 10:00 UTC reads 12:00 in summer and 11:00 in winter, so taking the face for UTC puts the
    // result two hours or one hour later.
    EXPECT_EQ(LocalDateTime::FromWallClock(summer).ToFileTimeCountedAsUtc(), FileTimeOf(summer) + 2 * hour);
    EXPECT_EQ(LocalDateTime::FromWallClock(winter).ToFileTimeCountedAsUtc(), FileTimeOf(winter) + hour);
    // Berlin kept local mean time, 0:53:28 ahead of UTC, until 1893.
    EXPECT_EQ(LocalDateTime::FromFileTime(0).ToFileTimeCountedAsUtc(), 3208LL * LocalDateTime::TicksPerSecond);
}

TEST_F(LocalDateTimeTest, StoredInstantsAtTheEdgesOfTheRangeSaturateInsteadOfOverflowing)
{
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    constexpr int64_t highest = std::numeric_limits<int64_t>::max();
    // The earliest instant whose whole seconds since 1970 still count in 100 ns units.
    constexpr int64_t earliest = lowest / LocalDateTime::TicksPerSecond * LocalDateTime::TicksPerSecond
        + LocalDateTime::FileTimeEpochToUnixEpochSeconds * LocalDateTime::TicksPerSecond;
    struct Case {
        const char* name;
        int64_t stored;
        int64_t readBack;
    };
    // The low values that cannot be counted from 1970 in ticks all read back as the earliest one
    // that can. The highest needs no such limit, because moving the origin from 1601 to 1970 makes
    // the count smaller.
    const Case cases[] = {
        { "the lowest file time", lowest, earliest },
        { "just above it", lowest + 1, earliest },
        { "the last one before the earliest", earliest - 1, earliest },
        { "the earliest itself", earliest, earliest },
        { "the highest file time", highest, highest },
    };
    for (const char* zone : { "UTC", "Europe/Berlin" }) {
        Tests::ScopedTimeZone timeZone(zone);
        auto now = LocalDateTime::FromWallClock(UtcInstant(2024, 6, 15, 10, 0, 0));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(zone) + ", " + c.name);
            auto local = LocalDateTime::FromFileTime(c.stored);
            EXPECT_EQ(local.ToFileTime(), c.readBack);
            EXPECT_GE(local.subSecondTicks, 0);
            double elapsed = now.RealSecondsSince(local);
            EXPECT_TRUE(std::isfinite(elapsed));
            // The negative file times lie before 1601 and therefore before now. The highest one
            // lies after now, so its elapsed time must be negative.
            EXPECT_EQ(elapsed > 0, c.stored < 0);
            // For the highest file time in Berlin, adding the offset would overflow. A sum that
            // wrapped round would land near the lowest value, which is below earliest, so this
            // comparison catches it.
            EXPECT_GE(local.ToFileTimeCountedAsUtc(), earliest);
            // 1e300 seconds fits no 64-bit integer, and converting such a double to one is
            // undefined in C++. The sum therefore has to be limited before the conversion.
            EXPECT_EQ(
                local.AddRealSeconds(c.stored < 0 ? -1e300 : 1e300).ToFileTime(), c.stored < 0 ? earliest : highest);
        }
    }
}

TEST(LocalDateTimeOnTheCalendar, LocalTimesParseAndAddAcrossDays)
{
    using namespace std::chrono;
    auto moment = LocalDateTime::Parse("2024-02-28 23:59:30");
    ASSERT_TRUE(moment);
    // 23:59:30 plus 45 s passes midnight by 15 s, and as 2024 is a leap year the next day is 29
    // February.
    auto later = moment->AddCalendarSeconds(45);
    EXPECT_EQ(later, (LocalDateTime { year_month_day { year(2024), month(2), day(29) }, 0, 0, 15 }));
    EXPECT_EQ(later.CalendarSecondsSince(*moment), 45);
    EXPECT_FALSE(LocalDateTime::Parse("2024-02-30 10:00"));
    EXPECT_FALSE(LocalDateTime::Parse("2024-02-01 24:00"));
    // The same day is refused in 2023 and accepted in 2024, so the check must know leap years and
    // not just the longest length of a month.
    EXPECT_FALSE(LocalDateTime::ParseDate("2023-02-29"));
    EXPECT_TRUE(LocalDateTime::ParseDate("2024-02-29"));
}

TEST_F(LocalDateTimeTest, TheFaceCountsTheHourTheClockSkipsAndRealTimeDoesNot)
{
    Tests::ScopedTimeZone berlin("Europe/Berlin");
    // 01:30 winter time and 03:30 summer time: one hour apart, two on the face.
    auto before = LocalDateTime::FromWallClock(UtcInstant(2024, 3, 31, 0, 30, 0));
    auto after = LocalDateTime::FromWallClock(UtcInstant(2024, 3, 31, 1, 30, 0));
    EXPECT_EQ(after.RealSecondsSince(before), 3600.0);
    EXPECT_EQ(after.CalendarSecondsSince(before), 7200);
    EXPECT_EQ(before.AddCalendarSeconds(7200), after);
    EXPECT_EQ(before.AddRealSeconds(3600).ToFileTime(), after.ToFileTime());
}
