/*
 * Carries the list of event keys as a loadable asset; the registry turns the entries into events
 * in list order.
 */
#pragma once

#include "Achieve/AchieveListenData.h"
#include "engine/Serialization/Asset.h"

#include <vector>

namespace Achieve {

// Every progress event key of the game.
class AchieveListenDataScriptableObject : public Engine::Asset {
public:
    static constexpr const char* TypeName = "Achieve.AchieveListenDataScriptableObject";

    std::vector<AchieveListenData> AchieveListenDatas;

    void Reflect(Engine::Fields& f) { f("AchieveListenDatas", AchieveListenDatas); }
};

}
