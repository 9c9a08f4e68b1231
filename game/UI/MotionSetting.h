#pragma once

namespace UI {

// The player's choice of less motion (减少动画 on the settings screen): a big win counts up without its
// flash and coins, and the menu's banner cross-fades instead of sliding. Kept in the stored settings as
// "ReduceMotion" (1 on, 0 off); until the player chooses, it follows the system's wish (the browser's
// prefers-reduced-motion), else it is off.
class MotionSetting {
public:
    static constexpr const char* StoredKey = "ReduceMotion";

    static bool IsReduced();
    static void SetReduced(bool reduced);
};

}
