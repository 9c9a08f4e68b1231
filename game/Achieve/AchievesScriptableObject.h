#pragma once

#include "Achieve/AchieveBean.h"
#include "engine/Serialization/Asset.h"

#include <memory>
#include <vector>

namespace Achieve {

// Every achievement of the game, as the designers list them. The registry
// holds the same beans, so progress advanced there shows on the screen.
class AchievesScriptableObject : public Engine::Asset {
public:
    static constexpr const char* TypeName = "Achieve.AchievesScriptableObject";

    std::vector<std::shared_ptr<AchieveBean>> AchieveBeans;

    void Reflect(Engine::Fields& f) { f("AchieveBeans", AchieveBeans); }
};

}
