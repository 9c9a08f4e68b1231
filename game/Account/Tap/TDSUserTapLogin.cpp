/*
 * Logs the player in through the platform's backend user service and reacts to the results of age
 * verification. Init sets up both services and registers the result callback. Login reports only
 * whether it succeeded; CheckLogin then fetches the current user into a shared slot, and
 * StartupAntiAddictionUI takes the identifier from there, so a check has to find a user before a
 * verification can start. The callback may show a message, log the account out or start the
 * verification again.
 */
#include "Account/Tap/TDSUserTapLogin.h"

#include "Account/AccountComponent.h"
#include "Account/LoginMessages.h"
#include "Account/Tap/TapLoginLog.h"
#include "Core/CoreComponent.h"
#include "engine/Assets/Language.h"
#include "engine/Runtime/Log.h"
#include "platform/PlatformError.h"
#include "platform/PlatformSdk.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Account::Tap {

namespace {

constexpr int AdultAgeRange = 18;

void OpenMessage(const std::string& message)
{
    Account::LoginMessages::ShowMessage(message);
}

}

void TDSUserTapLogin::Init(const std::string& clientId, const std::string& clientToken, const std::string& serverURL)
{
    auto& sdk = Platform::PlatformSdk::Instance();
    Platform::BackendConfig backend;
    backend.clientId = clientId;
    backend.clientToken = clientToken;
    backend.serverUrl = serverURL;
    backend.region = Platform::BackendRegion::MainlandChina;
    sdk.GetBackendUserService().Init(backend);

    Platform::AgeVerificationConfig config;
    config.gameIdentifier = clientId;
    config.showSwitchAccount = true;
    // Weak, so that the callback kept by the service does not hold the slot; once the adapter and
    // its checks in flight are gone, locking it fails.
    std::weak_ptr<std::optional<Platform::BackendUser>> user = m_TDSUser;
    sdk.GetAgeVerificationService().Init(
        config, [user](int code, std::string message) { OnVerificationResult(user, code, message); });
    sdk.GetAgeVerificationService().CurrentConfig().gameIdentifier = clientId;
}

void TDSUserTapLogin::OnVerificationResult(
    const std::weak_ptr<std::optional<Platform::BackendUser>>& user, int code, const std::string& message)
{
    TapLoginLog::VerificationResult(code, message);
    using Service = Platform::AgeVerificationService;
    switch (code) {
    case Service::Passed:
        // A passed verification still brings up the message for any age range other than 18; the
        // player is not logged out here.
        if (Platform::PlatformSdk::Instance().GetAgeVerificationService().AgeRange() != AdultAgeRange)
            OpenMessage(Engine::Translatable("未成年，无法游戏"));
        return;
    case Service::SwitchAccount:
        // The logout goes through the account component, and nothing happens when there is none.
        if (auto account = Core::CoreComponent::AccountComponent())
            account->Logout();
        return;
    case Service::TimeNotAllowed:
        OpenMessage(Engine::Translatable("用户当前无法进行游戏"));
        return;
    case Service::TimeLimitReached:
        OpenMessage(Engine::Translatable("时长限制"));
        return;
    // Starts over with the user now in the slot; an empty slot ends in StartVerification's log
    // line.
    case Service::RealNameClosed:
        // An adapter that is gone starts nothing.
        if (auto slot = user.lock())
            StartVerification(*slot);
        return;
    // Other codes leave only the log line written at the top.
    default:
        return;
    }
}

// Platform errors and standard exceptions end as log lines and a false result, so the caller
// cannot tell a cancelled login from a failed one.
Engine::Task<bool> TDSUserTapLogin::Login()
{
    bool loggedIn = false;
    try {
        Platform::BackendUser user
            = co_await Platform::PlatformSdk::Instance().GetBackendUserService().LoginWithPlatformAccount();
        // A user without an object identifier counts as a failure: the throw lands in the handler
        // below, and loggedIn stays false.
        if (user.ObjectId().empty())
            throw std::runtime_error("the platform login completed without a user");
        Engine::Log::Write(fmt::format("login success:{0}", user.ToString()));
        // Read as the platform hands them over; nothing shows the player's name or picture.
        auto objectId = user.ObjectId();
        auto nickname = user.Attribute("nickname");
        auto avatar = user.Attribute("avatar");
        static_cast<void>(objectId);
        static_cast<void>(nickname);
        static_cast<void>(avatar);
        loggedIn = true;
    } catch (const Platform::PlatformError& error) {
        TapLoginLog::LoginFailed(error);
        Engine::Log::Write(error.message);
    } catch (const std::exception& error) {
        Engine::Log::Write(error.what());
    }
    co_return loggedIn;
}

void TDSUserTapLogin::Logout()
{
    Platform::PlatformSdk::Instance().GetBackendUserService().Logout();
}

Engine::Task<bool> TDSUserTapLogin::CheckLogin()
{
    return CheckLoginWith(m_TDSUser);
}

// Overwrites the slot with whatever the query gives, so a check that finds nobody also clears the
// user of an earlier one. If the query throws, the assignment is not reached and the slot keeps
// its old content.
Engine::Task<bool> TDSUserTapLogin::CheckLoginWith(UserSlot slot)
{
    std::optional<Platform::BackendUser> user
        = co_await Platform::PlatformSdk::Instance().GetBackendUserService().GetCurrentUser();
    *slot = user;
    if (!user) {
        Engine::Log::Write("当前未登录");
        co_return false;
    }
    Engine::Log::Write("已登录");
    Engine::Log::Write(user->ToString());
    co_return true;
}

void TDSUserTapLogin::StartupAntiAddictionUI()
{
    StartVerification(*m_TDSUser);
}

void TDSUserTapLogin::StartVerification(const std::optional<Platform::BackendUser>& user)
{
    // The slot is empty before the first successful check and after one that found nobody.
    if (!user) {
        Engine::Log::Write("Age verification needs a logged-in player; not started");
        return;
    }
    auto id = user->ObjectId();
    Engine::Log::Write("开始防沉迷认证,id:" + id);
    Platform::PlatformSdk::Instance().GetAgeVerificationService().StartVerification(
        id, Platform::AgeVerificationService::Identity::BackendUser);
}

void TDSUserTapLogin::EnterGame()
{
    Platform::PlatformSdk::Instance().GetAgeVerificationService().EnterGame();
}

void TDSUserTapLogin::ExitGame()
{
    Platform::PlatformSdk::Instance().GetAgeVerificationService().LeaveGame();
}

}
