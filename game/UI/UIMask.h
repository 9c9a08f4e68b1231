#pragma once

#include "engine/Scene/Component.h"

namespace UI {

// Marks the root of the mask asset, which the manager places behind every form's content.
class UIMask : public Engine::Component {
    ENGINE_COMPONENT(UIMask, "UI.UIMask")
public:
    UIMask() = default;
};

}
