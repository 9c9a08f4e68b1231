/*
 * Converts local times between calendar fields, system clock instants and text. Arithmetic turns
 * the fields into seconds counted from 1970-01-01 00:00 on the local calendar itself, adds or
 * subtracts, and turns the result back. A day is therefore 86400 seconds long here, and the time
 * zone matters only when an instant of the system clock is converted. The parsers give an empty
 * optional for malformed text, never a partly filled value.
 */
#include "platform/LocalDateTime.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>

namespace Platform {

namespace {

int64_t ToLocalSeconds(const LocalDateTime& moment)
{
    int64_t days = std::chrono::sys_days(moment.date).time_since_epoch().count();
    return days * 86400 + moment.hour * 3600 + moment.minute * 60 + moment.second;
}

LocalDateTime FromLocalSeconds(int64_t seconds)
{
    // Integer division truncates towards zero, so a moment before 1970 leaves a negative
    // remainder. For -1 it gives day 0 and rest -1, which the correction turns into day -1 and
    // rest 86399: 1969-12-31 23:59:59.
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    LocalDateTime moment;
    moment.date = std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(days)));
    moment.hour = static_cast<int>(rest / 3600);
    moment.minute = static_cast<int>(rest % 3600 / 60);
    moment.second = static_cast<int>(rest % 60);
    return moment;
}

// Reads exactly `width` digits at `position`.
std::optional<int> Digits(std::string_view text, size_t position, size_t width)
{
    // Keeps the loop below from indexing past the end of the text.
    if (position + width > text.size())
        return std::nullopt;
    int value = 0;
    for (size_t i = position; i < position + width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}

LocalDateTime LocalDateTime::AddSeconds(int64_t seconds) const
{
    return FromLocalSeconds(ToLocalSeconds(*this) + seconds);
}

int64_t LocalDateTime::SecondsSince(const LocalDateTime& earlier) const
{
    return ToLocalSeconds(*this) - ToLocalSeconds(earlier);
}

LocalDateTime LocalDateTime::FromTimePoint(std::chrono::system_clock::time_point instant)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local {};
    localtime_r(&seconds, &local);
    LocalDateTime moment;
    moment.date = std::chrono::year_month_day(std::chrono::year(local.tm_year + 1900),
        std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
        std::chrono::day(static_cast<unsigned>(local.tm_mday)));
    moment.hour = local.tm_hour;
    moment.minute = local.tm_min;
    // tm_sec can be 60 in a leap second; the clamp keeps to the 0 to 59 that Parse accepts.
    moment.second = std::min(local.tm_sec, 59);
    return moment;
}

std::optional<std::chrono::year_month_day> LocalDateTime::ParseDate(std::string_view text)
{
    // The length test comes first, which makes the two index reads valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto year = Digits(text, 0, 4);
    auto month = Digits(text, 5, 2);
    auto day = Digits(text, 8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    std::chrono::year_month_day date { std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
        std::chrono::day(static_cast<unsigned>(*day)) };
    // Digits alone would let through month 13 or 2023-02-29; ok() knows the month lengths and leap
    // years.
    if (!date.ok())
        return std::nullopt;
    return date;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text)
{
    // The lengths of the forms without and with seconds; either one guarantees the positions read
    // below.
    if (text.size() != 16 && text.size() != 19)
        return std::nullopt;
    auto date = ParseDate(text.substr(0, 10));
    if (!date || (text[10] != ' ' && text[10] != 'T') || text[13] != ':')
        return std::nullopt;
    auto hour = Digits(text, 11, 2);
    auto minute = Digits(text, 14, 2);
    // Stays 0 for the short form. In the long form a wrong separator empties it, and the check
    // below refuses the text.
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
