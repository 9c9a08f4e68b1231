#pragma once

#include "engine/Runtime/Task.h"
#include "platform/AccessToken.h"
#include "platform/Lifetime.h"
#include "platform/Profile.h"

#include <functional>
#include <optional>
#include <string>

namespace Platform {

class AccountStore;
class InteractiveLogin;
class PlatformStorage;

// The platform's plain login. The login stays stored ("login.json") until
// Logout, across restarts. Results arrive in the frame loop; failures are
// PlatformError.
class LoginService {
public:
    static constexpr const char* FileName = "login.json";

    LoginService(InteractiveLogin& interactiveLogin, AccountStore& accounts, PlatformStorage& storage);

    // Runs when the login in force ends: at every logout and every new login.
    void SetLoginEndedHandler(std::function<void()> handler) { m_loginEnded = std::move(handler); }

    // Must come first; reads the stored login.
    void Init(std::string clientId);
    bool IsInitialized() const { return m_initialized; }

    // Shows the login sheet (or takes the scripted outcome). Cancelling gives
    // PlatformError::Cancelled; a login while another waits gives LoginInProgress.
    Engine::Task<AccessToken> Login();
    // The profile of the login in force; NotLoggedIn without one.
    Engine::Task<Profile> FetchProfile();
    // No dialog; NotLoggedIn when no login is stored.
    Engine::Task<AccessToken> GetStoredAccessToken();
    // No dialog; none when no login is stored.
    Engine::Task<std::optional<Profile>> GetStoredProfile();
    // Forgets the stored login.
    void Logout();

    // A JSON text of the profile, for log lines.
    static std::string ProfileToJson(const Profile& profile);

private:
    struct StoredLogin {
        std::string openid;
        AccessToken token;
    };

    void LoadStoredLogin();
    void SaveStoredLogin();
    std::optional<Profile> StoredProfile();

    InteractiveLogin& m_interactiveLogin;
    AccountStore& m_accounts;
    PlatformStorage& m_storage;
    std::string m_clientId;
    bool m_initialized { false };
    std::optional<StoredLogin> m_login;
    std::function<void()> m_loginEnded;
    Lifetime m_lifetime;
};

}
