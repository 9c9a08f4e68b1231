#pragma once

#include "engine/Scene/Behaviour.h"

namespace Core::Asset {

class AssetComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(AssetComponent, "Core.Asset.AssetComponent")
};

}
