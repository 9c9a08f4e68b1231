#pragma once

#include "engine/Scene/Behaviour.h"

namespace UI {

class UIManager : public Engine::Behaviour {
    ENGINE_COMPONENT(UIManager, "UI.UIManager")
};

}
