#pragma once

#include "engine/Runtime/Task.h"

#include <string>

namespace Account::Tap {

// One way of logging in at the platform. Init is called once, right after
// construction and before anything else.
class ITapLogin {
public:
    virtual ~ITapLogin() = default;

    virtual void Init(const std::string& clientId, const std::string& clientToken, const std::string& serverURL) = 0;
    // The interactive login: true when the player is logged in at the end,
    // false when the login was refused or cancelled. May end with an error.
    virtual Engine::Task<bool> Login() = 0;
    virtual void Logout() = 0;
    // The check for a stored login, without any dialog; true keeps the
    // player's identity for StartupAntiAddictionUI.
    virtual Engine::Task<bool> CheckLogin() = 0;
    // Age verification for the player found by the last successful check.
    virtual void StartupAntiAddictionUI() = 0;
    virtual void EnterGame() = 0;
    virtual void ExitGame() = 0;
};

}
