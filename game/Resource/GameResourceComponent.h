#pragma once

#include "engine/Scene/Behaviour.h"

namespace Resource {

class GameResourceComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(GameResourceComponent, "Resource.GameResourceComponent")
};

}
