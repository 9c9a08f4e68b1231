/*
 * Picks one login adapter by mode and forwards the login calls to it, together with the platform
 * settings copied at construction. Init creates the adapter, so it has to run before the
 * forwarding calls. Age verification starts from a delayed coroutine that holds the adapter weakly
 * and a shared counter strongly, which lets it outlive this object and lets IsAgeCheckRunning
 * cover the wait.
 */
#include "Account/Tap/CustomTapConfig.h"

#include "Account/Tap/SimpleTapLogin.h"
#include "Account/Tap/TDSUserTapLogin.h"
#include "engine/Runtime/Log.h"
#include "platform/PlatformSdk.h"
#include "platform/PlatformSettings.h"

#include <cassert>
#include <fmt/format.h>

namespace Account::Tap {

namespace {

constexpr float VerificationDelaySeconds = 0.5f;

// Counts a waiting routine for as long as its frame lives, so a routine stopped in its wait is not counted forever.
class WaitingAgeCheck {
public:
    explicit WaitingAgeCheck(std::shared_ptr<int> count)
        : m_count(std::move(count))
    {
        ++*m_count;
    }
    ~WaitingAgeCheck() { --*m_count; }
    // A copy would lower the count a second time without having raised it.
    WaitingAgeCheck(const WaitingAgeCheck&) = delete;
    WaitingAgeCheck& operator=(const WaitingAgeCheck&) = delete;

private:
    std::shared_ptr<int> m_count;
};

Engine::Routine StartVerificationLater(std::weak_ptr<ITapLogin> tapLogin, std::shared_ptr<int> waiting)
{
    // Still counted while the verification below is being started, so the count does not drop
    // before the platform has been asked.
    WaitingAgeCheck counted(std::move(waiting));
    co_await Engine::WaitForSeconds(VerificationDelaySeconds);
    // The locked pointer keeps the adapter alive for the call. A second Init replaces the adapter,
    // so a routine waiting for the old one finds nothing here.
    if (auto login = tapLogin.lock())
        login->StartupAntiAddictionUI();
}

}

CustomTapConfig::CustomTapConfig()
    : CustomTapConfig(Platform::PlatformSdk::Instance().Settings())
{
}

CustomTapConfig::CustomTapConfig(const Platform::PlatformSettings& settings)
    : m_ClientId(settings.clientId)
    , m_ClientToken(settings.clientToken)
    , m_ServerURL(settings.serverUrl)
{
}

void CustomTapConfig::Init(TapConfigMode mode)
{
    m_TapConfigMode = mode;
    switch (mode) {
    case TapConfigMode::SimpleMode:
        m_TapLogin = std::make_shared<SimpleTapLogin>();
        return;
    case TapConfigMode::TDSUserMode:
        m_TapLogin = std::make_shared<TDSUserTapLogin>();
        return;
    }
    // A scene file may hold any number; the default mode is the safe reading of an unknown one.
    Engine::Log::Warn(fmt::format("Unknown login mode {}; the plain platform login is used", static_cast<int>(mode)));
    m_TapLogin = std::make_shared<SimpleTapLogin>();
}

void CustomTapConfig::InitLogin()
{
    assert(m_TapLogin && "Init(mode) comes before InitLogin");
    m_TapLogin->Init(m_ClientId, m_ClientToken, m_ServerURL);
}

void CustomTapConfig::Logout()
{
    m_TapLogin->Logout();
}

Engine::Task<bool> CustomTapConfig::Login()
{
    return m_TapLogin->Login();
}

Engine::Task<bool> CustomTapConfig::CheckLogin()
{
    return m_TapLogin->CheckLogin();
}

Engine::Routine CustomTapConfig::StartupAntiAddictionUI()
{
    return StartVerificationLater(m_TapLogin, m_AgeChecksWaiting);
}

bool CustomTapConfig::IsAgeCheckRunning() const
{
    // During the wait the platform has not been asked yet, so the count has to give the answer.
    if (*m_AgeChecksWaiting > 0)
        return true;
    // Instance() is reached only with a platform installed; without one the answer is false.
    return Platform::PlatformSdk::IsInstalled()
        && Platform::PlatformSdk::Instance().GetAgeVerificationService().IsVerifying();
}

void CustomTapConfig::EnterGame()
{
    m_TapLogin->EnterGame();
}

}
