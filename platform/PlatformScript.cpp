#include "platform/PlatformScript.h"

#include "engine/Runtime/Time.h"

#include <charconv>
#include <fmt/format.h>

namespace Platform {

namespace {

std::string_view TrimSpaces(std::string_view text)
{
    auto first = text.find_first_not_of(" \t\r\n");
    // Blank or empty text has no first character to keep, and substr would throw when given npos
    // as its start.
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view NextWord(std::string_view& rest)
{
    rest = TrimSpaces(rest);
    // With no blank left, npos makes the word the whole text, and the rest must be set empty
    // without calling substr. Blanks inside the rest survive: "login-as  Ann Lee" gives "login-as"
    // and "Ann Lee".
    auto end = rest.find_first_of(" \t");
    auto word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : TrimSpaces(rest.substr(end));
    return word;
}

std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" reads as 12 and is
    // refused only by the end test. A leading minus is accepted, a leading plus is not, and a
    // number too large for int gives an error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}

void PlatformScript::QueueLoginAs(std::string nickname)
{
    m_logins.push_back({ Login::Kind::LoginAs, std::move(nickname), 0, {} });
}
void PlatformScript::QueueLoginCancel()
{
    m_logins.push_back({ Login::Kind::Cancel, {}, 0, {} });
}
void PlatformScript::QueueLoginError(int code, std::string message)
{
    m_logins.push_back({ Login::Kind::Error, {}, code, std::move(message) });
}

void PlatformScript::QueueVerificationBirthDate(std::chrono::year_month_day birthDate)
{
    m_verifications.push_back({ Verification::Kind::BirthDate, birthDate, 0 });
}
void PlatformScript::QueueVerificationAge(int years)
{
    // Only the number of years is queued; no date of birth is worked out here.
    m_verifications.push_back({ Verification::Kind::AgeInYears, {}, years });
}
void PlatformScript::QueueVerificationClose()
{
    m_verifications.push_back({ Verification::Kind::Close, {}, 0 });
}
void PlatformScript::QueueVerificationSwitchAccount()
{
    m_verifications.push_back({ Verification::Kind::SwitchAccount, {}, 0 });
}
void PlatformScript::QueueVerificationLeave()
{
    m_verifications.push_back({ Verification::Kind::Leave, {}, 0 });
}
void PlatformScript::QueueCallback(int code, std::string message)
{
    m_callbacks.push_back({ code, std::move(message) });
}
void PlatformScript::SetClock(LocalDateTime local)
{
    // The two readings belong together: PlatformSdk::Now adds the wall-clock time passed since the
    // second one to the first.
    m_clock = ClockAnchor { local, Engine::Time::WallClockNow() };
}

void PlatformScript::Reset()
{
    m_logins.clear();
    m_verifications.clear();
    m_callbacks.clear();
    // Without an anchor PlatformSdk::Now goes back to the clock it was constructed with.
    m_clock.reset();
}

std::optional<PlatformScript::Login> PlatformScript::TakeLogin()
{
    if (m_logins.empty())
        return std::nullopt;
    // Moved out before pop_front destroys the element.
    auto login = std::move(m_logins.front());
    m_logins.pop_front();
    return login;
}

std::optional<PlatformScript::Verification> PlatformScript::TakeVerification()
{
    if (m_verifications.empty())
        return std::nullopt;
    auto verification = m_verifications.front();
    m_verifications.pop_front();
    return verification;
}

std::vector<PlatformScript::Callback> PlatformScript::TakeCallbacks()
{
    // Leaves an empty list behind, so callbacks queued while the caller works through the result
    // wait for the next call.
    return std::exchange(m_callbacks, {});
}

Engine::ErrorOr<void> PlatformScript::Execute(std::string_view line)
{
    std::string_view rest = line;
    if (NextWord(rest) != "platform")
        return Engine::Error("a platform command starts with \"platform\"");
    auto command = NextWord(rest);
    auto noArguments = [&]() -> Engine::ErrorOr<void> {
        if (rest.empty())
            return {};
        return Engine::Error(fmt::format("platform {} takes no arguments", command));
    };

    if (command == "login-as") {
        if (rest.empty())
            return Engine::Error("platform login-as needs an account nickname");
        QueueLoginAs(std::string(rest));
        return {};
    }
    if (command == "login-cancel") {
        TRY(noArguments());
        QueueLoginCancel();
        return {};
    }
    if (command == "login-error" || command == "callback") {
        auto code = ParseInt(NextWord(rest));
        if (!code)
            return Engine::Error(fmt::format("platform {} needs a whole-number code", command));
        if (command == "callback")
            QueueCallback(*code, std::string(rest));
        else
            QueueLoginError(*code, std::string(rest));
        return {};
    }
    if (command == "age") {
        auto years = ParseInt(rest);
        if (!years || *years < 0 || *years > 150)
            return Engine::Error("platform age needs an age in full years, 0 to 150");
        QueueVerificationAge(*years);
        return {};
    }
    if (command == "birth") {
        auto date = LocalDateTime::ParseDate(rest);
        if (!date)
            return Engine::Error("platform birth needs a date YYYY-MM-DD");
        QueueVerificationBirthDate(*date);
        return {};
    }
    if (command == "verify-close" || command == "verify-switch" || command == "verify-leave") {
        TRY(noArguments());
        if (command == "verify-close")
            QueueVerificationClose();
        else if (command == "verify-switch")
            QueueVerificationSwitchAccount();
        else
            QueueVerificationLeave();
        return {};
    }
    if (command == "clock") {
        auto moment = LocalDateTime::Parse(rest);
        if (!moment)
            return Engine::Error("platform clock needs a local time YYYY-MM-DD HH:MM");
        SetClock(*moment);
        return {};
    }
    if (command == "reset") {
        TRY(noArguments());
        Reset();
        return {};
    }
    return Engine::Error(fmt::format("unknown platform command \"{}\"", command));
}

}
