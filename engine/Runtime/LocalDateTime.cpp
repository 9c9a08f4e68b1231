/*
 * Converts between file times, wall-clock instants and local calendar fields, and does arithmetic
 * on them. Real time runs through one count, 100 ns ticks since 1970: FromUnixTicks turns ticks
 * into fields with localtime_r, ToUnixTicks turns fields back with mktime, and FromFileTime,
 * ToFileTime and the real-second methods are built on that pair. Calendar arithmetic bypasses it
 * and works on FaceSeconds, so no time zone enters. Tick sums that could pass 64 bits are formed
 * in __int128 and clamped by Saturate before they are narrowed. Parsing accepts fixed positions
 * only and answers nullopt for the rest.
 */
#include "engine/Runtime/LocalDateTime.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace Engine {

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, LocalDateTime::TicksPerSecond>>;

constexpr int64_t FileTimeEpochOffsetTicks
    = LocalDateTime::FileTimeEpochToUnixEpochSeconds * LocalDateTime::TicksPerSecond;

// The range of 100 ns units since 1970 in which whole seconds, fractions and
// file times are all counted without overflow; instants beyond it saturate.
constexpr int64_t EarliestUnixTicks
    = std::numeric_limits<int64_t>::min() / LocalDateTime::TicksPerSecond * LocalDateTime::TicksPerSecond;
constexpr int64_t LatestUnixTicks = std::numeric_limits<int64_t>::max() - FileTimeEpochOffsetTicks;

// Takes 128 bits so that a caller's sum is still exact when it is clamped. The lower bound is a
// whole second, so rounding down to seconds and multiplying back stays within int64_t.
int64_t Saturate(__int128 ticks)
{
    return static_cast<int64_t>(std::clamp<__int128>(ticks, EarliestUnixTicks, LatestUnixTicks));
}

// Division that rounds towards minus infinity, so instants before 1970 split
// into a whole second and a non-negative fraction.
int64_t FloorDivide(int64_t value, int64_t divisor)
{
    // C++ division truncates towards zero: one tick before 1970, -1 / 10,000,000, gives 0 and is
    // lowered to -1, leaving a fraction of 9,999,999 ticks.
    int64_t quotient = value / divisor;
    if (value % divisor != 0 && value < 0)
        --quotient;
    return quotient;
}

int64_t FaceSeconds(const LocalDateTime& moment)
{
    int64_t days = std::chrono::sys_days(moment.date).time_since_epoch().count();
    return days * 86400 + moment.hour * 3600 + moment.minute * 60 + moment.second;
}

// Reads exactly `width` digits at `position`.
std::optional<int> Digits(std::string_view text, size_t position, size_t width)
{
    if (position + width > text.size())
        return std::nullopt;
    int value = 0;
    for (size_t i = position; i < position + width; ++i) {
        // Signs and spaces are refused too, so "+5" or " 5" is no number here.
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}

LocalDateTime LocalDateTime::Now()
{
    return FromWallClock(Time::WallClockNow());
}

LocalDateTime LocalDateTime::FromWallClock(Time::WallClock::time_point instant)
{
    // floor rounds down before 1970 too, where duration_cast would round up towards it.
    return FromUnixTicks(std::chrono::floor<Ticks>(instant.time_since_epoch()).count());
}

LocalDateTime LocalDateTime::FromFileTime(int64_t fileTime)
{
    return FromUnixTicks(Saturate(static_cast<__int128>(fileTime) - FileTimeEpochOffsetTicks));
}

int64_t LocalDateTime::ToFileTime() const
{
    // Cannot overflow: LatestUnixTicks leaves exactly this offset free below the int64_t maximum.
    return ToUnixTicks() + FileTimeEpochOffsetTicks;
}

int64_t LocalDateTime::ToFileTimeCountedAsUtc() const
{
    std::tm calendar = Calendar();
    // timegm applies no zone, so the face 1970-01-01 00:00:00 gives 116,444,736,000,000,000
    // wherever the device is.
    __int128 seconds = timegm(&calendar);
    return Saturate(seconds * TicksPerSecond + subSecondTicks) + FileTimeEpochOffsetTicks;
}

LocalDateTime LocalDateTime::AddRealSeconds(double seconds) const
{
    // NaN adds nothing. The limit of 2^64 ticks is wider than the whole tick range, so infinite or
    // huge values still saturate, and the cast to __int128 stays defined.
    double ticks = std::isnan(seconds) ? 0 : std::clamp(std::round(seconds * TicksPerSecond), -0x1p64, 0x1p64);
    return FromUnixTicks(Saturate(static_cast<__int128>(ToUnixTicks()) + static_cast<__int128>(ticks)));
}

double LocalDateTime::RealSecondsSince(const LocalDateTime& earlier) const
{
    // Subtracting as integers first keeps single ticks that two large doubles would lose.
    return static_cast<double>(static_cast<__int128>(ToUnixTicks()) - earlier.ToUnixTicks()) / TicksPerSecond;
}

LocalDateTime LocalDateTime::AddCalendarSeconds(int64_t seconds) const
{
    int64_t total = FaceSeconds(*this) + seconds;
    // Rounding down keeps `rest` within 0 to 86399: 1970-01-01 00:00:05 minus 10 s is -5, so day
    // -1 and rest 86395, which is 1969-12-31 23:59:55.
    int64_t days = FloorDivide(total, 86400);
    int64_t rest = total - days * 86400;
    LocalDateTime moment;
    moment.date = std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(days)));
    moment.hour = static_cast<int>(rest / 3600);
    moment.minute = static_cast<int>(rest % 3600 / 60);
    moment.second = static_cast<int>(rest % 60);
    // The flag stays Unknown, as the new face may lie on the other side of a clock change.
    moment.subSecondTicks = subSecondTicks;
    return moment;
}

int64_t LocalDateTime::CalendarSecondsSince(const LocalDateTime& earlier) const
{
    return FaceSeconds(*this) - FaceSeconds(earlier);
}

std::tm LocalDateTime::Calendar() const
{
    std::tm calendar {};
    calendar.tm_year = static_cast<int>(date.year()) - 1900;
    calendar.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    calendar.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    auto days = std::chrono::sys_days(date);
    calendar.tm_wday = static_cast<int>(std::chrono::weekday(days).c_encoding());
    calendar.tm_yday = static_cast<int>((days - std::chrono::sys_days(date.year() / std::chrono::January / 1)).count());
    // -1 leaves it to mktime to decide whether daylight saving applied.
    calendar.tm_isdst = daylightSaving == DaylightSaving::Unknown ? -1 : daylightSaving == DaylightSaving::On;
    return calendar;
}

LocalDateTime LocalDateTime::FromUnixTicks(int64_t unixTicks)
{
    // FromWallClock passes its count unclamped; the other callers have saturated it already.
    unixTicks = Saturate(unixTicks);
    int64_t seconds = FloorDivide(unixTicks, TicksPerSecond);
    auto time = static_cast<std::time_t>(seconds);
    std::tm calendar {};
    // Every instant in range lies within the years localtime_r can show.
    localtime_r(&time, &calendar);
    LocalDateTime local;
    local.date = std::chrono::year_month_day(std::chrono::year(calendar.tm_year + 1900),
        std::chrono::month(static_cast<unsigned>(calendar.tm_mon + 1)),
        std::chrono::day(static_cast<unsigned>(calendar.tm_mday)));
    local.hour = calendar.tm_hour;
    local.minute = calendar.tm_min;
    local.second = calendar.tm_sec;
    local.subSecondTicks = unixTicks - seconds * TicksPerSecond;
    local.daylightSaving = calendar.tm_isdst > 0 ? DaylightSaving::On
        : calendar.tm_isdst == 0                 ? DaylightSaving::Off
                                                 : DaylightSaving::Unknown;
    return local;
}

int64_t LocalDateTime::ToUnixTicks() const
{
    // mktime honours tm_isdst as localtime_r left it, which tells the two
    // readings of the hour that repeats when daylight saving ends apart.
    std::tm calendar = Calendar();
    __int128 seconds = mktime(&calendar);
    return Saturate(seconds * TicksPerSecond + subSecondTicks);
}

std::optional<std::chrono::year_month_day> LocalDateTime::ParseDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto year = Digits(text, 0, 4);
    auto month = Digits(text, 5, 2);
    auto day = Digits(text, 8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    std::chrono::year_month_day date { std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
        std::chrono::day(static_cast<unsigned>(*day)) };
    // Refuses days the month lacks: 2023-02-29 fails, 2024-02-29 passes.
    if (!date.ok())
        return std::nullopt;
    return date;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text)
{
    // Checked first, so that the fixed positions read below exist.
    if (text.size() != 16 && text.size() != 19)
        return std::nullopt;
    auto date = ParseDate(text.substr(0, 10));
    if (!date || (text[10] != ' ' && text[10] != 'T') || text[13] != ':')
        return std::nullopt;
    auto hour = Digits(text, 11, 2);
    auto minute = Digits(text, 14, 2);
    // Zero stands when the text has no seconds; a malformed seconds part turns it into nullopt.
    std::optional<int> second = 0;
    if (text.size() == 19)
        second = text[16] == ':' ? Digits(text, 17, 2) : std::nullopt;
    if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    return LocalDateTime { *date, *hour, *minute, *second };
}

std::string LocalDateTime::FormatDate(const std::chrono::year_month_day& date)
{
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
        static_cast<unsigned>(date.day()));
}

}
