#pragma once

#include <string>

namespace Platform {
class PlatformError;
}

namespace Account::Tap {

// The log lines both login adapters share. None of them carries a token.
class TapLoginLog {
public:
    // The platform's display name, from its settings.
    static std::string PlatformName();
    // "encounter exception:{code} message:{text}", then "登录取消" for a cancelled login.
    static void LoginFailed(const Platform::PlatformError& error);
    // "code: {code} error Message: {text}".
    static void VerificationResult(int code, const std::string& message);
};

}
