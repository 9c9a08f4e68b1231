/*
 * Computes ages, age groups and the minors' play hour from the dates and times passed in; nothing
 * here reads a clock, so the caller decides what "now" is.
 */
#include "platform/PlayTimeRules.h"

#include <algorithm>

namespace Platform {

int PlayTimeRules::AgeInYears(const std::chrono::year_month_day& birthDate, const std::chrono::year_month_day& today)
{
    int years = static_cast<int>(today.year()) - static_cast<int>(birthDate.year());
    // Pairs compare the month first, then the day: born 2010-05-20, on 2024-05-19 (5, 19) is
    // before (5, 20), so 14 becomes 13.
    auto birthdayPassed = std::pair(static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()))
        >= std::pair(static_cast<unsigned>(birthDate.month()), static_cast<unsigned>(birthDate.day()));
    if (!birthdayPassed)
        --years;
    return years;
}

int PlayTimeRules::AgeGroup(const std::chrono::year_month_day& birthDate, const std::chrono::year_month_day& today)
{
    int years = AgeInYears(birthDate, today);
    if (years >= 18)
        return 18;
    if (years >= 16)
        return 16;
    if (years >= 8)
        return 8;
    return 0;
}

bool PlayTimeRules::IsMinorPlayDay(const std::chrono::year_month_day& date) const
{
    auto weekday = std::chrono::weekday(std::chrono::sys_days(date));
    if (weekday == std::chrono::Friday || weekday == std::chrono::Saturday || weekday == std::chrono::Sunday)
        return true;
    return std::find(m_holidays.begin(), m_holidays.end(), date) != m_holidays.end();
}

bool PlayTimeRules::IsMinorPlayAllowed(const LocalDateTime& now) const
{
    // The end hour is excluded: 20:59 is allowed, 21:00 is not.
    return IsMinorPlayDay(now.date) && now.hour >= MinorStartHour && now.hour < MinorEndHour;
}

// Does not check that `now` lies in the window; at 22:00 the result is already past.
LocalDateTime PlayTimeRules::MinorWindowEnd(const LocalDateTime& now)
{
    return LocalDateTime { now.date, MinorEndHour, 0, 0 };
}

}
