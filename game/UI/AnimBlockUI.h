#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"

// The animation block: a form with a transparent mask that covers the game
// screen while the reels turn, so that only its own stop button answers.
class AnimBlockUI : public Engine::Behaviour {
    ENGINE_COMPONENT(AnimBlockUI, "AnimBlockUI")
public:
    Engine::Ref<Engine::Button> stopButton;

    void Reflect(Engine::Fields& f) { f("stopButton", stopButton); }

    // Shows the stop button's object when true, hides it otherwise.
    void SetShowStop(bool isShowStop);
};
