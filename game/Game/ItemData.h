#pragma once

#include "engine/Assets/Sprite.h"
#include "engine/Serialization/Fields.h"

#include <cstdint>
#include <memory>

namespace Game {

// One reel symbol. Results are indexes into the level's list, never IDs.
struct ItemData {
    int32_t ID { 0 };
    std::shared_ptr<Engine::Sprite> Img;
    // The prize of a winning round with this symbol, per unit of bet.
    int32_t Gold { 0 };

    void Reflect(Engine::Fields& f)
    {
        f("ID", ID);
        f("Img", Img);
        f("Gold", Gold);
    }
};

}
