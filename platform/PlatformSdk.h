#pragma once

#include "platform/AccountStore.h"
#include "platform/AgeVerificationService.h"
#include "platform/BackendUserService.h"
#include "platform/InteractiveLogin.h"
#include "platform/LocalClock.h"
#include "platform/LoginService.h"
#include "platform/PlatformScript.h"
#include "platform/PlatformSettings.h"
#include "platform/PlatformStorage.h"

#include <filesystem>

namespace Platform {

class IPlatformScreens;

// The simulated distribution platform: its three services over one storage
// folder, its screens and its script. The program makes one, installs it,
// and calls Update once per frame (PlatformFrameDriver does that from the
// scene); the game reaches it through Instance().
class PlatformSdk {
public:
    // `dataDirectory` empty: the application's persistent data path. `clock`
    // empty: the engine's wall clock in local time.
    explicit PlatformSdk(PlatformSettings settings, std::filesystem::path dataDirectory = {}, LocalClock clock = {});
    ~PlatformSdk();
    PlatformSdk(const PlatformSdk&) = delete;
    PlatformSdk& operator=(const PlatformSdk&) = delete;

    const PlatformSettings& Settings() const { return m_settings; }
    LoginService& GetLoginService() { return m_loginService; }
    BackendUserService& GetBackendUserService() { return m_backendUserService; }
    AgeVerificationService& GetAgeVerificationService() { return m_ageVerificationService; }
    PlatformScript& GetScript() { return m_script; }

    // Not owned; must outlive this object or be replaced first. Null: no screens.
    void SetScreens(IPlatformScreens* screens);
    // One of the screens' sheets stands over the game: the game leaves the back key to it.
    bool IsSheetUp() const;
    // The local time the platform's rules read now.
    LocalDateTime Now() const;

    void Update();

    // The installed platform; asserts that one is installed.
    static PlatformSdk& Instance();
    static bool IsInstalled();
    static void Install(PlatformSdk* sdk);

private:
    PlatformSettings m_settings;
    LocalClock m_clock;
    IPlatformScreens* m_screens { nullptr };
    PlatformStorage m_storage;
    PlatformScript m_script;
    AccountStore m_accounts;
    InteractiveLogin m_interactiveLogin;
    LoginService m_loginService;
    BackendUserService m_backendUserService;
    AgeVerificationService m_ageVerificationService;
};

}
