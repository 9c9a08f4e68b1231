#pragma once

#include "engine/Runtime/Event.h"

namespace Game {

// What play announces to code that outlives the screens (the achievements):
// the screens raise these along with their own events, so a listener need not
// find the screens, which come and go.
class GameEvents {
public:
    // Once per round played, after its bet and stamina were taken.
    Engine::Event<> onRoundPlayed;
    // Once per win credited (above 0), with the gold added.
    Engine::Event<float> onWinCredited;
    // Once per exchange done.
    Engine::Event<> onExchanged;
};

}
