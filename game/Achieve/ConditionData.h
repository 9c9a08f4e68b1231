#pragma once

#include "engine/Serialization/Fields.h"

#include <cstdint>
#include <string>

namespace Achieve {

// One requirement of an achievement: `Value` events of key `Name`.
struct ConditionData {
    std::string Name;
    int32_t Value { 0 };

    void Reflect(Engine::Fields& f)
    {
        f("Name", Name);
        f("Value", Value);
    }
};

}
