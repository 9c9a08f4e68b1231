#pragma once

#include "Game/ItemData.h"
#include "engine/Serialization/Asset.h"

#include <vector>

namespace Game {

// A level's symbol set, authored as a data asset.
class ItemsData : public Engine::Asset {
public:
    static constexpr const char* TypeName = "Game.ItemsData";

    std::vector<ItemData> Items;

    void Reflect(Engine::Fields& f) { f("Items", Items); }
};

}
