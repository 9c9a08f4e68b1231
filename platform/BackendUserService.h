#pragma once

#include "engine/Runtime/Task.h"
#include "platform/BackendUser.h"
#include "platform/Lifetime.h"

#include <functional>
#include <optional>
#include <string>

namespace Platform {

class AccountStore;
class InteractiveLogin;
class PlatformStorage;

enum class BackendRegion { MainlandChina, Global };

struct BackendConfig {
    std::string clientId;
    // A secret: checked for its form, never logged.
    std::string clientToken;
    std::string serverUrl;
    BackendRegion region { BackendRegion::MainlandChina };
};

// The platform's backend user service: a user record per platform account
// and game, kept logged in ("backend-user.json") until Logout. Results
// arrive in the frame loop; failures are PlatformError.
class BackendUserService {
public:
    static constexpr const char* FileName = "backend-user.json";

    BackendUserService(InteractiveLogin& interactiveLogin, AccountStore& accounts, PlatformStorage& storage);

    // Runs when the login in force ends: at every logout and every new login.
    void SetLoginEndedHandler(std::function<void()> handler) { m_loginEnded = std::move(handler); }

    // Must come first; a configuration of the wrong form is logged and leaves
    // the service uninitialised (later calls fail with NotInitialized).
    void Init(BackendConfig config);
    bool IsInitialized() const { return m_initialized; }

    // Shows the login sheet (or takes the scripted outcome) and logs the
    // chosen platform account in to the backend.
    Engine::Task<BackendUser> LoginWithPlatformAccount();
    // The logged-in user, or none; no dialog.
    Engine::Task<std::optional<BackendUser>> GetCurrentUser();
    void Logout();

private:
    struct Session {
        std::string openid;
        std::string sessionToken;
    };

    void LoadSession();
    void SaveSession();
    std::optional<BackendUser> CurrentUser();

    InteractiveLogin& m_interactiveLogin;
    AccountStore& m_accounts;
    PlatformStorage& m_storage;
    BackendConfig m_config;
    bool m_initialized { false };
    std::optional<Session> m_session;
    std::function<void()> m_loginEnded;
    Lifetime m_lifetime;
};

}
