#pragma once

#include "Account/Tap/ITapLogin.h"
#include "platform/BackendUser.h"

#include <memory>
#include <optional>

namespace Account::Tap {

// The platform's backend-user login: the backend's user record is the
// player's identity, its object identifier goes to age verification, and
// the verification results are acted on (messages, logout, a new attempt).
class TDSUserTapLogin : public ITapLogin {
public:
    TDSUserTapLogin() = default;

    void Init(const std::string& clientId, const std::string& clientToken, const std::string& serverURL) override;
    // Does not keep the user: the check that follows every login does.
    Engine::Task<bool> Login() override;
    // Keeps the user.
    void Logout() override;
    // Errors of the platform's current-user query reach the caller.
    Engine::Task<bool> CheckLogin() override;
    void StartupAntiAddictionUI() override;
    void EnterGame() override;
    void ExitGame() override;

    const std::optional<Platform::BackendUser>& TDSUser() const { return *m_TDSUser; }

private:
    using UserSlot = std::shared_ptr<std::optional<Platform::BackendUser>>;

    // Over the slot rather than `this`: the platform keeps the callback, and a
    // check in flight may outlive the adapter.
    static Engine::Task<bool> CheckLoginWith(UserSlot user);
    static void StartVerification(const std::optional<Platform::BackendUser>& user);
    static void OnVerificationResult(
        const std::weak_ptr<std::optional<Platform::BackendUser>>& user, int code, const std::string& message);

    UserSlot m_TDSUser { std::make_shared<std::optional<Platform::BackendUser>>() };
};

}
