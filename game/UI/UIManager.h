#pragma once

#include "engine/Scene/Behaviour.h"

#include <string>

namespace UI {

class UIManager : public Engine::Behaviour {
    ENGINE_COMPONENT(UIManager, "UI.UIManager")
public:
    // Shows a message to the player. For now the message goes to the log.
    void OpenMessageUI(const std::string& message);
};

}
