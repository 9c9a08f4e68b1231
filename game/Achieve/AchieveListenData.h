#pragma once

#include "engine/Serialization/Fields.h"

#include <string>

namespace Achieve {

// One progress event key; the description appears in log lines.
struct AchieveListenData {
    std::string Key;
    std::string Describe;

    void Reflect(Engine::Fields& f)
    {
        f("Key", Key);
        f("Describe", Describe);
    }
};

}
