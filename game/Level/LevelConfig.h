/*
 * Carries a level's design data from the level list to play: Main::SetLevel takes the symbols and
 * default bet from the chosen one.
 */
#pragma once

#include "Game/ItemsData.h"
#include "engine/Assets/Sprite.h"
#include "engine/Serialization/Asset.h"
#include "engine/Serialization/Fields.h"

#include <memory>
#include <string>

namespace Level {

// One level as designed: its title, description, picture, symbols and default bet.
class LevelConfig : public Engine::Asset {
public:
    static constexpr const char* TypeName = "Level.LevelConfig";

    std::string levelName { "default" };
    std::string describe { "default" };
    std::shared_ptr<Engine::Sprite> img;
    std::shared_ptr<Game::ItemsData> itemsData;
    // Main copies this number, so changing it later does not affect a level already set.
    float magnification { 1 };

    // The strings are the data keys, separate from the member names.
    void Reflect(Engine::Fields& f)
    {
        f("levelName", levelName);
        f("describe", describe);
        f("img", img);
        f("itemsData", itemsData);
        f("magnification", magnification);
    }
};

}
