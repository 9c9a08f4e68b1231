/*
 * Logs the player in through the platform's login service and passes the profile's identifier to
 * age verification. Init sets up both services and has to run before the rest. Login fetches the
 * profile into a shared slot and starts verification itself, while CheckLogin only fills the slot
 * from the stored login and leaves the start to StartupAntiAddictionUI. The login coroutines own a
 * reference to the slot, so they can finish after the adapter is gone.
 */
#include "Account/Tap/SimpleTapLogin.h"

#include "Account/Tap/TapLoginLog.h"
#include "engine/Runtime/Log.h"
#include "platform/PlatformError.h"
#include "platform/PlatformSdk.h"

#include <stdexcept>

namespace Account::Tap {

void SimpleTapLogin::Init(const std::string& clientId, const std::string&, const std::string&)
{
    auto& sdk = Platform::PlatformSdk::Instance();
    sdk.GetLoginService().Init(clientId);
    Platform::AgeVerificationConfig config;
    config.gameIdentifier = clientId;
    config.showSwitchAccount = false;
    // The callback is a static function, so the service holds no pointer to this adapter.
    sdk.GetAgeVerificationService().Init(config, &SimpleTapLogin::OnVerificationResult);
    sdk.GetAgeVerificationService().CurrentConfig().gameIdentifier = clientId;
}

void SimpleTapLogin::OnVerificationResult(int code, std::string message)
{
    TapLoginLog::VerificationResult(code, message);
}

Engine::Task<bool> SimpleTapLogin::Login()
{
    return LoginWith(m_Profile);
}

Engine::Task<bool> SimpleTapLogin::LoginWith(ProfileSlot profile)
{
    bool loggedIn = false;
    try {
        Platform::AccessToken token = co_await Platform::PlatformSdk::Instance().GetLoginService().Login();
        // A token with an empty kid counts as a failed login: the throw lands in the second
        // handler below and the result is false.
        if (token.kid.empty())
            throw std::runtime_error("the platform login completed without a token");
        Engine::Log::Write(TapLoginLog::PlatformName() + " 登录成功");
        loggedIn = true;
    } catch (const Platform::PlatformError& error) {
        TapLoginLog::LoginFailed(error);
    } catch (const std::exception&) {
        // A login without a token, or any other failure of the login itself: just not logged in.
    }
    if (!loggedIn)
        co_return false;

    // Outside the try block on purpose of the result: an error while fetching the profile ends the
    // task with that error, not with false, and verification is not started.
    Platform::Profile fetched = co_await Platform::PlatformSdk::Instance().GetLoginService().FetchProfile();
    *profile = fetched;
    Engine::Log::Write(
        TapLoginLog::PlatformName() + " 登录成功 profile: " + Platform::LoginService::ProfileToJson(fetched));
    StartVerification(*profile);
    co_return true;
}

void SimpleTapLogin::Logout()
{
    Platform::PlatformSdk::Instance().GetLoginService().Logout();
}

Engine::Task<bool> SimpleTapLogin::CheckLogin()
{
    return CheckLoginWith(m_Profile);
}

Engine::Task<bool> SimpleTapLogin::CheckLoginWith(ProfileSlot profile)
{
    bool found = false;
    try {
        auto& login = Platform::PlatformSdk::Instance().GetLoginService();
        // The token is not used. Only an exception matters here, since it skips the rest and the
        // check answers false.
        co_await login.GetStoredAccessToken();
        Engine::Log::Write("已登录");
        std::optional<Platform::Profile> stored = co_await login.GetStoredProfile();
        *profile = stored;
        // The slot is written before this test, so a missing stored profile also clears an older
        // one from the slot.
        if (!stored)
            throw std::runtime_error("a stored login without a stored profile");
        Engine::Log::Write(Platform::LoginService::ProfileToJson(*stored));
        found = true;
    } catch (const std::exception&) {
        // Every failure of the check means that no login is stored.
    }
    if (!found)
        Engine::Log::Write("当前未登录");
    co_return found;
}

void SimpleTapLogin::StartupAntiAddictionUI()
{
    // The slot pointer is set from construction on; before a login or check has filled it, the
    // optional inside is empty and the call only writes a log line.
    StartVerification(*m_Profile);
}

void SimpleTapLogin::StartVerification(const std::optional<Platform::Profile>& profile)
{
    if (!profile) {
        Engine::Log::Write("Age verification needs a logged-in player; not started");
        return;
    }
    Platform::PlatformSdk::Instance().GetAgeVerificationService().StartVerification(
        profile->unionid, Platform::AgeVerificationService::Identity::PlatformAccount);
}

void SimpleTapLogin::EnterGame()
{
    Platform::PlatformSdk::Instance().GetAgeVerificationService().EnterGame();
}

void SimpleTapLogin::ExitGame()
{
    Platform::PlatformSdk::Instance().GetAgeVerificationService().LeaveGame();
}

}
