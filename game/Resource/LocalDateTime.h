#pragma once

#include "engine/Runtime/Time.h"

#include <cstdint>
#include <ctime>

namespace Resource {

// A date and time as the device's clock shows it, in the time zone in force
// (TZ), together with whether daylight saving applied then. Knowing that, two
// readings subtract to the real time between them, also across a change of
// the clock, and each converts back to UTC without guessing.
//
// Stored instants are Windows file times: 100 ns units since 1601-01-01
// 00:00:00 UTC. Conversions go through the C library (localtime_r, mktime).
// Instants too early or too late to count both as a file time and in 100 ns
// units since 1970 saturate at the earliest or latest one that can.
//
// Not Platform::LocalDateTime, which is a bare clock face counted in calendar
// seconds: stamina recovers by the time that really passed, so an hour the
// clock skips or repeats must count as long as it lasted, and that takes the
// zone and the daylight-saving flag this one keeps.
class LocalDateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    // 1601-01-01 to 1970-01-01, in seconds.
    static constexpr int64_t FileTimeEpochToUnixEpochSeconds = 11'644'473'600;

    // The engine's wall clock, read in local time.
    static LocalDateTime Now();
    static LocalDateTime FromWallClock(Engine::Time::WallClock::time_point instant);
    // A stored file time, shown in local time.
    static LocalDateTime FromFileTime(int64_t fileTime);

    // Converted to UTC and counted as a file time.
    int64_t ToFileTime() const;
    // The local date and time counted as a file time as if they were UTC,
    // without any zone conversion.
    int64_t ToFileTimeCountedAsUtc() const;

    LocalDateTime AddSeconds(double seconds) const;
    // Real seconds from `earlier` to this, with fractions; negative when
    // `earlier` lies after this.
    double SecondsSince(const LocalDateTime& earlier) const;

    // The calendar fields as localtime_r gives them (tm_isdst included).
    const std::tm& Calendar() const { return m_calendar; }
    // 100 ns units within the second, 0 to TicksPerSecond - 1.
    int64_t SubSecondTicks() const { return m_subSecondTicks; }

private:
    // From and to 100 ns units since 1970-01-01 UTC.
    static LocalDateTime FromUnixTicks(int64_t unixTicks);
    int64_t ToUnixTicks() const;

    std::tm m_calendar {};
    int64_t m_subSecondTicks { 0 };
};

}
