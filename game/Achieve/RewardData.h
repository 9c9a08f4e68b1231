#pragma once

#include "engine/Serialization/Fields.h"

#include <cstdint>
#include <string>

namespace Achieve {

// One reward of an achievement, named as the player reads it (金币).
struct RewardData {
    std::string Name;
    int32_t Value { 0 };

    void Reflect(Engine::Fields& f)
    {
        f("Name", Name);
        f("Value", Value);
    }
};

}
