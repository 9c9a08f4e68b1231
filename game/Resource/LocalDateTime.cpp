#include "Resource/LocalDateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace Resource {

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, LocalDateTime::TicksPerSecond>>;

constexpr int64_t FileTimeEpochOffsetTicks
    = LocalDateTime::FileTimeEpochToUnixEpochSeconds * LocalDateTime::TicksPerSecond;

// The range of 100 ns units since 1970 in which whole seconds, fractions and
// file times are all counted without overflow; instants beyond it saturate.
constexpr int64_t EarliestUnixTicks
    = std::numeric_limits<int64_t>::min() / LocalDateTime::TicksPerSecond * LocalDateTime::TicksPerSecond;
constexpr int64_t LatestUnixTicks = std::numeric_limits<int64_t>::max() - FileTimeEpochOffsetTicks;

int64_t Saturate(__int128 ticks)
{
    return static_cast<int64_t>(std::clamp<__int128>(ticks, EarliestUnixTicks, LatestUnixTicks));
}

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
    return FromUnixTicks(Saturate(static_cast<__int128>(fileTime) - FileTimeEpochOffsetTicks));
}

int64_t LocalDateTime::ToFileTime() const
{
    return ToUnixTicks() + FileTimeEpochOffsetTicks;
}

int64_t LocalDateTime::ToFileTimeCountedAsUtc() const
{
    std::tm calendar = m_calendar;
    __int128 seconds = timegm(&calendar);
    return Saturate(seconds * TicksPerSecond + m_subSecondTicks) + FileTimeEpochOffsetTicks;
}

LocalDateTime LocalDateTime::AddSeconds(double seconds) const
{
    double ticks = std::isnan(seconds) ? 0 : std::clamp(std::round(seconds * TicksPerSecond), -0x1p64, 0x1p64);
    return FromUnixTicks(Saturate(static_cast<__int128>(ToUnixTicks()) + static_cast<__int128>(ticks)));
}

double LocalDateTime::SecondsSince(const LocalDateTime& earlier) const
{
    return static_cast<double>(static_cast<__int128>(ToUnixTicks()) - earlier.ToUnixTicks()) / TicksPerSecond;
}

LocalDateTime LocalDateTime::FromUnixTicks(int64_t unixTicks)
{
    LocalDateTime local;
    unixTicks = Saturate(unixTicks);
    int64_t seconds = FloorDivide(unixTicks, TicksPerSecond);
    local.m_subSecondTicks = unixTicks - seconds * TicksPerSecond;
    auto time = static_cast<std::time_t>(seconds);
    // Every instant in range lies within the years localtime_r can show.
    localtime_r(&time, &local.m_calendar);
    return local;
}

int64_t LocalDateTime::ToUnixTicks() const
{
    // mktime honours tm_isdst as localtime_r left it, which tells the two
    // readings of the hour that repeats when daylight saving ends apart.
    std::tm calendar = m_calendar;
    __int128 seconds = mktime(&calendar);
    return Saturate(seconds * TicksPerSecond + m_subSecondTicks);
}

}
