#pragma once

#include "engine/Runtime/ErrorOr.h"
#include "platform/LocalClock.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// Outcomes queued for the platform to use instead of its screens, for tests
// and automation scripts. A queued outcome answers the next interactive login
// (or verification) without showing anything; with nothing queued the screens
// are shown.
//
// Automation lines (`Execute`), one command each:
//   platform login-as NAME            next login picks the device account NAME, creating it if needed
//   platform login-cancel             next login is cancelled (error 80002)
//   platform login-error CODE [TEXT]  next login fails with platform error CODE
//   platform age YEARS                next verification enters a date of birth YEARS full years ago today
//   platform birth YYYY-MM-DD         next verification enters this date of birth
//   platform verify-close             next verification: the player closes the real-name sheet (9002)
//   platform verify-switch            next verification: the player asks to switch account (1001)
//   platform verify-leave             next verification: the player leaves (1000)
//   platform callback CODE [TEXT]     the verification callback receives CODE at the next frame
//   platform clock YYYY-MM-DD HH:MM   the platform's local clock reads this now and runs on from here
//   platform reset                    forgets everything queued and the clock
// A queued age or date of birth replaces what was stored for the player.
class PlatformScript {
public:
    struct Login {
        enum class Kind { LoginAs, Cancel, Error };
        Kind kind { Kind::Cancel };
        std::string nickname;
        int code { 0 };
        std::string message;
    };
    struct Verification {
        enum class Kind { BirthDate, AgeInYears, Close, SwitchAccount, Leave };
        Kind kind { Kind::Close };
        std::chrono::year_month_day birthDate {};
        int years { 0 };
    };
    struct Callback {
        int code { 0 };
        std::string message;
    };
    struct ClockAnchor {
        LocalDateTime local;
        std::chrono::system_clock::time_point wallClock;
    };

    void QueueLoginAs(std::string nickname);
    void QueueLoginCancel();
    void QueueLoginError(int code, std::string message = {});
    void QueueVerificationBirthDate(std::chrono::year_month_day birthDate);
    void QueueVerificationAge(int years);
    void QueueVerificationClose();
    void QueueVerificationSwitchAccount();
    void QueueVerificationLeave();
    void QueueCallback(int code, std::string message = {});
    // From now on the platform's local time is `local` plus the engine's wall-clock time since this call.
    void SetClock(LocalDateTime local);
    void Reset();

    std::optional<Login> TakeLogin();
    std::optional<Verification> TakeVerification();
    std::vector<Callback> TakeCallbacks();
    const std::optional<ClockAnchor>& Clock() const { return m_clock; }

    // Runs one automation line ("platform ..."); the error says what is wrong with the line.
    Engine::ErrorOr<void> Execute(std::string_view line);

private:
    std::deque<Login> m_logins;
    std::deque<Verification> m_verifications;
    std::vector<Callback> m_callbacks;
    std::optional<ClockAnchor> m_clock;
};

}
