#pragma once

#include "Account/Tap/ITapLogin.h"
#include "platform/Profile.h"

#include <memory>
#include <optional>

namespace Account::Tap {

// The plain platform login: the platform profile is the player's identity,
// its union identifier goes to age verification, whose results are only
// logged. Uses the client identifier alone.
class SimpleTapLogin : public ITapLogin {
public:
    SimpleTapLogin() = default;

    void Init(const std::string& clientId, const std::string& clientToken, const std::string& serverURL) override;
    Engine::Task<bool> Login() override;
    // Keeps the profile.
    void Logout() override;
    Engine::Task<bool> CheckLogin() override;
    void StartupAntiAddictionUI() override;
    void EnterGame() override;
    void ExitGame() override;

    const std::optional<Platform::Profile>& Profile() const { return *m_Profile; }

private:
    using ProfileSlot = std::shared_ptr<std::optional<Platform::Profile>>;

    // Coroutines over the slot rather than `this`: a login in flight may outlive the adapter.
    static Engine::Task<bool> LoginWith(ProfileSlot profile);
    static Engine::Task<bool> CheckLoginWith(ProfileSlot profile);
    static void StartVerification(const std::optional<Platform::Profile>& profile);
    static void OnVerificationResult(int code, std::string message);

    ProfileSlot m_Profile { std::make_shared<std::optional<Platform::Profile>>() };
};

}
