#pragma once

#include "platform/Profile.h"

#include <string>

namespace Platform {

// A platform account kept on this device, as the login sheet offers it.
struct PlatformAccount {
    Profile profile;
    // The account's user record at the game's backend.
    std::string backendObjectId;
};

}
