#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Canvas.h"

#include <vector>

namespace UI {

// Opens the listed templates as forms when the scene starts, in list order,
// so the last one ends up in front.
class LoadUI : public Engine::Behaviour {
    ENGINE_COMPONENT(LoadUI, "UI.LoadUI")
public:
    std::vector<Engine::Ref<Engine::Canvas>> startLoadUI;

    void Reflect(Engine::Fields& f) { f("startLoadUI", startLoadUI); }

protected:
    void Start() override;
};

}
