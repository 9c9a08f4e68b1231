#include "Resource/LocalDateTime.h"

#include <chrono>
#include <cmath>

namespace Resource {

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, LocalDateTime::TicksPerSecond>>;

constexpr int64_t FileTimeEpochOffsetTicks
    = LocalDateTime::FileTimeEpochToUnixEpochSeconds * LocalDateTime::TicksPerSecond;

// Division that rounds towards minus infinity, so instants before 1970 split
// into a whole second and a non-negative fraction.
int64_t FloorDivide(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    if (value % divisor != 0 && value < 0)
        --quotient;
    return quotient;
}

}

LocalDateTime LocalDateTime::Now()
{
    return FromWallClock(Engine::Time::WallClockNow());
}

LocalDateTime LocalDateTime::FromWallClock(Engine::Time::WallClock::time_point instant)
{
    return FromUnixTicks(std::chrono::floor<Ticks>(instant.time_since_epoch()).count());
}

LocalDateTime LocalDateTime::FromFileTime(int64_t fileTime)
{
    return FromUnixTicks(fileTime - FileTimeEpochOffsetTicks);
}

int64_t LocalDateTime::ToFileTime() const
{
    return ToUnixTicks() + FileTimeEpochOffsetTicks;
}

int64_t LocalDateTime::ToFileTimeCountedAsUtc() const
{
    std::tm calendar = m_calendar;
    int64_t seconds = timegm(&calendar);
    return seconds * TicksPerSecond + m_subSecondTicks + FileTimeEpochOffsetTicks;
}

LocalDateTime LocalDateTime::AddSeconds(double seconds) const
{
    return FromUnixTicks(ToUnixTicks() + std::llround(seconds * TicksPerSecond));
}

double LocalDateTime::SecondsSince(const LocalDateTime& earlier) const
{
    return static_cast<double>(ToUnixTicks() - earlier.ToUnixTicks()) / TicksPerSecond;
}

LocalDateTime LocalDateTime::FromUnixTicks(int64_t unixTicks)
{
    LocalDateTime local;
    int64_t seconds = FloorDivide(unixTicks, TicksPerSecond);
    local.m_subSecondTicks = unixTicks - seconds * TicksPerSecond;
    auto time = static_cast<std::time_t>(seconds);
    // Every 64-bit file time lies within the years localtime_r can show.
    localtime_r(&time, &local.m_calendar);
    return local;
}

int64_t LocalDateTime::ToUnixTicks() const
{
    // mktime honours tm_isdst as localtime_r left it, which tells the two
    // readings of the hour that repeats when daylight saving ends apart.
    std::tm calendar = m_calendar;
    int64_t seconds = mktime(&calendar);
    return seconds * TicksPerSecond + m_subSecondTicks;
}

}
