#pragma once

#include "Account/Tap/ITapLogin.h"
#include "Account/Tap/TapConfigMode.h"
#include "engine/Runtime/Routine.h"
#include "engine/Runtime/Task.h"

#include <memory>
#include <string>

namespace Platform {
struct PlatformSettings;
}

namespace Account::Tap {

// The game's registration at the platform and the login adapter chosen for
// it. Used as: construct, Init(mode), InitLogin(), then the rest in any order.
class CustomTapConfig {
public:
    // The settings of the installed platform.
    CustomTapConfig();
    explicit CustomTapConfig(const Platform::PlatformSettings& settings);
    CustomTapConfig(const CustomTapConfig&) = delete;
    CustomTapConfig& operator=(const CustomTapConfig&) = delete;

    void Init(TapConfigMode mode);
    void InitLogin();
    void Logout();
    Engine::Task<bool> Login();
    Engine::Task<bool> CheckLogin();
    // Waits 0.5 seconds, then starts age verification; for the caller to run.
    // It does nothing if this configuration is gone by then.
    Engine::Routine StartupAntiAddictionUI();
    void EnterGame();
    // From the start of a StartupAntiAddictionUI routine until the platform
    // has answered the verification: the player's age is not settled yet.
    bool IsAgeCheckRunning() const;

    TapConfigMode Mode() const { return m_TapConfigMode; }
    ITapLogin* TapLogin() const { return m_TapLogin.get(); }

private:
    std::string m_ClientId;
    std::string m_ClientToken;
    std::string m_ServerURL;
    // Shared only so that a pending verification routine can see whether the adapter still exists.
    std::shared_ptr<ITapLogin> m_TapLogin;
    // The routines still in their wait; shared with them, since they may outlive this configuration.
    std::shared_ptr<int> m_AgeChecksWaiting { std::make_shared<int>(0) };
    TapConfigMode m_TapConfigMode { TapConfigMode::SimpleMode };
};

}
