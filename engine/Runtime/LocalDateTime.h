#pragma once

#include "engine/Runtime/Time.h"

#include <chrono>
#include <compare>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A reading of the device's clock in local time: the calendar date, the time
// of day to 100 ns, and whether daylight saving applied then.
//
// It counts time in two ways, named for what they count. Real seconds pass
// through the time zone in force (TZ): two readings subtract to the time
// that really passed, also across a change of the clock, which stamina
// recovery needs; the daylight-saving flag tells the two readings of the hour
// that repeats apart. Calendar seconds count the clock face alone, 86400 a
// day, whatever the zone did: a minor's play hour ends when the face reads
// 21:00, and a scripted clock is a face no zone produced. A reading made
// from its fields has no flag, and its real seconds are the zone's guess.
//
// Stored instants are Windows file times: 100 ns units since 1601-01-01
// 00:00:00 UTC. Conversions go through the C library (localtime_r, mktime).
// Instants too early or too late to count both as a file time and in 100 ns
// units since 1970 saturate at the earliest or latest one that can.
struct LocalDateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    // 1601-01-01 to 1970-01-01, in seconds.
    static constexpr int64_t FileTimeEpochToUnixEpochSeconds = 11'644'473'600;

    enum class DaylightSaving : int8_t { Unknown, Off, On };

    std::chrono::year_month_day date { std::chrono::year(1970), std::chrono::month(1), std::chrono::day(1) };
    int hour { 0 };
    int minute { 0 };
    int second { 0 };
    // 100 ns units within the second, 0 to TicksPerSecond - 1.
    int64_t subSecondTicks { 0 };
    DaylightSaving daylightSaving { DaylightSaving::Unknown };

    // The engine's wall clock, read in local time.
    static LocalDateTime Now();
    static LocalDateTime FromWallClock(Time::WallClock::time_point instant);
    // A stored file time, shown in local time.
    static LocalDateTime FromFileTime(int64_t fileTime);

    // Converted to UTC and counted as a file time.
    int64_t ToFileTime() const;
    // The local date and time counted as a file time as if they were UTC,
    // without any zone conversion.
    int64_t ToFileTimeCountedAsUtc() const;

    LocalDateTime AddRealSeconds(double seconds) const;
    // Real seconds from `earlier` to this, with fractions; negative when
    // `earlier` lies after this.
    double RealSecondsSince(const LocalDateTime& earlier) const;

    // The face `seconds` later (earlier when negative), on the local calendar.
    LocalDateTime AddCalendarSeconds(int64_t seconds) const;
    // Whole calendar seconds from `earlier`'s face to this one's.
    int64_t CalendarSecondsSince(const LocalDateTime& earlier) const;

    // The fields as localtime_r fills them (tm_isdst -1 when unknown).
    std::tm Calendar() const;

    // Faces compare: the daylight-saving flag takes no part.
    friend bool operator==(const LocalDateTime& a, const LocalDateTime& b) { return a.Face() == b.Face(); }
    friend auto operator<=>(const LocalDateTime& a, const LocalDateTime& b) { return a.Face() <=> b.Face(); }

    // "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (a 'T' may stand for the space).
    static std::optional<LocalDateTime> Parse(std::string_view text);
    // "YYYY-MM-DD"; none for anything that is not a real calendar date.
    static std::optional<std::chrono::year_month_day> ParseDate(std::string_view text);
    static std::string FormatDate(const std::chrono::year_month_day& date);

private:
    struct FaceKey {
        std::chrono::year_month_day date;
        int hour, minute, second;
        int64_t subSecondTicks;
        friend auto operator<=>(const FaceKey&, const FaceKey&) = default;
    };
    FaceKey Face() const { return { date, hour, minute, second, subSecondTicks }; }

    // From and to 100 ns units since 1970-01-01 UTC.
    static LocalDateTime FromUnixTicks(int64_t unixTicks);
    int64_t ToUnixTicks() const;
};

}
