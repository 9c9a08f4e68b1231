/*
 * Settles who the current player is and how old, and reports outcomes as codes through one
 * callback. StartVerification sets m_currentKey, then takes a scripted outcome, a stored birth
 * date or the sheet's answer; the paths that yield a birth date meet in ReportVerified, which
 * checks the hour for minors. Results are posted to the main thread queue, and generation counters
 * decide there whether a late one still counts. EnterGame sets the end time that Update watches.
 * Init has to come before StartVerification, which is otherwise ignored.
 */
#include "platform/AgeVerificationService.h"

#include "engine/Assets/Language.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/MainThreadQueue.h"
#include "engine/Runtime/ShallowJson.h"
#include "platform/AccountStore.h"
#include "platform/PlatformScript.h"
#include "platform/PlatformStorage.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {

constexpr int OldestBirthYear = 1900;

// The prefix keeps equal ids from the two logins apart: 42 becomes platform:42 or user:42, and the
// file stores this key.
std::string IdentityKey(const std::string& userId, AgeVerificationService::Identity identity)
{
    return (identity == AgeVerificationService::Identity::PlatformAccount ? "platform:" : "user:") + userId;
}

// The date of birth of someone who turns `years` today (28 February for a 29 February that does not exist).
std::chrono::year_month_day BirthDateForAge(const std::chrono::year_month_day& today, int years)
{
    // Only the year changes, so a valid today can fail only on 29 February: 18 years before
    // 2024-02-29 becomes 2006-02-28.
    std::chrono::year_month_day date { today.year() - std::chrono::years(years), today.month(), today.day() };
    if (!date.ok())
        date = std::chrono::year_month_day { date.year(), date.month(), std::chrono::day(28) };
    return date;
}

}

AgeVerificationService::AgeVerificationService(
    PlatformStorage& storage, PlatformScript& script, PlayTimeRules rules, LocalClock clock, std::string platformName)
    : m_storage(storage)
    , m_script(script)
    , m_rules(std::move(rules))
    , m_clock(std::move(clock))
    , m_platformName(std::move(platformName))
{
}

// May be called again: config and callback are replaced, while the identities are read only the
// first time.
void AgeVerificationService::Init(AgeVerificationConfig config, AgeVerificationCallback callback)
{
    m_config = std::move(config);
    m_callback = std::move(callback);
    m_initialized = true;
    LoadIdentities();
}

void AgeVerificationService::LoadIdentities()
{
    if (m_identitiesLoaded)
        return;
    m_identitiesLoaded = true;
    m_storage.Read(FileName, [this](std::string_view text) {
        auto json = Engine::ParseShallowJson(text);
        if (json.is_discarded() || !json.is_object() || !json.contains("identities") || !json["identities"].is_array())
            return false;
        // A single malformed entry rejects the file before m_birthDates is touched; if a user
        // appears twice, the later entry wins.
        std::map<std::string, std::chrono::year_month_day> birthDates;
        for (auto& entry : json["identities"]) {
            if (!entry.is_object() || !entry.contains("user") || !entry["user"].is_string()
                || !entry.contains("birthDate") || !entry["birthDate"].is_string())
                return false;
            auto date = LocalDateTime::ParseDate(entry["birthDate"].get<std::string>());
            if (!date)
                return false;
            birthDates[entry["user"].get<std::string>()] = *date;
        }
        m_birthDates = std::move(birthDates);
        return true;
    });
}

void AgeVerificationService::SaveIdentities()
{
    nlohmann::json list = nlohmann::json::array();
    for (auto& [key, date] : m_birthDates)
        list.push_back({ { "user", key }, { "birthDate", LocalDateTime::FormatDate(date) } });
    nlohmann::json json = { { "identities", list } };
    // The storage logs a folder it cannot write; the record goes on in memory.
    (void)m_storage.Write(FileName, json.dump(2));
}

void AgeVerificationService::StoreBirthDate(const std::string& key, std::chrono::year_month_day birthDate)
{
    m_birthDates[key] = birthDate;
    SaveIdentities();
}

std::string AgeVerificationService::CheckRealName(const RealNameEntry& entry, const std::chrono::year_month_day& today)
{
    if (AccountStore::Trim(entry.name).empty())
        return Engine::Translatable("请输入真实姓名");
    // The ranges are tested before the casts below, which would turn a negative month or day into
    // a large unsigned number.
    if (entry.year < OldestBirthYear || entry.month < 1 || entry.month > 12 || entry.day < 1 || entry.day > 31)
        return Engine::Translatable("请输入有效的出生日期");
    std::chrono::year_month_day date { std::chrono::year(entry.year),
        std::chrono::month(static_cast<unsigned>(entry.month)), std::chrono::day(static_cast<unsigned>(entry.day)) };
    // Catches days the month lacks, such as 31 April, which pass the range test.
    if (!date.ok())
        return Engine::Translatable("请输入有效的出生日期");
    if (date > today)
        return Engine::Translatable("出生日期不能晚于今天");
    return {};
}

int AgeVerificationService::AgeRange()
{
    auto found = m_birthDates.find(m_currentKey);
    if (m_currentKey.empty() || found == m_birthDates.end())
        return PlayTimeRules::Unverified;
    return PlayTimeRules::AgeGroup(found->second, m_clock().date);
}

// For notices that belong to no verification: it leaves m_verifying alone and still arrives if the
// player has ended since.
void AgeVerificationService::Deliver(int code, std::string message)
{
    auto alive = m_lifetime.Watch();
    Engine::MainThreadQueue::Post([this, alive, code, message = std::move(message)] {
        if (alive.expired() || !m_callback)
            return;
        // A copy: the callback may initialise the service again.
        auto callback = m_callback;
        callback(code, message);
    });
}

// The counters are captured when posting and compared on arrival. After EndCurrentPlayer the
// result is dropped. If only a newer verification has started, say 2 while result 1 is on its way,
// result 1 still reaches the callback, but m_verifying stays true until result 2 arrives.
void AgeVerificationService::DeliverResult(int code, std::string message)
{
    auto alive = m_lifetime.Watch();
    Engine::MainThreadQueue::Post([this, alive, code, message = std::move(message),
                                      verification = m_verificationGeneration, player = m_playerGeneration] {
        if (alive.expired() || player != m_playerGeneration)
            return;
        // Cleared before the callback runs: the callback may start the next verification.
        if (verification == m_verificationGeneration)
            m_verifying = false;
        if (!m_callback)
            return;
        auto callback = m_callback;
        callback(code, message);
    });
}

void AgeVerificationService::EndCurrentPlayer()
{
    DropOpenSheet();
    LeaveGame();
    m_currentKey.clear();
    // Cleared here because a result dropped by the new player generation would never clear it.
    m_verifying = false;
    ++m_playerGeneration;
}

void AgeVerificationService::DropOpenSheet()
{
    if (!m_sheetOpen)
        return;
    // Marked closed and outdated before the screens hide it, so an answer given while hiding is
    // ignored. A dropped sheet delivers no result.
    m_sheetOpen = false;
    ++m_sheetGeneration;
    if (m_screens)
        m_screens->HideRealNameSheet();
}

void AgeVerificationService::StartVerification(std::string userId, Identity identity)
{
    if (!m_initialized) {
        Engine::Log::Write("Age verification was started before its init call; ignored");
        return;
    }
    auto key = IdentityKey(userId, identity);
    if (m_sheetOpen && key == m_currentKey)
        return;
    DropOpenSheet();
    // Verifying the same player again keeps the running play time; only a change of player ends
    // it.
    if (key != m_currentKey)
        LeaveGame();
    m_currentKey = key;
    m_verifying = true;
    ++m_verificationGeneration;

    // Comes before the stored date, so a scripted birth date replaces one already on file.
    if (auto scripted = m_script.TakeVerification()) {
        using Kind = PlatformScript::Verification::Kind;
        switch (scripted->kind) {
        case Kind::BirthDate:
            StoreBirthDate(key, scripted->birthDate);
            ReportVerified();
            return;
        case Kind::AgeInYears:
            StoreBirthDate(key, BirthDateForAge(m_clock().date, scripted->years));
            ReportVerified();
            return;
        case Kind::Close:
            DeliverResult(RealNameClosed, Engine::Translatable("实名认证窗口已关闭"));
            return;
        case Kind::SwitchAccount:
            DeliverResult(SwitchAccount, Engine::Translatable("切换账号"));
            return;
        case Kind::Leave:
            DeliverResult(PlayerLeft, Engine::Translatable("退出游戏"));
            return;
        }
    }
    if (m_birthDates.contains(key)) {
        ReportVerified();
        return;
    }
    if (!m_screens) {
        DeliverResult(InternalError, Engine::Translatable("无法显示实名认证界面"));
        return;
    }
    ShowSheet();
}

void AgeVerificationService::ShowSheet()
{
    m_sheetOpen = true;
    // The handler keeps this number, so an answer from an earlier sheet cannot settle the one now
    // open.
    auto generation = ++m_sheetGeneration;
    auto alive = m_lifetime.Watch();
    RealNameSheetRequest request { m_platformName, m_config.showSwitchAccount };
    m_screens->ShowRealNameSheet(request, [this, alive, generation](const RealNameSheetAnswer& answer) -> std::string {
        if (alive.expired() || !m_sheetOpen || generation != m_sheetGeneration)
            return {};
        switch (answer.action) {
        case RealNameSheetAction::Submit: {
            auto today = m_clock().date;
            // A returned message leaves m_sheetOpen true, so the player can correct the entry and
            // submit again.
            if (auto problem = CheckRealName(answer.entry, today); !problem.empty())
                return problem;
            m_sheetOpen = false;
            StoreBirthDate(m_currentKey,
                std::chrono::year_month_day { std::chrono::year(answer.entry.year),
                    std::chrono::month(static_cast<unsigned>(answer.entry.month)),
                    std::chrono::day(static_cast<unsigned>(answer.entry.day)) });
            ReportVerified();
            return {};
        }
        case RealNameSheetAction::Close:
            m_sheetOpen = false;
            DeliverResult(RealNameClosed, Engine::Translatable("实名认证窗口已关闭"));
            return {};
        case RealNameSheetAction::SwitchAccount:
            m_sheetOpen = false;
            DeliverResult(SwitchAccount, Engine::Translatable("切换账号"));
            return {};
        case RealNameSheetAction::Leave:
            m_sheetOpen = false;
            DeliverResult(PlayerLeft, Engine::Translatable("退出游戏"));
            return {};
        }
        return {};
    });
}

// Needs the birth date stored under m_currentKey first. A minor outside the hour gets
// TimeNotAllowed but stays verified, since the date has been kept.
void AgeVerificationService::ReportVerified()
{
    int group = AgeRange();
    if (PlayTimeRules::IsMinor(group) && !m_rules.IsMinorPlayAllowed(m_clock())) {
        DeliverResult(TimeNotAllowed, Engine::Translatable("当前时段无法进行游戏"));
        return;
    }
    DeliverResult(Passed, Engine::Translatable("认证通过"));
}

void AgeVerificationService::EnterGame()
{
    m_inGame = true;
    // An empty m_playUntil means no limit, so an end time left from an earlier entry must not
    // carry over to an adult.
    m_playUntil.reset();
    if (!PlayTimeRules::IsMinor(AgeRange()))
        return;
    auto now = m_clock();
    if (!m_rules.IsMinorPlayAllowed(now)) {
        m_inGame = false;
        Deliver(TimeNotAllowed, Engine::Translatable("当前时段无法进行游戏"));
        return;
    }
    m_playUntil = PlayTimeRules::MinorWindowEnd(now);
}

void AgeVerificationService::LeaveGame()
{
    m_inGame = false;
    m_playUntil.reset();
}

void AgeVerificationService::Update()
{
    for (auto& callback : m_script.TakeCallbacks()) {
        // Goes through Deliver, so a scripted code does not end a running verification. Code 1050
        // without a message arrives as "code 1050".
        if (m_initialized)
            Deliver(callback.code, callback.message.empty() ? fmt::format("code {}", callback.code) : callback.message);
        else
            Engine::Log::Write(
                fmt::format("A scripted verification callback {} came before the init call; dropped", callback.code));
    }
    if (m_inGame && m_playUntil && m_clock() >= *m_playUntil) {
        // Leaving first clears the conditions tested above, so the limit is reported once and not
        // again on the next frame.
        LeaveGame();
        Deliver(TimeLimitReached, Engine::Translatable("今日游戏时长已达上限"));
    }
}

}
