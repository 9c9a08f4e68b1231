#pragma once

#include "Level/LevelConfig.h"

#include <memory>
#include <vector>

namespace Level {

// The levels of the level list, in display order.
class LevelsConfig : public Engine::Asset {
public:
    static constexpr const char* TypeName = "Level.LevelsConfig";

    std::vector<std::shared_ptr<LevelConfig>> levelConfigs;

    void Reflect(Engine::Fields& f) { f("levelConfigs", levelConfigs); }
};

}
