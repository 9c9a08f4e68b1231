#pragma once

#include <exception>
#include <string>

namespace Platform {

// How a platform operation failed: a code the caller may act on and a text
// for the log. The message never carries a token.
class PlatformError : public std::exception {
public:
    // The platform refused the login (a scripted nickname it cannot use).
    static constexpr int Refused = 80001;
    // The player closed the login sheet.
    static constexpr int Cancelled = 80002;
    // Another interactive login is still waiting for the player.
    static constexpr int LoginInProgress = 80003;
    // The service was used before its init call, or with a bad configuration.
    static constexpr int NotInitialized = 80004;
    // Neither screens nor a scripted outcome can answer the login.
    static constexpr int NoScreens = 80005;
    // The operation needs a login and none is in force.
    static constexpr int NotLoggedIn = 80006;

    PlatformError(int errorCode, std::string errorMessage)
        : code(errorCode)
        , message(std::move(errorMessage))
    {
    }

    const char* what() const noexcept override { return message.c_str(); }

    int code;
    std::string message;
};

}
