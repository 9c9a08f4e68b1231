#pragma once

#include "engine/Scene/Behaviour.h"

namespace UI {

// The exit dialog's controller: its confirm button is bound to Quit in the file.
class UIExit : public Engine::Behaviour {
    ENGINE_COMPONENT(UIExit, "UI.UIExit")
public:
    static void RegisterMethods(Engine::ComponentType& type);

    void Quit();
};

}
