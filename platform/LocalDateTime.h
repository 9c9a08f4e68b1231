#pragma once

#include <chrono>
#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// A moment in local time, as the play-time rules read it: a calendar date
// and the time of day.
//
// Only the clock face, without zone or daylight-saving flag, so its seconds
// are calendar seconds (86400 a day). That is what the rules need: a minor's
// hour ends when the face reads 21:00, and a scripted clock (`platform clock`)
// is a face no zone produced. Resource::LocalDateTime counts real seconds
// between stored instants instead, which needs the zone such a face lacks.
struct LocalDateTime {
    std::chrono::year_month_day date { std::chrono::year(1970), std::chrono::month(1), std::chrono::day(1) };
    int hour { 0 };
    int minute { 0 };
    int second { 0 };

    // The same moment `seconds` later (earlier when negative), on the local calendar.
    LocalDateTime AddSeconds(int64_t seconds) const;
    // Seconds from `earlier` to this moment.
    int64_t SecondsSince(const LocalDateTime& earlier) const;

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;

    // The system clock's instant in the local time zone.
    static LocalDateTime FromTimePoint(std::chrono::system_clock::time_point instant);
    // "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (a 'T' may stand for the space).
    static std::optional<LocalDateTime> Parse(std::string_view text);
    // "YYYY-MM-DD"; none for anything that is not a real calendar date.
    static std::optional<std::chrono::year_month_day> ParseDate(std::string_view text);
    static std::string FormatDate(const std::chrono::year_month_day& date);
};

// Where the platform reads the local time; tests and scripts give their own.
using LocalClock = std::function<LocalDateTime()>;

}
