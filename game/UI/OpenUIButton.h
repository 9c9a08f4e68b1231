#pragma once

#include "UI/LoadMode.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"

#include <string>

namespace UI {

// Makes `buttonTarget` a button that opens the form at `targetUI`, with its
// mask on and transparent.
class OpenUIButton : public Engine::Behaviour {
    ENGINE_COMPONENT(OpenUIButton, "UI.OpenUIButton")
public:
    Engine::Ref<Engine::GameObject> buttonTarget;
    std::string targetUI;
    LoadMode loadMode { LoadMode::Additive };

    void Reflect(Engine::Fields& f)
    {
        f("buttonTarget", buttonTarget);
        f("targetUI", targetUI);
        f("loadMode", loadMode);
        f("_button", _button);
    }

protected:
    void Start() override;

private:
    void Open();

    Engine::Ref<Engine::Button> _button;
};

}
