/*
 * Helpers for tests about time: they build instants and durations without the engine's
 * conversions, and switch the process's time zone for a scope. UtcInstant does not depend on TZ,
 * so its results stay the same inside a ScopedTimeZone.
 */
#pragma once

#include "engine/Runtime/Time.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Tests {

// A Windows file time computed straight from UTC, apart from the engine's own
// conversions through local time.
inline int64_t FileTimeOf(Engine::Time::WallClock::time_point instant)
{
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    // Counts 100-nanosecond ticks; the constant is the distance from 1601 to 1970. One second
    // after 1970 began gives 116444736010000000. Rounding down also holds before 1970.
    return std::chrono::floor<Ticks>(instant.time_since_epoch()).count() + 116'444'736'000'000'000;
}

inline Engine::Time::WallClock::time_point UtcInstant(int year, int month, int day, int hour, int minute, int second)
{
    std::tm calendar {};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    return Engine::Time::WallClock::from_time_t(timegm(&calendar));
}

inline Engine::Time::WallClock::duration Seconds(double seconds)
{
    return std::chrono::duration_cast<Engine::Time::WallClock::duration>(std::chrono::duration<double>(seconds));
}

// Sets TZ for the length of a test and puts the previous zone back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // The value is copied because setenv may invalidate the pointer getenv returned.
        if (const char* previous = std::getenv("TZ"))
            m_previous = previous;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_previous)
            setenv("TZ", m_previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Empty when TZ was unset, so that the destructor unsets it again.
    std::optional<std::string> m_previous;
};

}
