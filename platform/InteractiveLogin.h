#pragma once

#include "platform/Lifetime.h"
#include "platform/PlatformAccount.h"
#include "platform/PlatformError.h"

#include <functional>
#include <string>

namespace Platform {

class AccountStore;
class IPlatformScreens;
class PlatformScript;

// The login sheet both login services share: a queued scripted outcome, else
// the screens. One login at a time: a second one while the sheet waits is
// refused with PlatformError::LoginInProgress and leaves the first untouched.
class InteractiveLogin {
public:
    InteractiveLogin(AccountStore& accounts, PlatformScript& script, std::string platformName);

    void SetScreens(IPlatformScreens* screens) { m_screens = screens; }

    // Exactly one of the two is called, later, on the main thread; neither is
    // called when this object is gone first.
    using Success = std::function<void(const PlatformAccount&)>;
    using Failure = std::function<void(const PlatformError&)>;
    void Run(Success onAccount, Failure onError);

private:
    void ShowSheet(Success onAccount, Failure onError);
    void Finish();

    AccountStore& m_accounts;
    PlatformScript& m_script;
    std::string m_platformName;
    IPlatformScreens* m_screens { nullptr };
    bool m_pending { false };
    Lifetime m_lifetime;
};

}
