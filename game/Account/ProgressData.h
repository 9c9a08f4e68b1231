#pragma once

#include "engine/Serialization/Fields.h"

#include <cstdint>
#include <string>

namespace Achieve {

// The counter of one condition; shared between an achievement and its stored
// state, and kept beside that stored state (see AchieveData).
struct ProgressData {
    static constexpr const char* TypeName = "Achieve.ProgressData";

    std::string Name;
    int32_t MaxValue { 0 };
    int32_t CurrentValue { 0 };

    // The file reader fills all three fields.
    ProgressData() = default;
    ProgressData(std::string name, int32_t value)
        : Name(std::move(name))
        , MaxValue(value)
    {
    }

    void Reflect(Engine::Fields& f)
    {
        f("Name", Name);
        f("MaxValue", MaxValue);
        f("CurrentValue", CurrentValue);
    }
};

}
