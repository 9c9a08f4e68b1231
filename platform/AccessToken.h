#pragma once

#include <string>
#include <vector>

namespace Platform {

// Proof of a platform login. Opaque to the game: it is passed on, never shown
// and never written to the log. There is deliberately no text form.
struct AccessToken {
    std::string kid;
    std::string macKey;
    std::string tokenType { "mac" };
    std::string macAlgorithm { "hmac-sha-1" };
    std::vector<std::string> scopes { "public_profile" };

    friend bool operator==(const AccessToken&, const AccessToken&) = default;
};

}
