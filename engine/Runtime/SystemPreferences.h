#pragma once

#include <optional>

namespace Engine {

// What the system the game runs on says about the player's wishes, where it says anything.
class SystemPreferences {
public:
    // The browser's prefers-reduced-motion; desktops have no such setting, so false there.
    static bool PrefersReducedMotion();
    // Replaces the system's answer (tests); nullopt asks the system again.
    static void OverrideReducedMotion(std::optional<bool> reduced);
};

}
