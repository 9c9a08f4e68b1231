#pragma once

#include "engine/Runtime/Event.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"

#include <cstdint>

namespace UI {

// The chooser of how many rounds automatic play plays: a small dialog of the
// UI manager, so the back key closes it as any other. A choice closes it
// first, then raises onChosen with the number of rounds.
class UIAutoCount : public Engine::Behaviour {
    ENGINE_COMPONENT(UIAutoCount, "UI.UIAutoCount")
public:
    Engine::Ref<Engine::Button> autoCount10;
    Engine::Ref<Engine::Button> autoCount50;
    Engine::Ref<Engine::Button> autoCount100;

    Engine::Event<int32_t> onChosen;

    void Reflect(Engine::Fields& f)
    {
        f("autoCount10", autoCount10);
        f("autoCount50", autoCount50);
        f("autoCount100", autoCount100);
    }

    void Choose(int32_t rounds);

protected:
    void Start() override;
};

}
