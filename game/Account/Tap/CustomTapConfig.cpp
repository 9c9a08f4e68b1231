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

Engine::Routine StartVerificationLater(std::weak_ptr<ITapLogin> tapLogin)
{
    co_await Engine::WaitForSeconds(VerificationDelaySeconds);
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
    Engine::Log::Write(fmt::format("Unknown login mode {}; the plain platform login is used", static_cast<int>(mode)));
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
    return StartVerificationLater(m_TapLogin);
}

void CustomTapConfig::EnterGame()
{
    m_TapLogin->EnterGame();
}

}
