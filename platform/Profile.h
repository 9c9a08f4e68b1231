#pragma once

#include <string>

namespace Platform {

// The player's public profile at the platform.
struct Profile {
    std::string name;
    std::string avatar;
    // Identifies the player within this game.
    std::string openid;
    // Identifies the player across the publisher's games; age verification uses it.
    std::string unionid;
    std::string email;
    bool emailVerified { false };

    friend bool operator==(const Profile&, const Profile&) = default;
};

}
