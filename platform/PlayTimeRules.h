#pragma once

#include "platform/LocalClock.h"

#include <chrono>
#include <vector>

namespace Platform {

// The age groups and the minors' play times. Minors may play from 20:00 to
// 21:00 local time on Fridays, Saturdays, Sundays and the listed holidays.
class PlayTimeRules {
public:
    static constexpr int Unverified = -1;
    static constexpr int MinorStartHour = 20;
    static constexpr int MinorEndHour = 21;

    PlayTimeRules() = default;
    explicit PlayTimeRules(std::vector<std::chrono::year_month_day> holidays)
        : m_holidays(std::move(holidays))
    {
    }

    // Full years lived on `today`; a birthday on 29 February counts from 1 March in other years.
    static int AgeInYears(const std::chrono::year_month_day& birthDate, const std::chrono::year_month_day& today);
    // Under 8 → 0, 8 to 15 → 8, 16 and 17 → 16, 18 and over → 18.
    static int AgeGroup(const std::chrono::year_month_day& birthDate, const std::chrono::year_month_day& today);
    static bool IsMinor(int ageGroup) { return ageGroup >= 0 && ageGroup < 18; }

    bool IsMinorPlayDay(const std::chrono::year_month_day& date) const;
    bool IsMinorPlayAllowed(const LocalDateTime& now) const;
    // When the allowed hour that contains `now` ends.
    static LocalDateTime MinorWindowEnd(const LocalDateTime& now);

private:
    std::vector<std::chrono::year_month_day> m_holidays;
};

}
